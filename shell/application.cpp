#include "shell/application.h"

#include "shell/mainwindow.h"
#include "shell/singleinstance.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>

namespace orv {

namespace {
// With ORV_QUIT_AFTER_FIRST_PAINT set, the program ends once its main window has painted:
// bench/startup.sh measures the time from launch to the first painted window that way.
class FirstPaintProbe : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
} // namespace

int RunOrvanel(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    const QString file = args.isEmpty() ? QString() : QFileInfo(args.first()).absoluteFilePath();

    // A second start hands its file to the running window and ends without showing anything.
    SingleInstance guard;
    switch (guard.Start(file)) {
    case SingleInstance::Role::HandedOver:
        return 0;
    case SingleInstance::Role::Failed:
        qWarning("Orvanel: %s", qPrintable(guard.ErrorString()));
        break;
    case SingleInstance::Role::Primary:
        break;
    }

    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    QApplication::setApplicationDisplayName(QString());
    TCalendarMain window;
    QObject::connect(&guard, &SingleInstance::ActivationRequested, &window,
                     [&window](const QString& fileName) {
                         SingleInstance::RaiseWindow(&window);
                         window.OpenFromCommandLine(fileName);
                     });
    FirstPaintProbe probe;
    if (qEnvironmentVariableIsSet("ORV_QUIT_AFTER_FIRST_PAINT"))
        window.installEventFilter(&probe);
    window.show();
    if (!file.isEmpty())
        window.OpenFromCommandLine(file);
    return app.exec();
}

} // namespace orv

#include "shell/application.h"

#include "shell/mainwindow.h"
#include "shell/singleinstance.h"
#include "widgets/helpwindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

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
// The program's icon, drawn at the usual sizes from its scalable drawing; the theme's copy of the
// installed icon wins where the desktop has one.
QIcon ApplicationIcon()
{
    const QString name = QStringLiteral("org.orvanel.orvanel");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    QIcon icon;
    QSvgRenderer svg(QStringLiteral(":/orvanel/org.orvanel.orvanel.svg"));
    if (!svg.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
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
    // Ties the windows to the installed launcher (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanel.orvanel"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallHelpKey();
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
    // Copies of documents a program that crashed left behind are offered once the window is up.
    QTimer::singleShot(0, &window, &TCalendarMain::OfferRecovery);
    return app.exec();
}

} // namespace orv

#include "shell/application.h"

#include <QApplication>
#include <QMainWindow>

namespace orv {

int RunOrvanel(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    // The main window arrives with the application shell; until then an empty one.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvanel"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}

} // namespace orv

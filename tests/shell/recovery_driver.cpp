// A program that works on a calendar as a user would and waits to be killed: the recovery test
// runs it, kills it with SIGKILL and starts again on what it left.
//
//     orv_recovery_driver FOLDER
//
// Its files go to FOLDER (settings) and FOLDER/state (recovery copies), as in the test. It
// saves FOLDER/Kill.QVF, types a note, places a label, types a second note and leaves the cell
// editor open; once the autosave (every 200 ms here, on the real clock) wrote a copy, it writes
// FOLDER/expected.QVF (what Save would write with the open note left) and prints "ready".
#include "calendar/ui/calprop.h"
#include "objects/label/tgplabel.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "shell/mainwindow.h"
#include "surface/change.h"
#include "tests/support/folders.h"
#include "tests/support/manualclock.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace orv;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_recovery_driver FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    orv::test::UseProgramFoldersIn(dir.path(), dir.filePath(QStringLiteral("state")));

    TCalendarMain window;
    window.AskInfo = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    window.AskQuestion = [](const QString&, const QString&) { return false; };
    window.AskSaveFileName = [&dir](const QString&) { return dir.filePath("Kill.QVF"); };
    window.RunPropertiesDialog = [](TCalendarProperties& dialog) {
        dialog.ExampleCalendar()->SetMainCalMonth(12);
        dialog.ExampleCalendar()->SetMainCalYear(1997);
        return true;
    };
    window.Session().useAutosaveClock(std::make_unique<SteadyAutosaveClock>(), 200);
    window.RunStartup();
    window.NewCalendar();
    TCalendarPanel32& page = window.CalendarPanel();
    // At 100 %, so that the page's own writer gives what Save gives.
    page.SetZoom(1.0f);
    window.SaveAsCommand();

    auto type = [&](int day, const QString& text) {
        page.ActivateCell(page.CellOfDay(day));
        QTest::keyClicks(&window.CellEditor(), text);
    };
    type(14, QStringLiteral("Team dinner"));
    window.DoSaveRichtext();
    {
        DocumentChange change(page, QStringLiteral("Place Label"));
        auto* label = new TGPLabel(&window);
        label->SetParent(&page);
        page.HookAllObjects();
        label->SetBounds(120, 90, 200, 40);
        label->SetCaption(QStringLiteral("Holidays"));
        change.inserted(label);
    }
    type(15, QStringLiteral("Half typed"));

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.Session().recoveryWriter().writesDone() == 0)
            return;
        poll.stop();
        window.Session().recoveryWriter().waitUntilIdle();
        // No more copies: the one written must hold the open note by itself.
        window.Session().useAutosaveClock(std::make_unique<test::ManualAutosaveClock>());
        window.DoSaveRichtext();
        page.SaveDocument(dir.filePath(QStringLiteral("expected.QVF")));
        std::printf("ready\n");
        std::fflush(stdout);
    });
    poll.start(20);
    return app.exec();
}

// The window as the desktop meets it: the welcome panel while no calendar is open, and
// calendar files dropped onto the window.
#include "calendar/ui/calprop.h"
#include "settings/paths.h"
#include "shell/mainwindow.h"
#include "shell/welcome.h"
#include "tests/support/folders.h"

#include <QCommandLinkButton>
#include <QMimeData>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Fixture that builds a TCalendarMain inside fresh program folders, with every dialog hook
// replaced so that nothing waits for a user. Informational and warning text collects in infos, and
// file-name prompts are answered from saveAnswer and openAnswer.
class WelcomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must run before makeWindow so that the window built next uses folders inside dir. The
        // first test's empty recent list relies on starting there.
        test::UseProgramFoldersIn(dir.path());
        makeWindow();
    }
    void makeWindow()
    {
        window = std::make_unique<TCalendarMain>();
        // Both this hook and AskWarning append to infos. The tests end by expecting infos to be
        // empty, so any message fails the test and prints its text.
        window->AskInfo = [this](const QString& text) { infos << text; };
        window->AskQuestion = [](const QString&, const QString&) { return true; };
        window->AskYesNoCancel = [](const QString&, const QString&) { return TAnswer::No; };
        window->AskWarning = [this](const QString& text) { infos << text; };
        // Ignores the suggested name and returns saveAnswer, which saveCalendar sets just before
        // SaveAsCommand.
        window->AskSaveFileName = [this](const QString&) { return saveAnswer; };
        window->AskOpenFileName = [this] { return openAnswer; };
        // Instead of showing the dialog, sets the example calendar to the fixture's month in 2027
        // and accepts it, so NewCalendar yields that month. For example, month = 5 followed by the
        // New button gives MainCalMonth() == 5.
        window->RunPropertiesDialog = [this](TCalendarProperties& dialog) {
            dialog.ExampleCalendar()->SetMainCalMonth(month);
            dialog.ExampleCalendar()->SetMainCalYear(2027);
            return true;
        };
        // Runs after all hooks are installed, so anything start-up asks goes through them.
        window->RunStartup();
    }
    TWelcomePanel* welcome() const { return window->findChild<TWelcomePanel*>(); }
    bool welcomeShown() const
    {
        // The panel counts as shown only while it is the stack's current page; with no stack the
        // answer is false.
        auto* stack = window->findChild<QStackedWidget*>();
        return stack && stack->currentWidget() == welcome();
    }
    // A saved calendar of the given month, named Mmm2027.QVF.
    QString saveCalendar(int m)
    {
        // Set before NewCalendar because the properties hook reads it.
        month = m;
        window->NewCalendar();
        // For example, saveCalendar(3) saves to dir/M3-2027.QVF, and that path is returned for
        // comparison with Session().fileName().
        saveAnswer = dir.filePath(QStringLiteral("M%1-2027.QVF").arg(m));
        window->SaveAsCommand();
        return saveAnswer;
    }
    void drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The enter event goes first, and its acceptance is recorded. A rejected enter sends no
        // drop, just as a real drag would not.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        dropAccepted = enter.isAccepted();
        if (!dropAccepted)
            return;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &dropped);
        QCoreApplication::processEvents(); // the file opens after the drop has ended
    }

    QTemporaryDir dir;
    std::unique_ptr<TCalendarMain> window;
    QStringList infos;
    QString saveAnswer;
    QString openAnswer;
    // Month used by any NewCalendar before a test changes it.
    int month = 3;
    bool dropAccepted = false;
};

} // namespace

TEST_F(WelcomeTest, ShownUntilACalendarIsOpenAndItsEntriesWork)
{
    ASSERT_TRUE(welcome());
    EXPECT_FALSE(window->CalendarPanel().Visible());
    EXPECT_TRUE(welcomeShown());
    // The folders are fresh, so there are no recent files yet.
    EXPECT_TRUE(welcome()->RecentButtons().isEmpty());

    // "New calendar" runs New: the page takes the window's place.
    month = 5;
    welcome()->NewButton()->click();
    EXPECT_TRUE(window->CalendarPanel().Visible());
    EXPECT_FALSE(welcomeShown());
    EXPECT_EQ(window->CalendarPanel().MainCalMonth(), 5);

    // The recent entries follow the recent files, newest first, and open theirs when clicked;
    // the list is renewed from inside that click.
    const QString march = saveCalendar(3);
    const QString april = saveCalendar(4);
    // April was saved last, so it comes first.
    ASSERT_EQ(window->Session().recentFiles(), (QStringList{april, march}));
    ASSERT_EQ(welcome()->RecentButtons().size(), 2);
    EXPECT_EQ(welcome()->RecentButtons()[1]->text(), QStringLiteral("M3-2027.QVF"));
    // Opens the older March entry. Afterwards March moves to the front and the list still holds
    // two entries, not a duplicate.
    welcome()->RecentButtons()[1]->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Session().fileName(), march);
    EXPECT_EQ(window->CalendarPanel().MainCalMonth(), 3);
    ASSERT_EQ(welcome()->RecentButtons().size(), 2);
    EXPECT_EQ(welcome()->RecentButtons()[0]->text(), QStringLiteral("M3-2027.QVF"));

    // "Open..." runs the Open command.
    openAnswer = april;
    // The Open hook returns openAnswer, so April opens without a dialog.
    welcome()->OpenButton()->click();
    EXPECT_EQ(window->Session().fileName(), april);
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();
}

TEST_F(WelcomeTest, ACalendarFileDroppedOnTheWindowOpens)
{
    const QString march = saveCalendar(3);
    saveCalendar(6);
    // June is now open, so the drop of March has something to replace.
    ASSERT_EQ(window->CalendarPanel().MainCalMonth(), 6);

    drop(march);
    EXPECT_TRUE(dropAccepted);
    EXPECT_EQ(window->Session().fileName(), march);
    EXPECT_EQ(window->CalendarPanel().MainCalMonth(), 3);

    // Only calendar files are taken; another file leaves the open calendar alone.
    for (const char* other : {"notes.txt", "style.QVS", "picture.png"}) {
        SCOPED_TRACE(other);
        // These files are never created; the window rejects them at the enter event, and the open
        // file stays March.
        drop(dir.filePath(QString::fromLatin1(other)));
        EXPECT_FALSE(dropAccepted);
        EXPECT_EQ(window->Session().fileName(), march);
    }
    // Upper or lower case alike.
    const QString lower = dir.filePath(QStringLiteral("copy.qvf"));
    // A lower-case copy of March. saveCalendar(7) then makes another calendar current, so opening
    // the copy is observable.
    ASSERT_TRUE(QFile::copy(march, lower));
    saveCalendar(7);
    drop(lower);
    EXPECT_TRUE(dropAccepted);
    EXPECT_EQ(window->Session().fileName(), lower);
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();
}

// Autosave and recovery in the main window: the copy of unsaved work, its removal when the
// changes are dealt with, and the offer at the next start (also after a real SIGKILL).
#include "calendar/ui/calprop.h"
#include "objects/label/tgplabel.h"
#include "recovery/recovery.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "shell/mainwindow.h"
#include "shell/zoom.h"
#include "surface/change.h"
#include "surface/history.h"
#include "surface/ui/surfacewidget.h"
#include "tests/support/folders.h"
#include "tests/support/manualclock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace orv;
using Choice = TCalendarMain::RecoveryChoice;

namespace {

constexpr qint64 kMinute = 60000;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The document as a program that read `bytes` would save it (a read names unnamed objects).
QByteArray asReadBack(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TCalendarPanel32 page;
    page.ReadDocument(&buffer, &page);
    return page.DocumentCopy();
}

class RecoveryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        test::UseProgramFoldersIn(dir.path(), dir.filePath(QStringLiteral("state")));
        makeWindow();
    }
    void TearDown() override { SetProgramFolders(DetectProgramFolders()); }

    void makeWindow()
    {
        window = std::make_unique<TCalendarMain>();
        window->AskInfo = [this](const QString& text) { infos << text; };
        window->AskWarning = [this](const QString& text) { infos << text; };
        window->AskQuestion = [this](const QString&, const QString&) { return answerYes; };
        // "Save changes?" has a Cancel too; the tests answer it Yes or No.
        window->AskYesNoCancel = [this](const QString&, const QString&) {
            return answerYes ? TAnswer::Yes : TAnswer::No;
        };
        window->AskSaveFileName = [this](const QString&) { return saveAnswer; };
        window->AskOpenFileName = [this] { return openAnswer; };
        window->RunPropertiesDialog = [](TCalendarProperties& dialog) {
            dialog.ExampleCalendar()->SetMainCalMonth(12);
            dialog.ExampleCalendar()->SetMainCalYear(1997);
            return true;
        };
        window->AskRecovery = [this](const RecoveryEntry& entry) {
            offered << entry.info.documentPath;
            return choices.isEmpty() ? Choice::Later : choices.takeFirst();
        };
        auto manual = std::make_unique<test::ManualAutosaveClock>();
        clock = manual.get();
        window->Session().useAutosaveClock(std::move(manual));
        window->RunStartup();
    }
    // The program ends without closing its window, as in a crash: the copy stays.
    void crashAndStartAgain()
    {
        window->Session().recoveryWriter().waitUntilIdle();
        window.reset();
        makeWindow();
        window->OfferRecovery();
        window->Session().recoveryWriter().waitUntilIdle();
    }
    void newCalendar(const QString& name)
    {
        window->NewCalendar();
        saveAnswer = path(name);
        window->SaveAsCommand();
        ASSERT_EQ(window->Session().fileName(), saveAnswer);
        window->PageView().RenderFrame();
    }
    // Types into the day's cell; the editor stays open unless `leave`.
    void typeInto(int day, const QString& text, bool leave = true)
    {
        TCalendarPanel32& page = window->CalendarPanel();
        page.ActivateCell(page.CellOfDay(day));
        QTest::keyClicks(&window->CellEditor(), text);
        if (leave)
            window->DoSaveRichtext();
    }
    TGPLabel* placeLabel(const QString& caption)
    {
        TCalendarPanel32& page = window->CalendarPanel();
        DocumentChange change(page, QStringLiteral("Place Label"));
        auto* label = new TGPLabel(window.get());
        label->SetParent(&page);
        page.HookAllObjects();
        label->SetBounds(120, 90, 200, 40);
        label->SetCaption(caption);
        change.inserted(label);
        change.commit();
        return label;
    }
    // The copies in the recovery folder, running program or not.
    QStringList copies()
    {
        window->Session().recoveryWriter().waitUntilIdle();
        return QDir(RecoveryFolderName())
            .entryList({QStringLiteral("orvanel-*.QVF"), QStringLiteral("orvanel-*.info")},
                       QDir::Files);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<TCalendarMain> window;
    test::ManualAutosaveClock* clock = nullptr;
    QStringList infos;
    QStringList offered;
    QList<Choice> choices;
    QString saveAnswer;
    QString openAnswer;
    bool answerYes = true;
};

} // namespace

TEST_F(RecoveryWindowTest, UnsavedWorkIsCopiedWithinAMinuteAndRecoveredAfterACrash)
{
    newCalendar(QStringLiteral("Dec.QVF"));
    const QByteArray saved = readAll(path("Dec.QVF"));
    EXPECT_TRUE(copies().isEmpty());
    typeInto(14, QStringLiteral("Team dinner"));
    placeLabel(QStringLiteral("Holidays"));
    typeInto(15, QStringLiteral("Half typed")); // the editor is still open
    clock->advance(kMinute - 1);
    EXPECT_TRUE(copies().isEmpty());
    clock->advance(1);
    const QStringList names = copies();
    ASSERT_EQ(names.size(), 2);
    // The user's own file is not touched.
    EXPECT_EQ(readAll(path("Dec.QVF")), saved);

    // The copy holds what Save would have written had the note been left.
    window->DoSaveRichtext();
    const QByteArray expected = window->CalendarPanel().DocumentCopy();
    const QString copy = names[0].endsWith(".QVF") ? names[0] : names[1];
    EXPECT_EQ(readAll(QDir(RecoveryFolderName()).filePath(copy)), expected);
    choices = {Choice::Recover};
    crashAndStartAgain();
    ASSERT_EQ(offered, QStringList{path("Dec.QVF")});
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(window->Session().fileName(), path("Dec.QVF"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Dec.QVF*]    [60%]"));
    TCalendarPanel32& page = window->CalendarPanel();
    EXPECT_TRUE(page.Visible());
    ASSERT_EQ(page.Objects().size(), 1);
    EXPECT_EQ(static_cast<TGPLabel*>(page.Objects().first())->Caption(), "Holidays");

    // The recovered work now has this program's copy; the old one is gone.
    const QStringList left = copies();
    ASSERT_EQ(left.size(), 2);
    EXPECT_TRUE(left.first().startsWith(
        QStringLiteral("orvanel-%1-").arg(QCoreApplication::applicationPid())));
    EXPECT_TRUE(RecoveryFolder(RecoveryFolderName()).scan().isEmpty());

    // Save writes it back where it belongs, byte for byte, and the copy goes.
    window->SaveCommand();
    EXPECT_EQ(readAll(path("Dec.QVF")), asReadBack(expected));
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(RecoveryWindowTest, TheCopyIsWhatSaveWritesAtAnyZoom)
{
    newCalendar(QStringLiteral("Zoomed.QVF"));
    typeInto(3, QStringLiteral("note"));
    placeLabel(QStringLiteral("label"))->SetBounds(33, 47, 211, 59);
    TCalendarPanel32& page = window->CalendarPanel();
    ASSERT_NE(page.Zoom(), 1.0f);
    const QByteArray copy = page.DocumentCopy();
    window->SaveCommand();
    EXPECT_EQ(copy, readAll(path("Zoomed.QVF")));
}

TEST_F(RecoveryWindowTest, EveryWayOfDealingWithTheChangesRemovesTheCopy)
{
    // "Save changes?" is answered No where it is asked: the command itself removes the copy.
    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Save", [&] { window->SaveCommand(); }},
        {"Save As",
         [&] {
             saveAnswer = path("other.QVF");
             window->SaveAsCommand();
         }},
        {"Cancel Changes",
         [&] {
             answerYes = true; // "Cancel all changes?"
             window->CancelChangesCommand();
         }},
        {"New", [&] { window->NewCalendar(); }},
        {"Open",
         [&] {
             openAnswer = path("a.QVF");
             window->OpenCommand();
         }},
        {"Exit", [&] { window->close(); }},
    };
    for (const Case& c : cases) {
        makeWindow();
        newCalendar(QStringLiteral("a.QVF"));
        typeInto(5, QStringLiteral("changed"));
        clock->advance(kMinute);
        ASSERT_EQ(copies().size(), 2) << c.what;
        answerYes = false;
        c.act();
        EXPECT_TRUE(copies().isEmpty()) << c.what;
        // Nothing that was due comes back later (a new calendar is a change of its own).
        if (!window->Session().isModified()) {
            clock->advance(kMinute);
            EXPECT_TRUE(copies().isEmpty()) << c.what;
        }
        answerYes = true;
    }
}

TEST_F(RecoveryWindowTest, AChangeMadeThroughTheHistoryIsCopied)
{
    newCalendar(QStringLiteral("h.QVF"));
    TGPLabel* label = placeLabel(QStringLiteral("first"));
    window->SaveCommand();
    ASSERT_FALSE(window->Session().isModified());
    {
        DocumentChange change(*label, QStringLiteral("Move"));
        label->SetBounds(300, 300, 200, 40);
    }
    clock->advance(kMinute);
    EXPECT_EQ(copies().size(), 2);
    // Undone to the saved state: the copy goes with the next interval.
    window->CalendarPanel().History().undo();
    ASSERT_FALSE(window->Session().isModified());
    clock->advance(kMinute);
    EXPECT_TRUE(copies().isEmpty());
    // Redone: modified again, and copied again.
    window->CalendarPanel().History().redo();
    ASSERT_TRUE(window->Session().isModified());
    clock->advance(kMinute);
    EXPECT_EQ(copies().size(), 2);
}

TEST_F(RecoveryWindowTest, OfferGoesNewestFirstAndKeepsWhatIsLeftForLater)
{
    // Three programs crashed one after the other, with documents a, b and c.
    for (const char* name : {"a.QVF", "b.QVF", "c.QVF"}) {
        newCalendar(QString::fromLatin1(name));
        typeInto(7, QString::fromLatin1(name));
        window->Session().autosave().saveNow();
        window->Session().recoveryWriter().waitUntilIdle();
        window.reset();
        makeWindow();
        QTest::qWait(5); // distinct times
    }
    offered.clear();
    choices = {Choice::Later, Choice::Discard, Choice::Later};
    window->OfferRecovery();
    EXPECT_EQ(offered, QStringList({path("c.QVF"), path("b.QVF"), path("a.QVF")}));
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_FALSE(window->Session().isModified());

    offered.clear();
    choices = {Choice::Recover};
    crashAndStartAgain();
    EXPECT_EQ(offered, QStringList({path("c.QVF")})); // the others wait for the next start
    EXPECT_EQ(window->Session().fileName(), path("c.QVF"));
    TCalendarPanel32& page = window->CalendarPanel();
    EXPECT_FALSE(page.CellStorage(page.CellOfDay(7)).IsEmpty());

    offered.clear();
    crashAndStartAgain(); // c is this program's copy again, a is still kept
    EXPECT_EQ(offered, QStringList({path("c.QVF"), path("a.QVF")}));
}

// A copy cut short inside its object list (a disk full at the wrong moment) is recovered with
// what could be read, and the user is told that objects are missing.
TEST_F(RecoveryWindowTest, ACopyWithADamagedObjectListSaysWhatIsMissing)
{
    newCalendar(QStringLiteral("o.QVF"));
    typeInto(9, QStringLiteral("kept note"));
    placeLabel(QStringLiteral("first"));
    placeLabel(QStringLiteral("second"));
    window->Session().autosave().saveNow();
    QStringList names = copies();
    ASSERT_EQ(names.size(), 2);
    if (!names[0].endsWith(".QVF"))
        names.swapItemsAt(0, 1);
    const QString document = QDir(RecoveryFolderName()).filePath(names[0]);
    window.reset();
    const QByteArray bytes = readAll(document);
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.left(bytes.size() - 10));
    f.close();

    makeWindow();
    choices = {Choice::Recover};
    window->OfferRecovery();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(
        QStringLiteral("Some page objects of the recovered copy could not be read")))
        << infos[0].toStdString();
    EXPECT_TRUE(window->Session().objectsMissing());
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(window->Session().fileName(), path("o.QVF"));
    const QList<TGGraphicControl*> objects = window->CalendarPanel().Objects();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(static_cast<TGPLabel*>(objects[0])->Caption(), QStringLiteral("first"));
}

TEST_F(RecoveryWindowTest, UnreadableCopiesAreReportedAndKeptAside)
{
    newCalendar(QStringLiteral("d.QVF"));
    typeInto(9, QStringLiteral("work"));
    window->Session().autosave().saveNow();
    window->Session().recoveryWriter().waitUntilIdle();
    QStringList names = copies();
    ASSERT_EQ(names.size(), 2);
    if (!names[0].endsWith(".QVF"))
        names.swapItemsAt(0, 1);
    const QString document = QDir(RecoveryFolderName()).filePath(names[0]);
    window.reset();

    // The document copy is damaged although its side file is fine.
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a calendar");
    f.close();
    makeWindow();
    const QByteArray shown = window->CalendarPanel().DocumentCopy();
    choices = {Choice::Recover};
    window->OfferRecovery();
    ASSERT_EQ(infos.size(), 1);
    const QString damaged = QDir(RecoveryFolderName()).filePath("damaged");
    EXPECT_TRUE(infos[0].contains(damaged)) << infos[0].toStdString();
    EXPECT_EQ(readAll(QDir(damaged).filePath(names[0])), "not a calendar");
    EXPECT_TRUE(QFileInfo::exists(QDir(damaged).filePath(names[1])));
    // The page opened at start stays as it was.
    EXPECT_EQ(window->Session().fileName(), path("d.QVF"));
    EXPECT_FALSE(window->Session().isModified());
    EXPECT_EQ(window->CalendarPanel().DocumentCopy(), shown);

    // A damaged side file is reported without asking, and not again at the next start.
    infos.clear();
    offered.clear();
    QDir().mkpath(RecoveryFolderName());
    QFile side(QDir(RecoveryFolderName()).filePath("orvanel-99999-1.info"));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("{\"kind\": ");
    side.close();
    window->OfferRecovery();
    EXPECT_TRUE(offered.isEmpty());
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains("side file is damaged")) << infos[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(damaged).filePath("orvanel-99999-1.info")));
    infos.clear();
    window->OfferRecovery();
    EXPECT_TRUE(infos.isEmpty());
}

// A real program killed in the middle of its work: the next start offers its copy (the lock
// it held is stale now) and recovers it byte for byte.
TEST_F(RecoveryWindowTest, AProgramKilledAfterAnEditIsRecoveredByteForByte)
{
    window.reset();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(ORV_RECOVERY_DRIVER), {dir.path()});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("ready") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready")) << out.toStdString();
    // While it runs its copy is its own: not offered.
    EXPECT_TRUE(RecoveryFolder(RecoveryFolderName()).scan().isEmpty());
    const qint64 pid = child.processId();
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QList<RecoveryEntry> entries = RecoveryFolder(RecoveryFolderName()).scan();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(QFileInfo(entries[0].documentFile)
                    .fileName()
                    .startsWith(QStringLiteral("orvanel-%1-").arg(pid)));
    // Written with the second note still in its editor, it holds what Save would have written.
    const QByteArray expected = readAll(path("expected.QVF"));
    EXPECT_EQ(readAll(entries[0].documentFile), expected);
    const QByteArray saved = readAll(path("Kill.QVF"));
    choices = {Choice::Recover};
    makeWindow();
    window->OfferRecovery();
    EXPECT_EQ(offered, QStringList{path("Kill.QVF")});
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(readAll(path("Kill.QVF")), saved); // untouched until saved
    window->SaveCommand();
    EXPECT_EQ(readAll(path("Kill.QVF")), asReadBack(expected));
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();
}

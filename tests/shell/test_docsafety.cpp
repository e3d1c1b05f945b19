// The document commands never lose the user's work: reverting reloads the saved file, the
// recent files survive restarts, every command that replaces the document asks first and can
// be cancelled, a file that cannot be read leaves the current document as it was, and a file
// whose objects were cut short says so.
#include "shellfixture.h"

#include "settings/preferences.h"
#include "shell/zoom.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>

using namespace orv;
using namespace orv::test;

namespace {

// Adds helpers on top of ShellTest's window and answer fields: building a saved calendar, reading
// a note back, finding a recent-file menu item and restarting.
class DocSafety : public ShellTest
{
public:
    // A December 1997 calendar with a note on the 5th and one label, saved as `name`.
    QString savedCalendar(const QString& name)
    {
        newCalendar();
        typeInto(5, QStringLiteral("saved note"));
        addLabel();
        saveAnswer = path(name);
        // EXPECT rather than ASSERT, so a failed save is reported and the path is still returned.
        EXPECT_TRUE(window->SaveAsCommand());
        return saveAnswer;
    }
    void addLabel()
    {
        // Owned by the window; SetParent puts it on the page, where Objects() counts it.
        auto* label = new TGPLabel(window.get());
        label->SetParent(&page());
        label->SetCaption(QStringLiteral("Label"));
        label->SetBounds(120, 20, 200, 40);
        page().HookAllObjects();
    }
    QString noteOf(int day)
    {
        // Looks only for the text 'saved note' in the cell's RTF, so it tells whether that note
        // survived, not what else the cell holds. A null string means the note is absent.
        return page().CellStorage(page().CellOfDay(day)).Rtf().contains("saved note")
                   ? QStringLiteral("saved note")
                   : QString();
    }
    QAction* recentItem(const QString& file)
    {
        // Takes the menu bar's first menu as the file menu and matches an entry by the path after
        // its '&n ' number, so the entry's position does not matter.
        QMenu* menu = window->menuBar()->actions().value(0)->menu();
        for (QAction* a : menu->actions())
            if (a->text().endsWith(QLatin1Char(' ') + file))
                return a;
        return nullptr;
    }
    void restart()
    {
        // Close, destroy and recreate the window, as a new run of the program would.
        window->close();
        window.reset();
        makeWindow();
    }
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // The QFile flushes and closes when it goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

TEST_F(DocSafety, CancelChangesReloadsTheSavedFile)
{
    const QString file = savedCalendar(QStringLiteral("Dec1997.QVF"));
    // Two kinds of unsaved change: a new note on the 9th, and the saved label deleted.
    typeInto(9, QStringLiteral("unsaved"));
    page().DeleteAllObjects();
    ASSERT_TRUE(window->Session().isModified());

    // Reverting must bring back the saved note and label, empty the 9th and clear the modified
    // mark, all without an info message.
    window->CancelChangesCommand();
    EXPECT_EQ(questions.value(0), QStringLiteral("Cancel all changes?"));
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();
    EXPECT_EQ(window->Session().fileName(), file);
    EXPECT_TRUE(page().Visible());
    EXPECT_FALSE(window->Session().isModified());
    EXPECT_EQ(noteOf(5), QStringLiteral("saved note"));
    EXPECT_TRUE(page().CellStorage(page().CellOfDay(9)).IsEmpty());
    EXPECT_EQ(page().Objects().size(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Dec1997.QVF]    [60%]"));
}

TEST_F(DocSafety, RecentFilesSurviveRestarts)
{
    const QString jan = savedCalendar(QStringLiteral("Jan2027.QVF"));
    const QString lower = path(QStringLiteral("lower.qvf"));
    const QString cut = path(QStringLiteral("truncated2.QVF"));
    ASSERT_TRUE(QFile::copy(jan, lower));
    ASSERT_TRUE(QFile::copy(jan, cut));
    // Opened oldest first, so the recent list reads newest first: jan, lower, cut.
    window->OpenCalendarFile(cut);
    window->OpenCalendarFile(lower);
    window->OpenCalendarFile(jan);
    const QStringList list{jan, lower, cut};
    ASSERT_EQ(window->Session().recentFiles(), list);

    // Two restarts, so a list that one restart read back is stored and read again unchanged.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        restart();
        EXPECT_EQ(window->Session().fileName(), jan);
        EXPECT_EQ(window->Session().recentFiles(), list);
    }
    // Another spelling of a listed file is the same file; another letter case is not.
    window->OpenCalendarFile(dir.path() + QStringLiteral("/./lower.qvf"));
    EXPECT_EQ(window->Session().recentFiles().size(), 3);
    EXPECT_TRUE(SameFileName(window->Session().recentFiles().first(), lower));
    EXPECT_FALSE(SameFileName(lower, path(QStringLiteral("LOWER.qvf"))));
}

// New, Open, a recent file, a file handed over by a second start and Exit ask before the
// changes go; Cancel (or Yes with the Save As dialog cancelled) abandons the command.
TEST_F(DocSafety, EveryCommandThatReplacesTheDocumentAsksFirst)
{
    const QString other = savedCalendar(QStringLiteral("other.QVF"));
    struct Command
    {
        const char* name;
        std::function<void(DocSafety&)> run;
        // The command went through.
        std::function<bool(DocSafety&)> done;
    };
    // Each command is tried with all three answers, fifteen runs in all, each on a freshly
    // modified untitled calendar.
    const Command commands[] = {
        {"New", [](DocSafety& t) { t.window->NewCalendar(); },
         [](DocSafety& t) { return !t.page().HasAnyCellText(); }},
        {"Open",
         [&](DocSafety& t) {
             t.openAnswer = other;
             t.window->OpenCommand();
         },
         [&](DocSafety& t) { return t.window->Session().fileName() == other; }},
        {"Recent file",
         [&](DocSafety& t) {
             QAction* item = t.recentItem(other);
             ASSERT_NE(item, nullptr);
             item->trigger();
         },
         [&](DocSafety& t) { return t.window->Session().fileName() == other; }},
        {"Handed over", [&](DocSafety& t) { t.window->OpenFromCommandLine(other); },
         [&](DocSafety& t) { return t.window->Session().fileName() == other; }},
        {"Exit", [](DocSafety& t) { t.window->close(); },
         [](DocSafety& t) { return !t.window->isVisible(); }},
    };
    // Cancel, and Yes with the Save As dialog cancelled, keep everything; No goes on.
    const std::pair<TAnswer, bool> answers[] = {
        {TAnswer::Cancel, false}, {TAnswer::Yes, false}, {TAnswer::No, true}};
    for (const Command& c : commands) {
        for (const auto& [answer, proceeds] : answers) {
            SCOPED_TRACE(std::string(c.name) + " answered " + std::to_string(int(answer)));
            // No while making the new calendar, so the previous run's leftover work is dropped
            // before this run counts questions.
            saveChanges = TAnswer::No;
            newCalendar();
            window->show();
            typeInto(7, QStringLiteral("unsaved work"));
            // Only questions from the command under test are recorded, and exactly one is
            // expected.
            questions.clear();
            saveChanges = answer;
            // An empty Save As answer cancels the Save As dialog, which turns Yes into a refusal.
            saveAnswer.clear();
            c.run(*this);
            EXPECT_EQ(questions, QStringList{QStringLiteral("Save changes?")});
            EXPECT_EQ(c.done(*this), proceeds);
            // When the command was abandoned, the window, the untitled modified calendar with its
            // note and the recent entry all remain.
            if (!proceeds) {
                EXPECT_TRUE(window->isVisible());
                EXPECT_TRUE(window->Session().isModified());
                EXPECT_TRUE(window->Session().fileName().isEmpty());
                EXPECT_TRUE(page().HasAnyCellText());
                EXPECT_NE(recentItem(other), nullptr) << "the recent file stays listed";
            }
        }
    }
}

// A file that cannot be read leaves the current document (name, notes, objects, zoom, caption,
// modified state) as it was.
TEST_F(DocSafety, AFailedOpenKeepsTheCurrentDocument)
{
    const QString good = savedCalendar(QStringLiteral("good.QVF"));
    typeInto(9, QStringLiteral("unsaved"));
    const QString garbage = path(QStringLiteral("garbage.QVF"));
    writeFile(garbage, "not a calendar at all");
    const QString folder = path(QStringLiteral("folder.QVF"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = path(QStringLiteral("missing.QVF"));
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString half = path(QStringLiteral("half.QVF"));
    // A valid file cut to its first 200 bytes, so reading starts normally and then runs out.
    writeFile(half, whole.readAll().left(200));

    // A garbage file, a directory, a missing path and a short file each give exactly one warning
    // naming the path. Nothing of the current document changes, down to the '*' in the caption.
    for (const QString& bad : {garbage, folder, missing, half}) {
        SCOPED_TRACE(bad.toStdString());
        warnings.clear();
        window->OpenCalendarFile(bad);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().contains(bad));
        EXPECT_EQ(window->Session().fileName(), good);
        EXPECT_TRUE(page().Visible());
        EXPECT_FALSE(view().isHidden());
        EXPECT_TRUE(window->Session().isModified());
        EXPECT_EQ(noteOf(5), QStringLiteral("saved note"));
        EXPECT_FALSE(page().CellStorage(page().CellOfDay(9)).IsEmpty());
        EXPECT_EQ(page().Objects().size(), 1);
        EXPECT_EQ(ZoomCaptionPercent(page().Zoom()), 60);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [good.QVF*]    [60%]"));
    }
}

TEST_F(DocSafety, ObjectsCutShortAreToldAndMarkedUntilSaved)
{
    const QString file = savedCalendar(QStringLiteral("cut.QVF"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Only the last 123 bytes go, so the notes still read but the page objects do not. half.QVF,
    // cut far shorter, fails as a whole instead.
    writeFile(file, bytes.left(bytes.size() - 123));

    newCalendar();
    warnings.clear();
    window->OpenCalendarFile(file);
    EXPECT_EQ(window->Session().fileName(), file);
    EXPECT_EQ(noteOf(5), QStringLiteral("saved note"));
    EXPECT_TRUE(page().Objects().isEmpty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("page objects")))
        << warnings.first().toStdString();
    // objectsMissing marks the document as incomplete, with '(incomplete)' in the caption, until a
    // save writes the document as it now stands.
    EXPECT_TRUE(window->Session().objectsMissing());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [cut.QVF] (incomplete)    [60%]"));

    saveAnswer = path(QStringLiteral("whole.QVF"));
    // Saving under a new name clears the flag and the caption's '(incomplete)'.
    ASSERT_TRUE(window->SaveAsCommand());
    EXPECT_FALSE(window->Session().objectsMissing());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [whole.QVF]    [60%]"));
}

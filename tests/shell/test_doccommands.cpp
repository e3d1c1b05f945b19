/*
 * Exercises the main window's document commands end to end through the ShellTest fixture: new,
 * open, save, save as, cancel changes, properties, the Edit menu, bitmap export, zoom and the
 * default editor font. The fixture's answer fields (saveAnswer, openAnswer, saveChanges,
 * acceptProperties, onProperties) are set before a command runs. What the command reported is read
 * back afterwards from infos, questions and proposals. A restart is done by closing and destroying
 * the window and calling makeWindow, and the tests expect the last saved document, its zoom and
 * the preferences to come back.
 */
#include "shellfixture.h"

#include "richtext/ui/richedit.h"
#include "settings/preferences.h"
#include "shell/zoom.h"
#include "surface/tghandle.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

using namespace orv;

using DocCommandsTest = test::ShellTest;

TEST_F(DocCommandsTest, NewSaveAndReopen)
{
    newCalendar();
    EXPECT_TRUE(window->CalendarPanel().Visible());
    EXPECT_FALSE(window->Session().isModified()) << "nothing to save in a new, untouched calendar";
    // The caption reads 'Orvanel  [name]    [zoom%]'. A new calendar is Untitled at 60 %, and the
    // name gains '*' once the document is modified.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Untitled]    [60%]"));
    // Save is enabled even on an unmodified, untitled calendar.
    EXPECT_TRUE(window->Action(TCalendarMain::Command::Save)->isEnabled());
    typeInto(14, QStringLiteral("Team dinner"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Untitled*]    [60%]"));
    // Owned by the window through its QObject parent, and placed on the calendar panel through
    // SetParent.
    auto* label = new TGPLabel(window.get());
    label->SetParent(&window->CalendarPanel());
    window->CalendarPanel().HookAllObjects();
    label->SetBounds(120, 90, 200, 40);
    window->PageView().RenderFrame(); // a painting fits the label to its text
    // Taken after the frame is painted, because painting fits the label to its text. The bounds
    // compared after reopening are the fitted ones, not the 200 x 40 set above.
    const QRect labelBounds = label->BoundsRect();

    // Save As proposes the month and year; it writes at 100 % and comes back to 60 %.
    saveAnswer = path(QStringLiteral("Dec1997.QVF"));
    // The document is written to saveAnswer, while proposals records the bare name the dialog was
    // offered, built from December 1997.
    window->SaveAsCommand();
    EXPECT_EQ(proposals.value(0), QStringLiteral("Dec1997.QVF"));
    EXPECT_FALSE(window->Session().isModified());
    EXPECT_EQ(window->Session().fileName(), saveAnswer);
    EXPECT_EQ(ZoomCaptionPercent(window->CalendarPanel().Zoom()), 60);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Dec1997.QVF]    [60%]"));
    // The saved file becomes the only recent file. infos must stay empty, because any message here
    // means some part of the save complained.
    EXPECT_EQ(window->Session().recentFiles(), QStringList{saveAnswer});
    EXPECT_TRUE(infos.isEmpty()) << infos.join('\n').toStdString();

    // Start again: the most recent document reopens as it was.
    window->close();
    // Destroying and recreating the window acts as a restart, and the most recent file is expected
    // to open by itself.
    window.reset();
    makeWindow();
    ASSERT_EQ(window->Session().fileName(), saveAnswer);
    TCalendarPanel32& page = window->CalendarPanel();
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(page.MainCalMonth(), 12);
    EXPECT_EQ(page.MainCalYear(), 1997);
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 60);
    window->PageView().RenderFrame();
    // The note typed on the 14th is found again in the cell holding that day once a frame has been
    // rendered.
    EXPECT_FALSE(page.CellStorage(page.CellOfDay(14)).IsEmpty());
    ASSERT_EQ(page.Objects().size(), 1);
    EXPECT_EQ(page.Objects().first()->ClassName(), QByteArray("TGPLabel"));
    // Same bounds as before the save, so reading neither refits nor moves the label.
    EXPECT_EQ(page.Objects().first()->BoundsRect(), labelBounds);
    EXPECT_FALSE(window->Session().isModified());
}

// Zoom is a view: a turned label with a shadow, read back and shown at other zooms, is saved
// as it was read and leaves the document unmodified.
TEST_F(DocCommandsTest, ZoomingNeitherModifiesNorResizesWhatIsSaved)
{
    newCalendar();
    auto* label = new TGPLabel(window.get());
    label->setObjectName(QStringLiteral("Component0")); // the name reading gives it
    label->SetParent(&window->CalendarPanel());
    window->CalendarPanel().HookAllObjects();
    label->SetCaption(QStringLiteral("Summer holidays"));
    label->SetAngle(90);
    label->SetDepthShadow(4);
    label->SetBounds(120, 90, 58, 327);
    window->PageView().RenderFrame();
    saveAnswer = path(QStringLiteral("turned.QVF"));
    window->SaveAsCommand();
    ASSERT_FALSE(window->Session().isModified());

    window->close();
    window.reset();
    makeWindow();
    ASSERT_EQ(window->Session().fileName(), saveAnswer);
    TCalendarPanel32& page = window->CalendarPanel();
    window->PageView().RenderFrame();
    const QByteArray saved = page.DocumentCopy(); // what Save writes, at any zoom
    // Two steps in, then two out, ending at the starting zoom. The copy must match at every step,
    // including the two at other zooms.
    for (int step = 0; step < 4; ++step) {
        if (step < 2)
            window->ZoomIn();
        else
            window->ZoomOut();
        window->PageView().RenderFrame();
        // Tags each step's failures with the zoom percent in effect.
        SCOPED_TRACE(ZoomCaptionPercent(page.Zoom()));
        EXPECT_FALSE(window->Session().isModified());
        EXPECT_EQ(page.DocumentCopy(), saved);
    }
    QFile file(saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    qsizetype at = 0;
    // Finds the first differing byte, or the shorter length when one is a prefix of the other,
    // only so the failure message can point at it.
    while (at < stored.size() && at < saved.size() && stored[at] == saved[at])
        ++at;
    EXPECT_EQ(stored, saved) << "reading and painting changed nothing either; first difference at "
                             << at << " of " << stored.size();
}

// Cut, Copy, Paste, Delete and Select All of the Edit menu act on the page's objects, and on
// the note's text while the cell editor has the focus.
TEST_F(DocCommandsTest, EditMenuActsOnObjectsAndOnTheOpenNote)
{
    showCalendar();
    placeLabel(QPoint(20, 10), QPoint(120, 40));
    placeLabel(QPoint(200, 10), QPoint(300, 40));
    ASSERT_EQ(page().Objects().size(), 2);
    // Runs an item as the menu would: SetButtons refreshes which items are enabled, then the item
    // must exist and be enabled before it is triggered. A failing ASSERT ends only this lambda
    // call.
    auto run = [this](const char* caption) {
        window->SetButtons(); // what opening the menu does
        QAction* item = test::MenuItem(*window, QString::fromLatin1(caption));
        ASSERT_NE(item, nullptr) << caption;
        ASSERT_TRUE(item->isEnabled()) << caption;
        item->trigger();
    };
    run("Select All");
    EXPECT_EQ(page().SelectionHandle()->Count(), 2);
    run("Copy");
    // Copy comes before Delete, so the clipboard still holds both labels for the Paste below.
    run("Delete");
    EXPECT_TRUE(page().Objects().isEmpty());
    // The undo item's caption names the last command, so 'Undo Delete' shows that Delete was
    // recorded.
    ASSERT_NE(test::MenuItem(*window, QStringLiteral("Undo Delete")), nullptr);
    window->SetButtons();
    // With the objects gone nothing is selected, so Copy is disabled after a refresh.
    EXPECT_FALSE(test::MenuItem(*window, QStringLiteral("Copy"))->isEnabled());
    run("Paste");
    EXPECT_EQ(page().Objects().size(), 2);
    run("Select All"); // a paste keeps the earlier selection
    // Cut removes both pasted objects and is recorded as 'Undo Cut'.
    run("Cut");
    EXPECT_TRUE(page().Objects().isEmpty());
    ASSERT_NE(test::MenuItem(*window, QStringLiteral("Undo Cut")), nullptr);

    // In the open note: the text, not the objects.
    page().ActivateCell(page().CellOfDay(9));
    // Activating a day's cell opens the cell editor with the focus, and the same menu items now
    // act on its text.
    RichEdit& editor = window->CellEditor();
    QTest::keyClicks(&editor, QStringLiteral("Dentist"));
    run("Select All");
    // Cut after Select All empties the note. Two Pastes of 'Dentist' then double the text, while
    // the page's objects are untouched.
    run("Cut");
    EXPECT_TRUE(editor.toPlainText().isEmpty());
    run("Paste");
    run("Paste");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("DentistDentist"));
    EXPECT_TRUE(page().Objects().isEmpty());
}

TEST_F(DocCommandsTest, OpenChecksTheExtensionAndMissingFiles)
{
    newCalendar();
    saveAnswer = path(QStringLiteral("a.QVF"));
    window->SaveAsCommand();
    const QString lower = path(QStringLiteral("lower.qvf"));
    // Copies of a valid file under a lower-case extension and a .txt name, so only the name
    // differs between the accepted and rejected opens.
    ASSERT_TRUE(QFile::copy(saveAnswer, lower));
    const QString other = path(QStringLiteral("note.txt"));
    ASSERT_TRUE(QFile::copy(saveAnswer, other));

    openAnswer = other;
    window->OpenCommand();
    EXPECT_EQ(infos.value(0), QStringLiteral("Must be a Calendar file (*.QVF)"));
    // The rejected open leaves the earlier document in place.
    EXPECT_EQ(window->Session().fileName(), saveAnswer);

    openAnswer = lower; // a lower-case extension is accepted
    window->OpenCommand();
    EXPECT_EQ(window->Session().fileName(), lower);

    // A recent file that no longer exists: told, taken off the menu; the open document stays.
    QFile::remove(saveAnswer);
    QMenu* file = window->FileMenu();
    QAction* recent = nullptr;
    // Recent entries read '&n path'. Once lower.qvf was opened, a.QVF moved to second place, hence
    // '&2 '.
    for (QAction* a : file->actions())
        if (a->text() == QStringLiteral("&2 ") + saveAnswer)
            recent = a;
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    EXPECT_EQ(infos.last(),
              QStringLiteral("File ") + saveAnswer + QStringLiteral(" no longer exists"));
    // The vanished file is taken off the recent list, and the document already open is left as it
    // was.
    EXPECT_FALSE(window->Session().recentFiles().contains(saveAnswer));
    EXPECT_EQ(window->Session().fileName(), lower);
    EXPECT_TRUE(window->CalendarPanel().Visible());
}

TEST_F(DocCommandsTest, UnreadableDocumentResetsThePage)
{
    const QString bad = path(QStringLiteral("bad.QVF"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a calendar");
    f.close();
    // Opened without newCalendar beforehand; afterwards the test expects no file name and a hidden
    // page.
    window->OpenCalendarFile(bad);
    EXPECT_EQ(infos.value(0),
              QStringLiteral("Unable to open ") + bad +
                  QStringLiteral(". Possibly \rcorrupted, possibly not a Calendar file"));
    EXPECT_TRUE(window->Session().fileName().isEmpty());
    EXPECT_FALSE(window->CalendarPanel().Visible());
}

TEST_F(DocCommandsTest, FailedSaveIsReportedAndLosesNothing)
{
    newCalendar();
    saveAnswer = path(QStringLiteral("good.QVF"));
    window->SaveAsCommand();
    QFile good(saveAnswer);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The good save's bytes, compared at the end to show the failed save did not touch the earlier
    // file.
    const QByteArray before = good.readAll();
    good.close();
    typeInto(3, QStringLiteral("changed"));
    ASSERT_TRUE(window->Session().isModified());

    // A folder stands where the file should go: the write cannot succeed.
    const QString blocked = path(QStringLiteral("blocked.QVF"));
    // A directory at the target path makes writing there fail, so saveAs returns false.
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(window->Session().saveAs(blocked));
    // Exactly one message, naming the blocked path. File name, modified mark and zoom are all as
    // before; zoom is checked because saving writes at 100 %.
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos.first().contains(blocked));
    EXPECT_EQ(window->Session().fileName(), saveAnswer);
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(ZoomCaptionPercent(window->CalendarPanel().Zoom()), 60);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), before);
}

TEST_F(DocCommandsTest, SettingsThatCannotBeWrittenAreSaidOnce)
{
    newCalendar();
    // A folder stands where the settings file should go.
    const QString settings = PrefsFileName();
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkpath(settings));
    for (const char* name : {"a.QVF", "b.QVF"}) {
        saveAnswer = path(QString::fromLatin1(name));
        window->SaveAsCommand();
        EXPECT_TRUE(QFile::exists(saveAnswer)); // the document itself is saved
    }
    window->close();
    // Two Save As commands and the close each come after the settings write failed, yet exactly
    // one message is expected.
    ASSERT_EQ(infos.size(), 1) << infos.join('\n').toStdString();
    // The message ends with the system's error text for EISDIR, the error for writing to a
    // directory.
    EXPECT_EQ(infos.first(), QStringLiteral("Unable to save the settings.\r\nCannot create file ") +
                                 settings + ": " + qt_error_string(EISDIR));
}

TEST_F(DocCommandsTest, NewCancelledKeepsTheCalendar)
{
    newCalendar();
    typeInto(5, QStringLiteral("keep me"));
    // No to saving, then the properties dialog rejected: New stops there, so the typed note,
    // December and the modified mark all remain.
    saveChanges = TAnswer::No;
    acceptProperties = false;
    window->NewCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    EXPECT_TRUE(page.HasAnyCellText());
    EXPECT_EQ(page.MainCalMonth(), 12);
    EXPECT_TRUE(window->Session().isModified());
}

TEST_F(DocCommandsTest, YesThenCancelledSaveAsKeepsTheChanges)
{
    newCalendar();
    typeInto(5, QStringLiteral("text"));
    saveAnswer.clear(); // the Save As dialog is cancelled
    EXPECT_FALSE(window->CheckSaveNeeded()) << "the command that asked stops";
    // The question was asked and answered Yes, yet the cancelled Save As leaves both the modified
    // mark and the empty file name.
    EXPECT_EQ(questions.value(0), QStringLiteral("Save changes?"));
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_TRUE(window->Session().fileName().isEmpty());
}

TEST_F(DocCommandsTest, CancelChangesWithoutAFileOnlyClearsTheMark)
{
    newCalendar();
    typeInto(5, QStringLiteral("text"));
    // With no file to reload, cancelling only clears the modified mark, and the typed text stays
    // on the page.
    window->CancelChangesCommand();
    EXPECT_EQ(questions.value(0), QStringLiteral("Cancel all changes?"));
    EXPECT_FALSE(window->Session().isModified());
    EXPECT_TRUE(window->CalendarPanel().HasAnyCellText());
}

TEST_F(DocCommandsTest, PropertiesClearTextsAndObjectsByLayoutKind)
{
    newCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    auto addLabel = [&] {
        auto* label = new TGPLabel(window.get());
        label->SetParent(&page);
    };
    typeInto(5, QStringLiteral("note"));
    addLabel();

    // Fonts only: texts and objects stay.
    onProperties = [](TCalendarPage& p) { p.TitleFont().SetName(QStringLiteral("Arial")); };
    window->PropertiesCommand();
    EXPECT_TRUE(page.HasAnyCellText());
    EXPECT_EQ(page.Objects().size(), 1);

    // Another month on a layout with day cells: texts go, objects stay.
    onProperties = [](TCalendarPage& p) { p.SetMainCalMonth(11); };
    window->PropertiesCommand();
    EXPECT_FALSE(page.HasAnyCellText());
    EXPECT_EQ(page.Objects().size(), 1);

    // Another layout kind: texts and objects go.
    window->PageView().RenderFrame();
    typeInto(5, QStringLiteral("note"));
    onProperties = [](TCalendarPage& p) { p.SetCalendarLayout(loWeek); };
    window->PropertiesCommand();
    EXPECT_FALSE(page.HasAnyCellText());
    EXPECT_TRUE(page.Objects().isEmpty());

    // Cancelled: nothing changes but the remembered preview zoom.
    acceptProperties = false;
    onProperties = [](TCalendarPage& p) {
        p.SetCalendarLayout(loMC12Month);
        p.SetZoom(PercentToZoom(80));
    };
    window->PropertiesCommand();
    EXPECT_EQ(page.CalendarLayout(), loWeek);
    EXPECT_EQ(window->PreviewZoomPercent, 80);
}

TEST_F(DocCommandsTest, SaveAsBitmapWritesAWindowsBitmap)
{
    newCalendar();
    const QString bmp = path(QStringLiteral("Dec1997.BMP"));
    QString proposed;
    // Replaces the file dialog: records the proposed name and answers with a path in the test
    // folder.
    window->AskBitmapFileName = [&](const QString& p) {
        proposed = p;
        return bmp;
    };
    window->SaveAsBitmapCommand();
    EXPECT_EQ(proposed, QStringLiteral("Dec1997.BMP"));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(30);
    EXPECT_TRUE(head.startsWith("BM"));
    // Offset 28 of a BMP, after the 14-byte file header, is the info header's bit-count field, so
    // 24 means a true-colour image without alpha.
    EXPECT_EQ(quint8(head[28]), 24); // bits per pixel
    f.close();
    QImageReader reader(bmp);
    // 1056 x 816 is 11 x 8.5 inches at 96 pixels per inch, and the size must not follow the 60 %
    // view zoom.
    EXPECT_EQ(reader.size(), QSize(1056, 816)) << "a letter sheet at 100 %, whatever the zoom";
}

TEST_F(DocCommandsTest, ZoomIsStoredOnlyOnClose)
{
    newCalendar();
    // Zoom goes from 60 to 70 %, but the preferences on disk keep 60 until the close stores the
    // new value.
    window->ZoomIn();
    EXPECT_EQ(LoadPreferences(PrefsFileName()).MainZoomPercent, 60);
    saveChanges = TAnswer::No;
    window->close();
    EXPECT_EQ(LoadPreferences(PrefsFileName()).MainZoomPercent, 70);
}

TEST_F(DocCommandsTest, DefaultEditorFontSurvivesARestart)
{
    // Replaces the font dialog; returning true accepts the font filled in here.
    window->AskDefaultFont = [](TFont& font) {
        font.SetName(QStringLiteral("Courier New"));
        font.SetSize(14);
        font.SetStyle(fsStrikeOut | fsBold);
        font.SetColor(clRed);
        return true;
    };
    window->DefaultEditorFontCommand();
    window->close();
    window.reset();
    makeWindow();
    newCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    // After a restart and a new calendar, the cell editor's current format must carry each part of
    // the chosen font.
    page.ActivateCell(page.CellOfDay(1));
    const QTextCharFormat f = window->CellEditor().currentCharFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_TRUE(f.fontStrikeOut());
    // GE, because the weight only has to be at least bold.
    EXPECT_GE(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
}

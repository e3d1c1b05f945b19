/*
 * Drives the main window built by the shell fixture: which commands are enabled with and without a
 * calendar, the caption with file name and zoom, zoom steps by command and key, where the cell
 * editor sits and when it commits, Tab moves between cells, the menu order and shortcuts, and undo
 * and redo from the menu and the keys. Tests that need day cells call showCalendar first; the
 * first test relies on the window having no document. The helpers click a cell through the page
 * view and read the Save button's visibility from its toolbar action.
 */
#include "shellfixture.h"

#include "richtext/ui/richedit.h"
#include "shell/zoom.h"

#include <QDir>
#include <QHash>
#include <QMenuBar>
#include <QToolBar>

using namespace orv;

namespace {

// A main window showing a calendar the way a new document does.
class MainWindowTest : public test::ShellTest
{
protected:
    // The centre of the cell's free area is a point inside the cell, where a click opens the cell
    // editor.
    QPoint cellCentre(int i)
    {
        const QRect r = window->CalendarPanel().Cell(i).rFree;
        return r.center();
    }
    void clickCell(int i)
    {
        QTest::mouseClick(&window->PageView(), Qt::LeftButton, {}, cellCentre(i));
        // Processing pending events lets the click's effects settle before the test checks the
        // editor and the current cell.
        QApplication::processEvents();
    }
    // A toolbar button is hidden through its action, not its widget, so the helper finds the
    // action of the "Panel3" toolbar that holds the Save button; false if there is none.
    bool saveButtonShown()
    {
        QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("Panel3"));
        QToolButton* save = window->ToolButton(TCalendarMain::Button::Save);
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == save)
                return a->isVisible();
        return false;
    }
    bool actionEnabled(const char* caption)
    {
        return test::MenuItem(*window, QString::fromLatin1(caption))->isEnabled();
    }
};

} // namespace

TEST_F(MainWindowTest, StartsWithoutADocument)
{
    // Without a document the caption carries no file part, only the zoom.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel    [60%]"));
    EXPECT_FALSE(window->CalendarPanel().Visible());
    EXPECT_FALSE(actionEnabled("Clear All Cell Contents"));
    EXPECT_FALSE(test::ToolButtonNamed(*window, QStringLiteral("ZoomPlusButton"))->isEnabled());
    EXPECT_TRUE(actionEnabled("Exit"));
    EXPECT_TRUE(actionEnabled("New"));
    EXPECT_TRUE(actionEnabled("Open"));
    EXPECT_TRUE(actionEnabled("Default Editor Font"));
    EXPECT_TRUE(actionEnabled("Edit Recurring Dates"));
    EXPECT_TRUE(test::ToolButtonNamed(*window, QStringLiteral("DrawLabelButton"))->isEnabled());
    // Commands of parts not built yet are present and disabled.
    EXPECT_FALSE(actionEnabled("Print Calendar"));
}

TEST_F(MainWindowTest, EnablingRulesAndCaptionWithACalendar)
{
    showCalendar();
    EXPECT_TRUE(actionEnabled("Clear All Cell Contents"));
    EXPECT_TRUE(actionEnabled("User Defined Title"));
    EXPECT_TRUE(test::ToolButtonNamed(*window, QStringLiteral("ZoomPlusButton"))->isEnabled());
    ASSERT_TRUE(window->Session().saveAs(path(QStringLiteral("Dec1997.QVF"))));
    // The caption is refreshed by hand after saveAs; it then shows the bare file name, not the
    // full path.
    window->SetCaption();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Dec1997.QVF]    [60%]"));

    // The same check as saveButtonShown, with the button looked up by its object name.
    auto saveVisible = [&] {
        QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("Panel3"));
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) ==
                test::ToolButtonNamed(*window, QStringLiteral("Savebutton")))
                return a->isVisible();
        return false;
    };
    // Right after saving the Save button is hidden; marking the session unsaved shows it again.
    EXPECT_FALSE(saveVisible());
    window->Session().markUnsaved();
    EXPECT_TRUE(saveVisible());

    // A sheet of mini calendars has no day cells.
    window->CalendarPanel().SetCalendarLayout(loMC12Month);
    // SetButtons re-evaluates the enabling rules after the layout change.
    window->SetButtons();
    EXPECT_FALSE(actionEnabled("Clear All Cell Contents"));
}

TEST_F(MainWindowTest, ZoomStepsAndKeys)
{
    showCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 60);
    window->ZoomOut(); // 60 % from the preferences still goes to 50 %
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 50);
    // 50 % is the floor for Zoom Out: a second step stays there, while Page Down on the page zooms
    // back in to 60 %.
    window->ZoomOut();
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 50);
    QTest::keyClick(&window->PageView(), Qt::Key_PageDown);
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 60);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel  [Untitled]    [60%]"));
    for (int i = 0; i < 6; ++i)
        window->ZoomIn();
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 100);
    // From 100 % (as the preferences restore it) Page Up stops at 60 %.
    page.SetZoom(PercentToZoom(100));
    // Page Up zooms out but stops at 60 %, above Zoom Out's floor of 50 %.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&window->PageView(), Qt::Key_PageUp);
    EXPECT_EQ(ZoomCaptionPercent(page.Zoom()), 60);
}

TEST_F(MainWindowTest, EditingCells)
{
    showCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    RichEdit& editor = window->CellEditor();
    const int first = page.CellOfDay(1);
    const int second = page.CellOfDay(2);

    clickCell(first);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(window->CurrentCell, first);
    EXPECT_FALSE(window->Session().isModified()) << "opening a cell does not modify";
    // The editor's viewport lies over the cell's note, its frame around it.
    const QRect note = page.NoteRect(first).translated(window->PageView().pos());
    EXPECT_EQ(editor.geometry(), note.marginsAdded(editor.contentsMargins()));

    QTest::keyClicks(&editor, QStringLiteral("Party"));
    EXPECT_TRUE(window->Session().isModified()) << "typing does";
    // Typing into an empty cell starts with the default editor font (Arial 10).
    EXPECT_EQ(editor.currentCharFormat().fontFamilies().toStringList().value(0),
              QStringLiteral("Arial"));

    // Moving to another cell commits the first cell's text and opens the editor empty on the new
    // one.
    clickCell(second);
    EXPECT_EQ(window->CurrentCell, second);
    EXPECT_FALSE(page.CellStorage(first).IsEmpty()) << "the first cell was committed";
    EXPECT_TRUE(editor.toPlainText().isEmpty());

    // Tab and Shift+Tab move between cells of the layout.
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(window->CurrentCell, second + 1);
    QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->CurrentCell, second);

    // Zooming commits the editor; the note stays in its cell.
    window->ZoomIn();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(page.CellStorage(first).IsEmpty());
}

TEST_F(MainWindowTest, TabStopsAtTheEnds)
{
    showCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    // Cells 1 and 42 are the ends of the layout: Shift+Tab on the first and Tab on the last leave
    // the current cell where it is.
    page.ActivateCell(1);
    ASSERT_EQ(window->CurrentCell, 1);
    QTest::keyClick(&window->CellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->CurrentCell, 1);
    page.ActivateCell(42);
    QTest::keyClick(&window->CellEditor(), Qt::Key_Tab);
    EXPECT_EQ(window->CurrentCell, 42);
}

TEST_F(MainWindowTest, ObjectClipboardGoesWithTheWrittenFiles)
{
    // The object clipboard file lies in the fixture's temporary folder.
    EXPECT_EQ(window->CalendarPanel().ClipboardFileName(),
              QDir(dir.path()).filePath(QStringLiteral("Clipbrd.tmp")));
}

TEST_F(MainWindowTest, EditMenuBetweenFileAndOnlineAndTheDesktopsKeys)
{
    QStringList menus;
    for (const QAction* a : window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Online", "&Help"}));

    using C = TCalendarMain::Command;
    // Redo is listed twice because both of its keys must be present.
    const struct
    {
        C command;
        QKeySequence key;
    } keys[] = {
        {C::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {C::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {C::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {C::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {C::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {C::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {C::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {C::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {C::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {C::HelpContents, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& k : keys)
        EXPECT_TRUE(window->Action(k.command)->shortcuts().contains(k.key))
            << window->Action(k.command)->text().toStdString() << " "
            << k.key.toString().toStdString();
    // A key given to two actions of the window runs neither of them.
    QHash<QKeySequence, QString> owner;
    for (const QAction* a : window->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts()) {
            EXPECT_FALSE(owner.contains(key))
                << key.toString().toStdString() << " on " << a->text().toStdString() << " and "
                << owner.value(key).toStdString();
            owner.insert(key, a->text());
        }
}

TEST_F(MainWindowTest, UndoAndRedoFromTheEditMenuAndTheKeys)
{
    showCalendar();
    TCalendarPanel32& page = window->CalendarPanel();
    RichEdit& editor = window->CellEditor();
    QAction* undo = window->Action(TCalendarMain::Command::Undo);
    QAction* redo = window->Action(TCalendarMain::Command::Redo);
    const int first = page.CellOfDay(1);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));

    // Typing in the open editor is what Undo takes back first.
    clickCell(first);
    QTest::keyClicks(&editor, QStringLiteral("Party"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Cell Text"));
    undo->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(page.CellStorage(first).IsEmpty());
    EXPECT_FALSE(window->Session().isModified()) << "back where the document was opened";
    EXPECT_FALSE(saveButtonShown());
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Cell Text"));

    // The keys on the page: Ctrl+Shift+Z and Ctrl+Y redo, Ctrl+Z undoes.
    QTest::keyClick(&window->PageView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(page.CellStorage(first).IsEmpty());
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_TRUE(saveButtonShown());
    EXPECT_FALSE(redo->isEnabled());

    // Clearing all cells becomes the newest step and names the Undo caption.
    window->Action(TCalendarMain::Command::ClearAllCells)->trigger();
    EXPECT_TRUE(page.CellStorage(first).IsEmpty());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Clear All Cell Contents"));
    // A zoom between a change and its undo is no step of its own.
    window->ZoomIn();
    QTest::keyClick(&window->PageView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(page.CellStorage(first).IsEmpty());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Cell Text"));
    // The second Ctrl+Z empties the history, so Undo is disabled and the document is back at its
    // saved state.
    QTest::keyClick(&window->PageView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(page.CellStorage(first).IsEmpty());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(saveButtonShown());
    // Ctrl+Y redoes one step, the typing, and leaves the clear as the next redo.
    QTest::keyClick(&window->PageView(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(page.CellStorage(first).IsEmpty());
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Clear All Cell Contents"));
}

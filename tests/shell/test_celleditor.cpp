// The cell editor shows a note exactly as the page paints it: same place, same size, same line
// breaks and alignment, at every zoom.
#include "shellfixture.h"

#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "richtext/ui/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace orv;
using namespace orv::test;

namespace {

// The text of every line, block by block.
QStringList lineTexts(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            lines << b.text().mid(line.textStart(), line.textLength());
        }
    return lines;
}

QByteArray note(const char* alignment)
{
    return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20") + alignment +
           " Dentist 9am \\b bold\\b0  / \\i italic\\i0  \\ul under\\ul0\\par}";
}

class CellEditorAtZoom : public ShellTest
{
};

} // namespace

TEST_F(CellEditorAtZoom, ShowsTheNoteAsThePagePaintsIt)
{
    showCalendar();
    RichEdit& editor = window->CellEditor();
    const int cell = page().CellOfDay(14);
    for (float zoom : {0.5f, 0.6f, 0.9f, 1.0f, 2.0f}) {
        for (const char* alignment : {"", "\\qc", "\\qr"}) {
            SCOPED_TRACE(std::to_string(zoom) + " " + alignment);
            window->DoSaveRichtext();
            page().SetZoom(zoom);
            page().SetCellRtf(cell, note(alignment));
            view().RenderFrame();
            page().ActivateCell(cell);
            ASSERT_TRUE(editor.isVisible());
            const QRect noteRect = page().NoteRect(cell);

            // The painted note, laid out as painting lays it out.
            QTextDocument painted;
            ASSERT_TRUE(ReadRtf(page().CellStorage(cell).Rtf(), &painted));
            LayoutRtfDocument(painted, page().NotePageSize(cell).width());
            const QStringList lines = lineTexts(painted);
            EXPECT_EQ(lineTexts(*editor.document()), lines);
            if (zoom == 0.6f) {
                EXPECT_EQ(lines.size(), 2) << lines.join('|').toStdString();
            }

            // The editor's viewport lies on the note and shows its very pixels (caret hidden).
            editor.clearFocus();
            QApplication::processEvents();
            EXPECT_EQ(QRect(editor.viewport()->mapTo(view().parentWidget(), QPoint(0, 0)),
                            editor.viewport()->size()),
                      noteRect.translated(view().pos()));
            const QImage shown =
                editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage onPage =
                view().Frame().copy(noteRect).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, onPage);
        }
    }
}

// Text beyond the note's height is cut off as on the page, the view never scrolls to it, and
// a click lands on the character shown under the mouse.
TEST_F(CellEditorAtZoom, ClicksLandOnTheTextShownAndNothingScrolls)
{
    showCalendar();
    page().SetZoom(0.5f);
    view().RenderFrame();
    RichEdit& editor = window->CellEditor();
    page().ActivateCell(page().CellOfDay(14));
    for (int i = 0; i < 20; ++i) {
        QTest::keyClicks(&editor, QStringLiteral("line %1").arg(i));
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    EXPECT_EQ(editor.verticalScrollBar()->value(), 0);

    const QPoint at(editor.viewport()->width() / 2, 4);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, at);
    const int expected =
        editor.document()->documentLayout()->hitTest(QPointF(at) / 0.5, Qt::FuzzyHit);
    EXPECT_EQ(editor.textCursor().blockNumber(), 0);
    EXPECT_EQ(editor.textCursor().position(), expected);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(editor.verticalScrollBar()->value(), 0);
}

// A click on a note opens it with the caret where the click was; a click below the text puts
// it at the end, so what is typed follows the note.
TEST_F(CellEditorAtZoom, AClickPlacesTheCaretWhereItLands)
{
    showCalendar();
    const int cell = page().CellOfDay(14);
    page().SetCellRtf(cell, note(""));
    view().RenderFrame();
    const QRect noteRect = page().NoteRect(cell);
    RichEdit& editor = window->CellEditor();

    click(QPoint(noteRect.center().x(), noteRect.bottom() - 2));
    ASSERT_TRUE(editor.isVisible());
    QTest::keyClicks(&editor, QStringLiteral("X"));
    window->DoSaveRichtext();
    const QString text = editor.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Dentist"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("X"))) << text.toStdString();

    // On the first word: the caret goes into it, not to the start.
    click(noteRect.topLeft() + QPoint(12, 4));
    ASSERT_TRUE(editor.isVisible());
    EXPECT_GT(editor.textCursor().position(), 0);
    EXPECT_LT(editor.textCursor().position(), 7);
}

// Esc, and a press on the page outside the cell, commit the cell and close the editor; a band
// dragged from a margin into a cell selects and opens nothing.
TEST_F(CellEditorAtZoom, LeavingTheCellAndBandsThatEndInACell)
{
    showCalendar();
    RichEdit& editor = window->CellEditor();
    const int cell = page().CellOfDay(14);
    const QPoint inCell = page().NoteRect(cell).center();
    const QPoint margin(2, 2);
    const QPoint leftMargin(2, inCell.y());
    struct Gesture
    {
        const char* name;
        std::function<void(CellEditorAtZoom&)> leave;
    };
    const Gesture gestures[] = {
        {"Esc",
         [](CellEditorAtZoom& t) { QTest::keyClick(&t.window->CellEditor(), Qt::Key_Escape); }},
        {"press on the margin", [&](CellEditorAtZoom& t) { t.click(margin); }},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        page().ActivateCell(cell);
        ASSERT_TRUE(editor.isVisible());
        QTest::keyClicks(&editor, QStringLiteral("kept"));
        g.leave(*this);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_FALSE(window->CellEditing);
        EXPECT_TRUE(page().CellStorage(cell).Rtf().contains("kept"));
        page().SetCellRtf(cell, QByteArray());
    }

    drag(leftMargin, inCell);
    EXPECT_FALSE(editor.isVisible()) << "a band is no click on the cell";
    click(inCell);
    EXPECT_TRUE(editor.isVisible()) << "a click still opens the cell";
}

// Entering and leaving a cell without typing is no change; Clear All Cell Contents always is.
TEST_F(CellEditorAtZoom, ModifiedOnlyByChanges)
{
    showCalendar();
    click(page().NoteRect(page().CellOfDay(3)).center());
    ASSERT_TRUE(window->CellEditor().isVisible());
    QApplication::processEvents();
    window->DoSaveRichtext();
    EXPECT_FALSE(window->Session().isModified());
    test::MenuItem(*window, QStringLiteral("Clear All Cell Contents"))->trigger();
    EXPECT_TRUE(window->Session().isModified());
}

// The formatting bar: a typed font name adds no entry, the size list marks the current size,
// and a size picked before typing is what the typing gets, also after a click into the cell.
TEST_F(CellEditorAtZoom, FormattingBarFollowsTheCaret)
{
    showCalendar();
    RichEdit& editor = window->CellEditor();
    const int cell = page().CellOfDay(20);
    page().ActivateCell(cell);
    auto* sizes = window->findChild<QComboBox*>(QStringLiteral("FontSize"));
    auto* names = window->findChild<QFontComboBox*>(QStringLiteral("FontName"));
    ASSERT_NE(sizes, nullptr);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10"));
    EXPECT_EQ(sizes->currentIndex(), sizes->findText(QStringLiteral("10")));

    const int entries = names->count();
    names->lineEdit()->setText(QStringLiteral("DejaVu SansSerif"));
    QTest::keyClick(names->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(names->count(), entries);
    EXPECT_EQ(names->findText(QStringLiteral("DejaVu SansSerif")), -1);

    sizes->setFocus();
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("14")));
    emit sizes->textActivated(QStringLiteral("14"));
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(&editor, QStringLiteral("big"));
    EXPECT_EQ(editor.currentCharFormat().fontPointSize(), 14);
}

// Ctrl+Z in an open cell takes back the editor's own typing first, then the page's changes.
TEST_F(CellEditorAtZoom, UndoKeysReachThePageWhenTheEditorHasNothingToTakeBack)
{
    showCalendar();
    window->FillCells({DayText{5, QStringLiteral("Gym")}});
    click(page().NoteRect(page().CellOfDay(3)).center());
    RichEdit& editor = window->CellEditor();
    ASSERT_TRUE(editor.isVisible());
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.toPlainText(), QString());                      // the typing
    EXPECT_FALSE(page().CellStorage(page().CellOfDay(5)).IsEmpty()); // not the fill
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(page().CellStorage(page().CellOfDay(5)).IsEmpty());
    EXPECT_FALSE(window->Session().isModified());
}

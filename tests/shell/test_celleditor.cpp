// The cell editor shows a note exactly as the page paints it: same place, same size, same line
// breaks and alignment, at every zoom.
#include "shellfixture.h"

#include "platform/rtfreader.h"
#include "platform/rtfrender.h"
#include "platform/ui/richedit.h"

#include <QAbstractTextDocumentLayout>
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
            page().CellStorage(cell).SetRtf(note(alignment));
            view().RenderFrame();
            page().ActivateCell(cell);
            ASSERT_TRUE(editor.isVisible());
            const QRect noteRect = page().NoteRect(cell);

            // The painted note, laid out as painting lays it out.
            QTextDocument painted;
            ASSERT_TRUE(ReadRtf(page().CellStorage(cell).Rtf(), &painted));
            LayoutRtfDocument(painted,
                              RtfPageSize(noteRect.size(), page().NoteZoomPercent()).width());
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

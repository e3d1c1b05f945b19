/*
 * Drives the RichEdit widget and checks what it lays out, what it paints and what it writes back
 * as RTF. The page width in twips sets the document's text width in page pixels. The zoom only
 * scales the drawing, so line breaks and document size stay the same at every zoom. At each zoom
 * the viewport must show exactly the pixels that PaintRtfDocument paints for a note of the same
 * size. Inserted text, paragraphs and pictures, the default font and switching underline off are
 * checked by reading the editor's Rtf() back with ReadRtf.
 */
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "richtext/ui/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The height of the first line's glyphs as drawn on the editor's viewport.
int firstLineInk(RichEdit& edit)
{
    // Counts consecutive rows, starting at the first row that has a pixel with gray below 128, and
    // stops at the next row without one. The result is the pixel height of the first band of ink.
    const QImage image = edit.viewport()->grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink)
            ++rows;
        else if (rows > 0)
            break;
    }
    return rows;
}

// Adds up the laid-out lines of all blocks, so wrapped lines count and not only paragraphs.
int lineCount(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        n += b.layout()->lineCount();
    return n;
}

} // namespace

TEST(RichEdit, WrapsAtThePageWidthAtEveryZoom)
{
    RichEdit edit;
    edit.resize(400, 400);
    edit.SetPageSizeTwips(1500, 3000); // 100 × 200 page pixels
    ASSERT_TRUE(edit.SetRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 The quick brown fox jumps "
                            "over the lazy dog and keeps running far away.}"));
    EXPECT_EQ(edit.PageWidthTwips(), 1500);
    // 1500 twips at 15 twips a pixel give a text width of 100 page pixels.
    EXPECT_EQ(edit.document()->textWidth(), 100);
    const QSizeF size100 = edit.document()->documentLayout()->documentSize();
    const int lines = lineCount(*edit.document());
    // At 100 pixels wide, the 10-point sentence wraps onto at least 3 lines.
    EXPECT_GE(lines, 3);
    const int ink100 = firstLineInk(edit);
    EXPECT_GT(ink100, 8);

    // The zoom scales what is shown; the layout in page pixels stays as it is.
    edit.SetZoomPercent(200);
    EXPECT_EQ(edit.ZoomPercent(), 200);
    EXPECT_EQ(edit.document()->textWidth(), 100);
    EXPECT_EQ(edit.document()->documentLayout()->documentSize(), size100);
    EXPECT_EQ(lineCount(*edit.document()), lines);
    // Doubling the zoom roughly doubles the ink height; 2 pixels less are allowed for rounding.
    EXPECT_GE(firstLineInk(edit), 2 * ink100 - 2);
    edit.SetZoomPercent(5000);
    // The zoom is clamped to 1000 percent.
    EXPECT_EQ(edit.ZoomPercent(), 1000);
}

// At every zoom the editor's viewport shows the very pixels PaintRtfDocument paints for a note
// of the viewport's size, also once shown and resized.
TEST(RichEdit, ShowsWhatPaintingPaints)
{
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\qc The quick \\b brown\\b0  fox "
        "\\i jumps\\i0  over the lazy dog.\\par}";
    const QSize note(121, 67);
    // At 60 percent, 121 pixels are not a whole number of page pixels.
    for (int zoom : {50, 60, 90, 100, 200}) {
        SCOPED_TRACE(zoom);
        RichEdit edit;
        edit.FitToNote(note, zoom);
        ASSERT_TRUE(edit.SetRtf(rtf));
        edit.setGeometry(edit.GeometryForViewport(QRect(QPoint(0, 0), note)));
        edit.show();
        QApplication::processEvents();
        // Clearing the focus and processing events again keeps a caret out of the grab.
        edit.clearFocus(); // no caret
        QApplication::processEvents();
        ASSERT_EQ(edit.viewport()->size(), note);
        QImage painted(note, QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QTextDocument doc;
            ASSERT_TRUE(ReadRtf(rtf, &doc));
            QPainter p(&painted);
            PaintRtfDocument(p, doc, QRect(QPoint(0, 0), note), zoom, true);
        }
        // The comparison is pixel for pixel, after converting to the format of the painted image.
        EXPECT_EQ(edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), painted);
    }
}

// A page width that is not a whole number of pixels (a note 121 pixels wide at 60 %) is kept
// exactly, through resizes and font changes of the widget.
TEST(RichEdit, FitToNoteKeepsThePagesExactWidth)
{
    RichEdit edit;
    edit.FitToNote(QSize(121, 50), 60);
    EXPECT_EQ(edit.ZoomPercent(), 60);
    // 121 / 0.6 = 201.666…; the text width keeps this fraction instead of rounding it to 202.
    EXPECT_DOUBLE_EQ(edit.document()->textWidth(), 121 / 0.6);
    edit.resize(300, 300);
    QFont f = edit.font();
    f.setPointSize(f.pointSize() + 5);
    edit.setFont(f);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(edit.document()->textWidth(), 121 / 0.6);
    // The widget's font change does not reach the document, whose default font stays that of a
    // fresh QTextDocument.
    EXPECT_EQ(edit.document()->defaultFont(), QTextDocument().defaultFont());
    // The geometry is the viewport rectangle grown by the contents margins.
    EXPECT_EQ(edit.GeometryForViewport(QRect(10, 20, 121, 50)),
              QRect(10, 20, 121, 50).marginsAdded(edit.contentsMargins()));
}

TEST(RichEdit, InsertsTextParagraphsAndPictures)
{
    RichEdit edit;
    EXPECT_TRUE(edit.IsEmpty());
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Arial")});
    bold.setFontPointSize(11);
    bold.setFontWeight(QFont::Bold);
    edit.InsertText(QStringLiteral("Birthday"), bold);
    EXPECT_FALSE(edit.IsEmpty());
    edit.InsertParagraph();
    edit.InsertText(QStringLiteral("Anna"), edit.CurrentAttributes());
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    edit.MoveToStart();
    // Moving to the start first puts the picture before "Birthday", so the first paragraph begins
    // with U+FFFC.
    edit.InsertPicture(icon);

    QTextDocument back;
    ASSERT_TRUE(ReadRtf(edit.Rtf(), &back));
    ASSERT_EQ(back.blockCount(), 2);
    EXPECT_EQ(back.begin().text(), QString::fromUtf16(u"\uFFFCBirthday"));
    EXPECT_EQ(back.begin().next().text(), "Anna");
    QTextCursor c(&back);
    // Position 1 lies after the picture character, so the cursor's format is the picture's.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().toImageFormat().width(), 16);
    c.movePosition(QTextCursor::End);
    // "Anna" was inserted with CurrentAttributes, so the bold of the first paragraph carried over.
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold); // the new paragraph kept bold
    EXPECT_EQ(c.charFormat().fontPointSize(), 11);

    edit.selectAll();
    // The selected text separates the paragraphs with U+2029; only the lengths are compared.
    EXPECT_EQ(edit.textCursor().selectedText().size(),
              QString::fromUtf16(u"\uFFFCBirthday\u2029Anna").size());

    QString error;
    EXPECT_FALSE(edit.SetRtf("no rtf", &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed SetRtf leaves the editor empty and fills the error.
    EXPECT_TRUE(edit.IsEmpty());
}

TEST(RichEdit, DefaultFontTakesTheBasicColourAndAddsStyles)
{
    struct Case
    {
        TColor color;
        QColor expected;
    } cases[] = {
        {clRed, QColor(255, 0, 0)},
        {clWhite, QColor(255, 255, 255)},
        {RGBColor(1, 2, 3), QColor(0, 0, 0)}, // not a basic colour: entry 0
        {clNavy, QColor(0, 0, 128)},
    };
    for (const Case& c : cases) {
        RichEdit edit;
        QTextCharFormat italic;
        italic.setFontItalic(true);
        // Italic is set before the default font. SetDefaultFont adds bold and underline but does
        // not clear italic, and strike-out stays off.
        edit.SetCurrentAttributes(italic);
        edit.SetDefaultFont(
            TFont(QStringLiteral("Times New Roman"), 14, fsBold | fsUnderline, c.color));
        const QTextCharFormat f = edit.CurrentAttributes();
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Times New Roman"});
        EXPECT_EQ(f.fontPointSize(), 14);
        EXPECT_TRUE(f.fontWeight() >= QFont::Bold);
        EXPECT_TRUE(f.fontItalic()); // already on, stays on
        EXPECT_EQ(RtfUnderlineOf(f), RtfUnderline::Single);
        EXPECT_FALSE(f.fontStrikeOut());
        EXPECT_EQ(f.foreground().color(), c.expected);
        // The empty paragraph carries the attributes into the RTF.
        edit.InsertText(QStringLiteral("x"), edit.CurrentAttributes());
        QTextDocument back;
        ASSERT_TRUE(ReadRtf(edit.Rtf(), &back));
        QTextCursor cursor(&back);
        cursor.setPosition(1);
        EXPECT_EQ(cursor.charFormat().foreground().color(), c.expected);
    }
}

TEST(RichEdit, UnderlineSwitchedOffThroughTheEditorIsOff)
{
    RichEdit edit;
    ASSERT_TRUE(edit.SetRtf("{\\rtf1 \\uldb double}"));
    edit.selectAll();
    edit.SetCurrentUnderline(false);
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(edit.Rtf(), &back));
    QTextCursor c(&back);
    // Position 2 lies inside the word "double".
    c.setPosition(2);
    EXPECT_EQ(RtfUnderlineOf(c.charFormat()), RtfUnderline::None);
    // Switching underline off removes every underline control word from the output.
    EXPECT_FALSE(edit.Rtf().contains("\\ul"));
}

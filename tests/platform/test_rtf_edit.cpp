/*
 * Checks the RichEdit editor through both its RTF output and its drawn pixels. Two helpers measure
 * what the tests compare: firstLineInk counts the dark pixel rows of the first band on the
 * viewport, and lineCount sums the wrapped lines over all blocks. The wrap test fixes a page
 * width, then zooms and resizes the editor, and expects the same line breaks with glyphs twice as
 * tall. The other tests build content through the editor's own calls, write it with Rtf(), read it
 * back with ReadRtf into a plain QTextDocument and check the formats there.
 */
#include "platform/rtfreader.h"
#include "platform/ui/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The height of the first line's glyphs as drawn on the editor's viewport.
int firstLineInk(RichEdit& edit)
{
    // Rows are scanned top to bottom, and a row counts as ink when any of its pixels has a grey
    // below 128. Counting stops at the first blank row after the first inked band: blank rows 0–4,
    // dark rows 5–14 and a blank row 15 give 10. A viewport with no dark pixel gives 0. A drawn
    // caret counts as ink too.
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

// Counts laid-out lines, not blocks, so one paragraph that wraps onto three lines adds 3. This is
// what shows whether the zoom moved the line breaks.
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
    // At 100 % the wrap width equals the page width in pixels, and 1500 twips give 100.
    EXPECT_EQ(edit.lineWrapColumnOrWidth(), 100);
    const QSizeF size100 = edit.document()->documentLayout()->documentSize();
    const int lines = lineCount(*edit.document());
    // At least three lines proves that the sentence really wraps at 100 pixels, so the equal count
    // at 200 % tests wrapping and not one unbroken line.
    EXPECT_GE(lines, 3);
    const int ink100 = firstLineInk(edit);
    // More than 8 rows ensures that a band of glyphs was found, so the doubling checks below
    // compare real heights.
    EXPECT_GT(ink100, 8);

    edit.SetZoomPercent(200);
    EXPECT_EQ(edit.ZoomPercent(), 200);
    // The wrap width doubles with the zoom and the same words stay on each line, which is why the
    // line count must not change.
    EXPECT_EQ(edit.lineWrapColumnOrWidth(), 200);
    const QSizeF size200 = edit.document()->documentLayout()->documentSize();
    EXPECT_EQ(lineCount(*edit.document()), lines);
    // Font metrics round per line, so allow a pixel or two per line.
    EXPECT_NEAR(size200.height(), 2 * size100.height(), 2 * lines);
    // The glyphs drawn grow too, not only the layout.
    EXPECT_NEAR(firstLineInk(edit), 2 * ink100, 2);
    // Showing and resizing the editor keeps the zoom (the caret, now drawn, is hidden).
    edit.setCursorWidth(0);
    // Once shown, the editor lays out and paints at its own size. The resize to 500 × 450 must
    // keep both the zoom and the wrap width.
    edit.show();
    edit.resize(500, 450);
    QApplication::processEvents();
    EXPECT_NEAR(firstLineInk(edit), 2 * ink100, 2);
    EXPECT_EQ(lineCount(*edit.document()), lines);

    // A zoom out of range is clamped: 5000 reads back as 500.
    edit.SetZoomPercent(5000);
    EXPECT_EQ(edit.ZoomPercent(), 500);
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
    // The picture goes in at the very start, ahead of the bold text, so it becomes the first
    // character of the first paragraph.
    edit.InsertPicture(icon);

    QTextDocument back;
    ASSERT_TRUE(ReadRtf(edit.Rtf(), &back));
    ASSERT_EQ(back.blockCount(), 2);
    // The picture reads back as the object replacement character U+FFFC.
    EXPECT_EQ(back.begin().text(), QString::fromUtf16(u"\uFFFCBirthday"));
    EXPECT_EQ(back.begin().next().text(), "Anna");
    QTextCursor c(&back);
    // A cursor reports the format of the character before it, so position 1 gives the picture's
    // image format.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().toImageFormat().width(), 16);
    c.movePosition(QTextCursor::End);
    EXPECT_TRUE(c.charFormat().fontWeight() >= QFont::Bold); // the new paragraph kept bold
    EXPECT_EQ(c.charFormat().fontPointSize(), 11);

    edit.selectAll();
    // selectedText joins paragraphs with U+2029. Only the sizes are compared: 1 + 8 + 1 + 4 = 14.
    EXPECT_EQ(edit.textCursor().selectedText().size(),
              QString::fromUtf16(u"\uFFFCBirthday\u2029Anna").size());

    QString error;
    // Text without an RTF header is refused with a message, and the editor is left empty
    // afterwards.
    EXPECT_FALSE(edit.SetRtf("no rtf", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(edit.IsEmpty());
}

TEST(RichEdit, DefaultFontTakesTheBasicColourAndAddsStyles)
{
    // Each case pairs a colour passed in the font with the colour the editor must apply. A colour
    // outside the basic set falls back to the first entry, black.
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
        // Italic is set before the default font, so the test can see the font add bold and
        // underline without clearing a style it does not name.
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
    c.setPosition(2);
    EXPECT_EQ(RtfUnderlineOf(c.charFormat()), RtfUnderline::None);
    EXPECT_FALSE(edit.Rtf().contains("\\ul"));
}

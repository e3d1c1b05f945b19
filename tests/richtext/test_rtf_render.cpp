/*
 * Tests PaintRtfDocument, LayoutRtfDocument and RecordRtfDocument by painting RTF read with
 * ReadRtf onto white images and measuring the dark pixels. inkBounds and inkLines reduce an image
 * to the box and the number of row bands that hold pixels darker than mid grey. This lets
 * paintings at different zooms be compared without exact pixel matches. paintedWhole is the
 * reference painting: it lays out the whole document with Qt at the cell width divided by the zoom
 * scale, then draws it. The long-paragraph tests require PaintRtfDocument to give identical pixels
 * while the longest block gets no lines of its own.
 */
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Long enough that the first paragraph wraps to several lines on a 160-pixel page. It is followed
// by a short second paragraph whose last line leaves blank space on the right.
const QByteArray kText =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 The quick brown fox jumps over the "
    "lazy dog while the calendar waits for its notes to be painted.\\par Second paragraph.}";

QImage canvas(int w, int h, QColor fill = Qt::white)
{
    // Every image comes from here with one format, so the image comparisons against paintedWhole
    // compare like with like.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The rectangle of pixels darker than mid grey (the glyphs).
QRect inkBounds(const QImage& image)
{
    // Starts as a null QRect, and uniting a null rect with a 1x1 rect gives that rect. An image
    // without ink therefore returns an invalid rect, which the long-paragraph test checks with
    // isValid.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Bands of rows holding ink: one per text line.
int inkLines(const QImage& image)
{
    // A band is counted where a row with ink follows a row without. For example, ink in rows 3-9
    // and 14-20 gives 2. Text lines whose ink rows touch would count as one band.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // The scan of a row stops at its first dark pixel.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

} // namespace

TEST(RtfRender, LaysOutAtPageWidthAndScalesWithZoom)
{
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(kText, &doc));
    // At zoom 100 the page is the whole 160 by 300 canvas, and this image is the reference for the
    // zoomed ones.
    QImage at100 = canvas(160, 300);
    {
        QPainter p(&at100);
        PaintRtfDocument(p, doc, QRect(0, 0, 160, 300), 100, true);
    }
    // At zoom 100 the layout width equals the rectangle width.
    EXPECT_EQ(doc.textWidth(), 160);
    const int lines = inkLines(at100);
    EXPECT_GE(lines, 4); // the first paragraph wraps

    for (int zoom : {50, 150, 200}) {
        SCOPED_TRACE(zoom);
        // The canvas grows with the zoom so that it still covers 160 by 300 document units. For
        // example, zoom 150 gives 240 by 450.
        QImage zoomed = canvas(160 * zoom / 100, 300 * zoom / 100);
        {
            QPainter p(&zoomed);
            PaintRtfDocument(p, doc, zoomed.rect(), zoom, true);
        }
        EXPECT_EQ(doc.textWidth(), 160); // the page width, not the window width
        // Line counts are compared only at zoom 100 and above.
        if (zoom >= 100) {
            EXPECT_EQ(inkLines(zoomed), lines);
        }
        const QRect a = inkBounds(at100);
        const QRect b = inkBounds(zoomed);
        // The ink extent scales with the zoom. At 200, a bottom at row 95 must land within 3
        // pixels of 190.
        EXPECT_NEAR(b.bottom(), a.bottom() * zoom / 100.0, 3.0);
        EXPECT_NEAR(b.right(), a.right() * zoom / 100.0, 3.0);
    }
}

TEST(RtfRender, FontSizesArePointsAtNinetySixPixelsPerInch)
{
    // One line of 72 pt text is one inch (96 pixels) of font, whatever the screen says.
    QTextDocument doc;
    // \fs counts half points, so 144 is 72 pt.
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs144 Xg}", &doc));
    // A width of 1000 keeps both glyphs on one line, so the height measured is one line's.
    LayoutRtfDocument(doc, 1000);
    EXPECT_NEAR(doc.size().height(), 96 * 1.149, 3); // Liberation Sans line spacing
}

TEST(RtfRender, ClipsToTheRectangleAndFillsOnlyWhenOpaque)
{
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(kText, &doc));
    // The rectangle sits inside a 100 by 100 blue canvas, so any drawing outside it shows as a
    // pixel that is not blue.
    const QRect rect(10, 20, 60, 25);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        QImage image = canvas(100, 100, Qt::blue);
        {
            QPainter p(&image);
            // The last argument is the transparency flag. False fills the rectangle white; true
            // leaves the blue showing behind the text.
            PaintRtfDocument(p, doc, rect, 100, transparent);
        }
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (!rect.contains(x, y)) {
                    ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::blue)) << x << "," << y;
                }
            }
        }
        // The right margin of the rectangle past the end of a short last line.
        const QColor inside = image.pixelColor(rect.right(), rect.bottom());
        EXPECT_EQ(inside, transparent ? QColor(Qt::blue) : QColor(Qt::white));
        // Some glyph pixels must still fall inside the rectangle, so clipping has not hidden all
        // of the text.
        EXPECT_TRUE(inkBounds(image).intersects(rect));
    }
}

TEST(RtfRender, RecordingPlaysBackLikeDirectPainting)
{
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(kText, &doc));
    // Recorded at 160 by 120 with the same flag as the direct painting below, so both images
    // should hold the same lines of text.
    const QPicture picture = RecordRtfDocument(doc, 160, 120, true);
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 160, 120));
    QImage played = canvas(160, 120);
    {
        QPainter p(&played);
        p.drawPicture(0, 0, picture);
    }
    QImage direct = canvas(160, 120);
    {
        QPainter p(&direct);
        PaintRtfDocument(p, doc, QRect(0, 0, 160, 120), 100, true);
    }
    EXPECT_EQ(inkLines(played), inkLines(direct));
    const QRect a = inkBounds(played);
    const QRect b = inkBounds(direct);
    EXPECT_NEAR(a.left(), b.left(), 1);
    EXPECT_NEAR(a.right(), b.right(), 2);
    EXPECT_NEAR(a.bottom(), b.bottom(), 1);
    // A zero width gives a null picture instead of a recording.
    EXPECT_TRUE(RecordRtfDocument(doc, 0, 10, true).isNull());
}

namespace {

// Words with a few formats, `chars` characters long, as one paragraph.
QByteArray longParagraph(int chars)
{
    // Seven pieces, three of them in bold, italic or colour groups. \cf1 refers to the red entry
    // that rtfOf puts in the colour table.
    static const char* const words[] = {"calendar ",      "{\\b note} ", "day ",
                                        "{\\i meeting} ", "Tuesday, ",   "{\\cf1 red} ",
                                        "anniversary. "};
    QByteArray body;
    // Whole pieces are appended until the size reaches chars, so the result can exceed chars by
    // less than the longest piece.
    for (int i = 0; body.size() < chars; ++i)
        body += words[i % 7];
    return body;
}

QByteArray rtfOf(const QByteArray& fontSize, const QByteArray& paragraphs)
{
    // Builds a document with fonts f0 and f1 and one red colour. fontSize is in RTF half points,
    // so "16" means 8 pt.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
           "{\\colortbl ;\\red200\\green0\\blue0;}\\f0\\fs" +
           fontSize + " " + paragraphs + "}";
}

// What Qt draws of the whole document, laid out whole: the painting the kept-image and pixel
// tests were made with.
QImage paintedWhole(const QByteArray& rtf, QSize size, int zoom)
{
    QTextDocument doc;
    EXPECT_TRUE(ReadRtf(rtf, &doc));
    // Zoom 150 gives a scale of 1.5, so a 220-pixel cell is laid out at about 146.7 document
    // units.
    const qreal scale = zoom / 100.0;
    LayoutRtfDocument(doc, size.width() / scale);
    QImage image = canvas(size.width(), size.height());
    QPainter p(&image);
    p.scale(scale, scale);
    const QRectF clip(0, 0, size.width() / scale, size.height() / scale);
    // The clip and the paint context are both in document units, because the painter is already
    // scaled.
    p.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Text is painted black whatever the application palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, context);
    return image;
}

} // namespace

TEST(RtfRender, ALongParagraphPaintsAsItWouldLaidOutWhole)
{
    // Each case puts a long paragraph where the renderer must still match Qt's whole layout. The
    // cases are justified text, text after other blocks with indents and alignment, a cell showing
    // more than the first cut, and manual line breaks.
    const struct
    {
        const char* what;
        QByteArray rtf;
        QSize size;
        int zoom;
    } cases[] = {
        {"justified, in a cell", rtfOf("16", "\\qj " + longParagraph(24000) + "\\par"),
         QSize(150, 90), 100},
        {"after short paragraphs, indented and centred",
         rtfOf("20", "\\qc Title\\par\\pard\\fi300\\li120\\ri60\\qr " + longParagraph(24000) +
                         "\\par\\pard After"),
         QSize(220, 160), 150},
        // So small and wide that the cell shows more than the first cut holds.
        {"more than the first cut shows", rtfOf("4", longParagraph(100000) + "\\par"),
         QSize(400, 300), 100},
        {"lines broken inside",
         rtfOf("18", longParagraph(12000) + "\\line " + longParagraph(12000)), QSize(120, 200), 60},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc)) << c.what;
        QImage image = canvas(c.size.width(), c.size.height());
        {
            QPainter p(&image);
            PaintRtfDocument(p, doc, QRect(QPoint(0, 0), c.size), c.zoom, true);
        }
        // There must be ink, or two blank images would compare equal without proving anything.
        EXPECT_TRUE(inkBounds(image).isValid()) << c.what;
        EXPECT_EQ(image, paintedWhole(c.rtf, c.size, c.zoom)) << c.what;
        // The painting came from the visible beginning: the long paragraph itself was not
        // laid out.
        QTextBlock longest = doc.begin();
        // Finds the block with the most characters, which in every case is the long paragraph.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.length() > longest.length())
                longest = b;
        EXPECT_EQ(longest.layout()->lineCount(), 0) << c.what;
    }
}

TEST(RtfRender, AHugeParagraphIsLaidOutOnlyAsFarAsItShows)
{
    // 400000 characters, far more than the 150 by 90 cell can show.
    const QByteArray huge = longParagraph(400000);
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtfOf("16", huge), &doc));
    QImage image = canvas(150, 90);
    {
        QPainter p(&image);
        PaintRtfDocument(p, doc, image.rect(), 100, true);
    }
    // The paragraph itself was never laid out, and the cell shows its beginning.
    EXPECT_EQ(doc.lastBlock().layout()->lineCount(), 0);
    // Qt's whole layout of only the first 20000 characters must give the same pixels, because the
    // cell shows only the start of the paragraph.
    EXPECT_EQ(image, paintedWhole(rtfOf("16", huge.left(20000)), image.size(), 100));
}

/*
 * Tests ReadRtf, which fills a QTextDocument from RTF bytes, together with RtfPlainText and
 * LayoutRtfDocument. Two sample files are checked paragraph by paragraph and run by run. Tables of
 * small documents then cover characters and code pages, character and paragraph attributes, where
 * the last paragraph ends, what input is refused, which pictures are dropped, and the limits on
 * paragraph measures. Twips become pixels at 15 twips a pixel, so 720 twips give a 48-pixel
 * indent. Attributes are read with a cursor placed after the character, because
 * QTextCursor::charFormat gives the format of the character before the position.
 */
#include "richtext/rtfpicture.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"
#include "tests/richtext/rtf_test_util.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The body is wrapped in the header and a closing brace, and the read must succeed. Paragraph
// separators U+2029 become '\n' in the result.
QString readText(const QByteArray& body, const QByteArray& header = "{\\rtf1\\ansi ")
{
    QTextDocument doc;
    QString error;
    EXPECT_TRUE(ReadRtf(header + body + "}", &doc, &error)) << error.toStdString();
    // Raw text keeps no-break spaces; paragraph and line separators both become '\n'.
    return doc.toRawText().replace(QChar(0x2029), QLatin1Char('\n'));
}

} // namespace

TEST(RtfReader, WordProcessorExport)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(ReadRtf(ReadSample("wordprocessor.rtf"), &doc, &error)) << error.toStdString();
    const QStringList paras = Paragraphs(doc);
    // Joining the paragraphs with '|' shows all of them when the count differs.
    ASSERT_EQ(paras.size(), 4) << paras.join('|').toStdString();
    EXPECT_EQ(paras[0], "Team Meeting");
    EXPECT_EQ(paras[1],
              QString::fromUtf16(u"Bring the café budget – and the red folder\t(Room 2)."));
    EXPECT_EQ(paras[2], QString::fromUtf16(u"example.com old Привет"));
    EXPECT_EQ(paras[3], QString::fromUtf16(u"\uFFFC Logo € 5"));

    const QTextBlock title = doc.begin();
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat tf = title.begin().fragment().charFormat();
    EXPECT_EQ(tf.fontFamilies().toStringList().value(0), "Arial");
    EXPECT_EQ(tf.fontPointSize(), 16);
    EXPECT_TRUE(tf.fontWeight() >= QFont::Bold);
    EXPECT_EQ(tf.foreground().color(), QColor(0, 0, 128));

    const QTextBlock body = title.next();
    EXPECT_EQ(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(body.blockFormat().leftMargin(), 48); // 720 twips
    // 200 twips / 15 = 13.33 pixels.
    EXPECT_EQ(body.blockFormat().bottomMargin(), 200 / 15.0);
    EXPECT_EQ(body.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // The line height is proportional, at 115 percent.
    EXPECT_DOUBLE_EQ(body.blockFormat().lineHeight(), 115.0);
    QStringList runs;
    for (auto it = body.begin(); !it.atEnd(); ++it)
        runs << it.fragment().text();
    // A fragment ends wherever an attribute changes, which gives seven runs here.
    EXPECT_EQ(runs, QStringList({"Bring the ", QString::fromUtf16(u"café"),
                                 QString::fromUtf16(u" budget – and the "), "red",
                                 " folder\t(Room ", "2", ")."}));
    QTextCursor c(&doc);
    // "Bring the " takes 10 characters, so position + 11 sits right after the "c" of "café".
    c.setPosition(body.position() + 11);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), "Times New Roman");
    EXPECT_EQ(c.charFormat().fontPointSize(), 11);
    const int red = int(paras[1].indexOf("red"));
    // The + 1 makes the character before the cursor the "r" of "red".
    c.setPosition(body.position() + red + 1);
    EXPECT_EQ(RtfUnderlineOf(c.charFormat()), RtfUnderline::Single);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    c.setPosition(body.position() + int(paras[1].indexOf('2')) + 1);
    EXPECT_EQ(RtfUnderlineOf(c.charFormat()), RtfUnderline::Double);

    const QTextBlock link = body.next();
    EXPECT_EQ(link.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The + 1 makes the character before the cursor the first letter of "old".
    c.setPosition(link.position() + int(paras[2].indexOf("old")) + 1);
    EXPECT_TRUE(c.charFormat().fontStrikeOut());

    // The picture comes from the PNG of \shppict, not the metafile of \nonshppict.
    c.setPosition(link.next().position() + 1);
    const QTextImageFormat im = c.charFormat().toImageFormat();
    ASSERT_TRUE(im.isValid());
    EXPECT_EQ(im.width(), 4);  // 60 twips
    EXPECT_EQ(im.height(), 3); // 45 twips
    EXPECT_EQ(im.intProperty(kRtfPictureKind), int(RtfPictureKind::Bitmap));
    const QImage image =
        doc.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>();
    ASSERT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(0, 0, 255));
}

TEST(RtfReader, OldEditorFile)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(ReadRtf(ReadSample("oldeditor.rtf"), &doc, &error)) << error.toStdString();
    const QStringList paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 5) << paras.join('|').toStdString();
    EXPECT_EQ(paras[0], QString::fromUtf16(u"Grüße aus Köln fett und kursiv nur fett normal"));
    EXPECT_EQ(paras[1], QString::fromUtf16(u"Mitte ščě € Euro ΩOmega Ende"));
    EXPECT_EQ(
        paras[2],
        QString::fromUtf16(
            u"rechts\u00A0bündig\u00ADtrenn\u2011bar {geschweift} \\backslash\u2028zweite Zeile"));
    EXPECT_EQ(paras[3], QString::fromUtf16(u"Bild: \uFFFC und \uFFFC Ende."));
    EXPECT_EQ(paras[4], QString::fromUtf16(u"\uFFFC"));

    // Nested groups: bold, then bold italic, then bold again, then plain.
    const QTextBlock first = doc.begin();
    QStringList styled;
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        // Trimming drops the spaces between runs, so each entry is the words plus /b and /i
        // markers.
        styled << QStringLiteral("%1%2%3")
                      .arg(it.fragment().text().trimmed())
                      .arg(f.fontWeight() >= QFont::Bold ? "/b" : "")
                      .arg(f.fontItalic() ? "/i" : "");
    }
    EXPECT_EQ(styled, QStringList({QString::fromUtf16(u"Grüße aus Köln"), "fett/b",
                                   "und kursiv/b/i", "nur fett/b", "normal"}));

    const QTextBlock second = first.next();
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat f = second.begin().fragment().charFormat();
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(second.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // The DIB, the monochrome DDB and the metafile kept as bytes.
    QList<QTextImageFormat> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    ASSERT_EQ(images.size(), 3);
    const QImage dib =
        doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    ASSERT_EQ(dib.size(), QSize(3, 2));
    EXPECT_EQ(dib.pixelColor(0, 0), QColor(0, 0, 0)); // the top row is the last one stored
    EXPECT_EQ(dib.pixelColor(2, 1), QColor(0, 255, 0));
    EXPECT_EQ(images[0].width(), 3);
    const QImage ddb =
        doc.resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    // The monochrome bitmap is 8 pixels wide, one full byte per row.
    ASSERT_EQ(ddb.size(), QSize(8, 2));
    EXPECT_EQ(ddb.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(ddb.pixelColor(0, 1), QColor(0, 0, 0));
    EXPECT_EQ(images[2].intProperty(kRtfPictureKind), int(RtfPictureKind::WindowsMetafile));
    // The metafile is not decoded; its bytes stay under kRtfPictureData, here checked by their
    // first four.
    EXPECT_EQ(images[2].property(kRtfPictureData).toByteArray().left(4),
              QByteArray("\xd7\xcd\xc6\x9a", 4));
    // 1000 twips / 15 = 66.67 pixels, not rounded.
    EXPECT_NEAR(images[2].width(), 1000 / 15.0, 1e-9);
}

TEST(RtfReader, CharactersAndCodePages)
{
    struct Case
    {
        const char* rtf;
        const char16_t* text;
    } cases[] = {
        {"caf\\'e9 \\'80\\'85", u"café €…"},
        {"\\u8364?x", u"€x"},                   // fallback skipped
        {"\\uc0\\u8364 x", u"€x"},              // no fallback
        {"\\uc2\\u937 abc", u"Ωc"},             // two fallback characters
        {"\\uc2\\u937\\'41\\'42c", u"Ωc"},      // escapes count as one
        {"{\\uc3\\u937 a}bc", u"Ωbc"},          // a group end stops skipping
        {"\\u-10179?\\u-8704?", u"\U0001F600"}, // surrogate pair
        {"\\u-4064?", u"\uF020"},               // negative values wrap
        {"\\~\\-\\_", u"\u00A0\u00AD\u2011"},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote", u"—–•‘’“”"},
        {"a\\tab b\\line c", u"a\tb\nc"},
        {"a{\\*\\foo skipped {nested}}b", u"ab"},
        {"a\\foo1 b\\bar c", u"abc"}, // unknown words vanish
        {"a{\\v hidden}b", u"ab"},
        {"a\\bin3 {}}b", u"ab"}, // \bin data is not parsed
        {"a{\\info{\\title t}}{\\stylesheet{s;}}b", u"ab"},
        {"{\\upr{ansi}{\\*\\ud{\\u937 ?}}}", u"Ω"},
        {"a\r\nb\\\r\nc", u"ab\nc"}, // raw line ends are ignored, \<newline> is \par
        {"\\u8233?a\\u65532?\\u64976?", u"\u2028a\uFFFD\uFFFD"}, // no structure characters
        {"\\'0g\\'4", u"0g4"},                                   // a broken escape is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        // \line gives U+2028, which is mapped to '\n' on both sides before comparing.
        EXPECT_EQ(readText(c.rtf).replace(QChar(0x2028), QLatin1Char('\n')),
                  QString::fromUtf16(c.text).replace(QChar(0x2028), QLatin1Char('\n')));
    }
}

TEST(RtfReader, DeclaredCodePagesAndFontCharsets)
{
    struct Case
    {
        const char* header;
        const char* body;
        const char16_t* text;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1251 ", "\\'c0\\'e1", u"Аб"},
        {"{\\rtf1\\ansi\\ansicpg1253 ", "\\'e1", u"α"},
        {"{\\rtf1\\mac ", "\\'8a", u"ä"},
        {"{\\rtf1\\pc ", "\\'84", u"ä"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}", "\\'b9\\f1\\'b9",
         u"¹ą"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 X;}}\\deff0 ", "\\'c6", u"Ж"},
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}",
         "\\f0\\'93\\'fa\\'96\\'7b", u"日本"},
        {"{\\rtf1\\ansi\\ansicpg4242 ", "\\'e9", u"é"}, // an unknown code page reads as 1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(readText(c.body, c.header), QString::fromUtf16(c.text));
    }
}

TEST(RtfReader, CharacterAttributes)
{
    // The header sets font 0, Arial, as the default and gives a colour table with an empty entry
    // 0, then red and blue.
    const QByteArray header =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    struct Case
    {
        const char* body;
        std::function<bool(const QTextCharFormat&)> check;
    } cases[] = {
        {"x",
         [](auto& f) {
             // Without \fs the size is 12 points, and the text is neither bold nor italic.
             return f.fontPointSize() == 12 && !f.fontItalic() && f.fontWeight() < QFont::DemiBold;
         }},
        {"\\fs17 x", [](auto& f) { return f.fontPointSize() == 8.5; }},
        {"\\f1 x",
         [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
        {"\\f9 x", [](auto& f) { return f.fontFamilies().toStringList() == QStringList{"Arial"}; }},
        {"\\b\\i\\strike x",
         [](auto& f) {
             return f.fontWeight() == QFont::Bold && f.fontItalic() && f.fontStrikeOut();
         }},
        {"\\b\\b0 x", [](auto& f) { return f.fontWeight() < QFont::DemiBold; }},
        {"\\ul\\ulnone x",
         [](auto& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
        {"\\ul\\ul0 x", [](auto& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
        {"\\ulwave x",
         [](auto& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
        {"\\uld x", [](auto& f) { return f.underlineStyle() == QTextCharFormat::DotLine; }},
        {"\\ulth x",
         [](auto& f) { return RtfUnderlineOf(f) == RtfUnderline::Thick && f.fontUnderline(); }},
        {"\\cf2 x", [](auto& f) { return f.foreground().color() == QColor(0, 0, 255); }},
        {"\\cf0 x", [](auto& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
        {"\\cf77 x", [](auto& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
        {"\\highlight1 x", [](auto& f) { return f.background().color() == QColor(255, 0, 0); }},
        {"\\cb2 x", [](auto& f) { return f.background().color() == QColor(0, 0, 255); }},
        {"\\chcbpat1\\highlight0 x",
         [](auto& f) { return !f.hasProperty(QTextFormat::BackgroundBrush); }},
        {"\\super x",
         [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"\\sub x",
         [](auto& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"\\b\\i\\fs40\\cf1\\plain x",
         [](auto& f) {
             // \plain resets size, style and colour to the defaults.
             return f.fontPointSize() == 12 && !f.fontItalic() &&
                    !f.hasProperty(QTextFormat::ForegroundBrush);
         }},
        {"{\\b\\fs40 y}x",
         [](auto& f) { return f.fontWeight() < QFont::DemiBold && f.fontPointSize() == 12; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(header + c.body + "}", &doc));
        QTextCursor cursor(&doc);
        // The cursor at the end sits after the final "x", so it shows that character's format.
        cursor.movePosition(QTextCursor::End);
        EXPECT_TRUE(c.check(cursor.charFormat()));
    }
}

TEST(RtfReader, ParagraphsAndTheirFormats)
{
    QTextDocument doc;
    // Twips are divided by 15: 300 → 20, 150 → 10, -150 → -10, 60 → 4, 120 → 8 and 1440 → 96. A
    // negative \sl gives an exact height, \sl360\slmult1 gives 360 / 240 = 150 percent, and \sl
    // without \slmult gives a minimum height. Each \tx takes the tab type named just before it, so
    // \tqdec gives a delimiter tab. Each \pard resets alignment to left.
    ASSERT_TRUE(ReadRtf(
        "{\\rtf1\\ansi \\qr a\\par \\pard\\qc\\li300\\ri150\\fi-150\\sb60\\sa120 b\\par"
        "\\pard\\qj\\sl-300\\slmult0\\tqr\\tx1440\\tx2880\\tqc\\tx4320\\tqdec\\tx5760 c\\par"
        "\\pard\\sl360\\slmult1 d\\par \\pard\\sl300 e}",
        &doc));
    ASSERT_EQ(doc.blockCount(), 5);
    QTextBlock b = doc.begin();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    b = b.next();
    const QTextBlockFormat f = b.blockFormat();
    EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(f.leftMargin(), 20);
    EXPECT_EQ(f.rightMargin(), 10);
    EXPECT_EQ(f.textIndent(), -10);
    EXPECT_EQ(f.topMargin(), 4);
    EXPECT_EQ(f.bottomMargin(), 8);
    b = b.next();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(b.blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(b.blockFormat().lineHeight(), 20);
    const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[1].type, QTextOption::LeftTab);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
    EXPECT_EQ(tabs[3].type, QTextOption::DelimiterTab);
    b = b.next();
    EXPECT_EQ(b.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(b.blockFormat().lineHeight(), 150);
    b = b.next();
    EXPECT_EQ(b.text(), "e");
    EXPECT_EQ(b.blockFormat().lineHeightType(), QTextBlockFormat::MinimumHeight);
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RtfReader, LastParEndsTheLastParagraph)
{
    struct Case
    {
        const char* rtf;
        QStringList paragraphs;
    } cases[] = {
        {"{\\rtf1 a}", {"a"}},
        {"{\\rtf1 a\\par}", {"a"}},
        {"{\\rtf1 a\\par b}", {"a", "b"}},
        {"{\\rtf1 a\\par\\par}", {"a", ""}},
        {"{\\rtf1 \\par}", {""}},
        {"{\\rtf1}", {""}},
        {"{\\rtf1 a\\par b", {"a", "b"}}, // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc));
        EXPECT_EQ(Paragraphs(doc), c.paragraphs);
    }
}

TEST(RtfReader, RejectsWhatIsNotRtfAndKeepsLimits)
{
    // 300 nested groups are refused while 200 are accepted, so the nesting limit lies between the
    // two.
    const QByteArray deep = "{\\rtf1 " + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "}";
    const QByteArray fine = "{\\rtf1 " + QByteArray(200, '{') + "x" + QByteArray(200, '}') + "}";
    struct Case
    {
        QByteArray rtf;
        bool ok;
    } cases[] = {
        {"", false},
        {"hello", false},
        {"{\\rt", false},
        {"{\\rtx1 a}", false},
        {"\xef\xbb\xbf{\\rtf1 a}", false},
        {"  \r\n{\\rtf1 a}", true},
        {deep, false},
        {fine, true},
        {"{\\rtf1 a}}}}trailing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.left(40).toStdString());
        QTextDocument doc;
        // The document starts with text, to show that a refused read empties it and an accepted
        // read replaces it.
        doc.setPlainText("old text");
        QString error;
        EXPECT_EQ(ReadRtf(c.rtf, &doc, &error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(doc.isEmpty());
            // RtfPlainText gives an empty string for every input that ReadRtf refuses.
            EXPECT_TRUE(RtfPlainText(c.rtf).isEmpty());
        } else {
            EXPECT_FALSE(doc.toPlainText().contains("old"));
        }
    }
    EXPECT_EQ(RtfPlainText(fine), "x");
}

TEST(RtfReader, PicturesOutsideLimitsOrUnreadableAreLeftOut)
{
    const QByteArray cases[] = {
        "{\\pict\\wbitmap0\\picw20000\\pich1\\wbmbitspixel1\\wbmwidthbytes2500 00}",
        "{\\pict\\wbitmap0\\picw4\\pich4\\wbmbitspixel1\\wbmwidthbytes2 00}", // too few bytes
        "{\\pict\\wbitmap0\\picw4\\pich1\\wbmbitspixel8 00000000}",           // unsupported depth
        "{\\pict\\pngblip 89504e47}",                                         // truncated PNG
        "{\\pict\\dibitmap0 28000000ffffff7fffffff7f01001800}",               // absurd DIB
        "{\\pict\\macpict 0000}",
        "{\\pict\\wmetafile8}", // no bytes
    };
    for (const QByteArray& pict : cases) {
        SCOPED_TRACE(pict.toStdString());
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf("{\\rtf1 a" + pict + "b}", &doc));
        EXPECT_EQ(doc.toPlainText(), "ab");
    }
}

TEST(RtfReader, ParagraphMeasuresStayWithinAPage)
{
    // Measures far beyond any page once made laying the text out take minutes.
    QTextDocument doc;
    // Every measure is clamped to one page either way, 22 × 96 = 2112 pixels. The negative space
    // before becomes 0, and the tab stop at 999999999 twips lands on the page edge.
    ASSERT_TRUE(ReadRtf("{\\rtf1 \\li-99999999\\ri99999999\\fi40000\\sb-5\\sa2147483647"
                        "\\sl-2400000000\\tx999999999 a\\tab b\\par}",
                        &doc));
    const QTextBlockFormat f = doc.begin().blockFormat();
    const qreal page = 22 * 96; // 22 inches
    EXPECT_EQ(f.leftMargin(), -page);
    EXPECT_EQ(f.rightMargin(), page);
    EXPECT_EQ(f.textIndent(), page);
    EXPECT_EQ(f.topMargin(), 0);
    EXPECT_EQ(f.bottomMargin(), page);
    EXPECT_EQ(f.lineHeight(), page);
    ASSERT_EQ(f.tabPositions().size(), 1);
    EXPECT_EQ(f.tabPositions()[0].position, page);
    // Layout with the clamped measures finishes and gives the document a positive height.
    LayoutRtfDocument(doc, 128);
    EXPECT_GT(doc.size().height(), 0);
}

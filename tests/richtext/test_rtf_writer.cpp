/*
 * Tests WriteRtf by writing documents built with QTextCursor, reading the output back with ReadRtf
 * and comparing DescribeDocument summaries of the two. roundTrip is the shared step; it fails the
 * test and prints the reader's error and the RTF text. Further tests check that output stays
 * within seven-bit bytes and that paragraph counts and empty paragraphs survive. Others check that
 * pictures keep their pixels or metafile bytes, that writing is stable on sample files, and that
 * small bitmaps also get a metafile copy.
 */
#include "richtext/rtfpicture.h"
#include "richtext/rtfwriter.h"
#include "tests/richtext/rtf_test_util.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Reads what WriteRtf made of `doc` into a new document.
void roundTrip(const QTextDocument& doc, QTextDocument& back)
{
    const QByteArray rtf = WriteRtf(doc);
    QString error;
    // The error and the RTF text are printed only when reading fails, so a bad output can be
    // inspected.
    ASSERT_TRUE(ReadRtf(rtf, &back, &error)) << error.toStdString() << "\n" << rtf.toStdString();
}

QTextCharFormat base()
{
    // All test text starts from Arial 10 pt, so only the attribute under test differs between
    // neighbouring runs.
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(10);
    return f;
}

} // namespace

TEST(RtfWriter, EveryCharacterAttributeRoundTrips)
{
    using Apply = std::function<void(QTextCharFormat&)>;
    // Not const, because one case per underline kind is appended below.
    std::vector<std::pair<const char*, Apply>> cases = {
        {"plain", [](QTextCharFormat&) {}},
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); }},
        {"strike", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }},
        {"size 7.5", [](QTextCharFormat& f) { f.setFontPointSize(7.5); }},
        {"size 72", [](QTextCharFormat& f) { f.setFontPointSize(72); }},
        {"font",
         [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Times New Roman")}); }},
        {"font non-Latin",
         [](QTextCharFormat& f) { f.setFontFamilies({QString::fromUtf16(u"ＭＳ 明朝")}); }},
        {"colour", [](QTextCharFormat& f) { f.setForeground(QColor(12, 34, 56)); }},
        {"black", [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 0)); }},
        {"background", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); }},
        {"super",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }},
        {"sub",
         [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }},
        {"all",
         [](QTextCharFormat& f) {
             f.setFontWeight(QFont::Bold);
             f.setFontItalic(true);
             f.setFontStrikeOut(true);
             // The wave underline is set through SetRtfUnderline, not through a QTextCharFormat
             // setter.
             SetRtfUnderline(f, RtfUnderline::Wave);
             f.setForeground(Qt::red);
             f.setBackground(Qt::blue);
         }},
    };
    // Iterates from Single through DoubleWave by integer value, so the kinds between them must be
    // consecutive enum values.
    for (int kind = int(RtfUnderline::Single); kind <= int(RtfUnderline::DoubleWave); ++kind)
        cases.emplace_back("underline",
                           [kind](QTextCharFormat& f) { SetRtfUnderline(f, RtfUnderline(kind)); });

    for (const auto& [name, apply] : cases) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f = base();
        apply(f);
        // The styled run sits between plain runs, so the writer must switch the attribute both on
        // and back off.
        c.insertText(QStringLiteral("before "), base());
        c.insertText(QStringLiteral("styled"), f);
        c.insertText(QStringLiteral(" after"), base());
        QTextDocument back;
        roundTrip(doc, back);
        EXPECT_EQ(DescribeDocument(back), DescribeDocument(doc));
    }
}

TEST(RtfWriter, EveryParagraphAttributeRoundTrips)
{
    using Apply = std::function<void(QTextBlockFormat&)>;
    // Each case formats only the middle paragraph. The first and third keep the default block
    // format, so a paragraph format must not leak into the paragraph after it.
    const std::vector<std::pair<const char*, Apply>> cases = {
        {"right", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); }},
        {"centre", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); }},
        {"justify", [](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); }},
        {"indents",
         [](QTextBlockFormat& f) {
             f.setLeftMargin(20);
             f.setRightMargin(10.2);
             // A negative first-line indent gives a hanging indent.
             f.setTextIndent(-8);
         }},
        {"spacing",
         [](QTextBlockFormat& f) {
             f.setTopMargin(6);
             f.setBottomMargin(13.4);
         }},
        {"proportional",
         [](QTextBlockFormat& f) { f.setLineHeight(115, QTextBlockFormat::ProportionalHeight); }},
        {"fixed", [](QTextBlockFormat& f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); }},
        {"minimum",
         [](QTextBlockFormat& f) { f.setLineHeight(18, QTextBlockFormat::MinimumHeight); }},
        {"tabs",
         [](QTextBlockFormat& f) {
             // One tab of each kind; the last is a delimiter tab that aligns on '.'.
             f.setTabPositions(
                 {QTextOption::Tab(48, QTextOption::LeftTab),
                  QTextOption::Tab(96, QTextOption::RightTab),
                  QTextOption::Tab(150, QTextOption::CenterTab),
                  QTextOption::Tab(200, QTextOption::DelimiterTab, QLatin1Char('.'))});
         }},
    };
    for (const auto& [name, apply] : cases) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("first"), base());
        QTextBlockFormat f;
        apply(f);
        // insertBlock gives f to the new, second paragraph.
        c.insertBlock(f, base());
        c.insertText(QStringLiteral("second"), base());
        c.insertBlock(QTextBlockFormat(), base());
        c.insertText(QStringLiteral("third"), base());
        QTextDocument back;
        roundTrip(doc, back);
        EXPECT_EQ(DescribeDocument(back), DescribeDocument(doc));
    }
}

TEST(RtfWriter, EveryCharacterRoundTripsInSevenBitOutput)
{
    QString text;
    // Every code unit from 0x20 up to 0x2FF, 736 characters in all.
    for (char16_t c = 0x20; c < 0x300; ++c)
        text += QChar(c);
    // Adds tab, line separator, no-break space, soft hyphen and non-breaking hyphen, typographic
    // punctuation, other scripts and a character outside the Basic Multilingual Plane. It also
    // adds the braces and backslash that RTF must escape.
    text += QString::fromUtf16(
        u"\t\u2028\u00A0\u00AD\u2011 €‘’“”–— ŠšŽžŸ Ωπ Привет 日本語 \U0001F600 ōŌ ①② {}\\");
    QTextDocument doc;
    QTextCursor(&doc).insertText(text, base());
    const QByteArray rtf = WriteRtf(doc);
    // Every byte must be below 0x80, so all characters above it must be written as escapes.
    for (const char byte : rtf)
        ASSERT_TRUE(uchar(byte) < 0x80) << "byte " << int(uchar(byte));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.endsWith("}"));
    EXPECT_TRUE(rtf.contains("\\u333o")) << "ō falls back to its base letter";
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")) << "astral characters as surrogate pairs";
    QTextDocument back;
    roundTrip(doc, back);
    // toRawText keeps characters such as U+2028 and the no-break space that toPlainText would
    // replace, so every character is compared.
    EXPECT_EQ(back.toRawText(), doc.toRawText());
}

TEST(RtfWriter, ParagraphCountsAndEmptyParagraphsSurvive)
{
    // Each list gives paragraph texts and an empty string is an empty paragraph. {"", ""} is two
    // empty paragraphs, while {""} is a document holding a single empty one.
    const QList<QStringList> cases = {
        {""}, {"a"}, {"a", ""}, {"", "a"}, {"a", "", "", "b"}, {"", ""},
    };
    for (const QStringList& paragraphs : cases) {
        SCOPED_TRACE(paragraphs.join('|').toStdString());
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat big = base();
        big.setFontPointSize(20);
        for (int i = 0; i < paragraphs.size(); ++i) {
            // A new document already has its first paragraph, so only later ones need insertBlock.
            if (i > 0)
                c.insertBlock(QTextBlockFormat(), big);
            // The paragraph mark gets 20 pt while the text gets 10 pt. An empty paragraph
            // therefore carries only the mark's size, which the loop below checks.
            c.setBlockCharFormat(big);
            c.insertText(paragraphs[i], base());
        }
        QTextDocument back;
        roundTrip(doc, back);
        EXPECT_EQ(Paragraphs(back), paragraphs);
        // An empty paragraph keeps the size of its mark, so it keeps its height.
        for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
            if (b.text().isEmpty()) {
                EXPECT_EQ(b.charFormat().fontPointSize(), 20);
            }
        }
    }
}

TEST(RtfWriter, PicturesRoundTrip)
{
    // A 5 by 4 image with one half-transparent pixel, so the final pixel comparison fails unless
    // alpha survives.
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    image.setPixelColor(4, 3, QColor(10, 20, 30, 128));
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl("pic"), image);
    QTextCursor c(&doc);
    c.insertText("x", base());
    QTextImageFormat f;
    f.setName("pic");
    // The display size of 10 by 8 differs from the 5 by 4 pixels, so the size must be written
    // apart from the image data.
    f.setWidth(10);
    f.setHeight(8);
    c.insertImage(f);
    QTextImageFormat meta;
    meta.setName("meta");
    meta.setWidth(30);
    meta.setHeight(15);
    // This metafile picture has no document resource; its kind and raw bytes travel only as format
    // properties.
    meta.setProperty(kRtfPictureKind, int(RtfPictureKind::EnhancedMetafile));
    meta.setProperty(kRtfPictureData, QByteArray("\x01\x00\x00\x00 emf bytes", 14));
    c.insertImage(meta);
    c.insertText("y", base());

    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    EXPECT_TRUE(rtf.contains("\\emfblip"));
    QTextDocument back;
    roundTrip(doc, back);
    EXPECT_EQ(DescribeDocument(back), DescribeDocument(doc));
    QTextCursor bc(&back);
    // The document is x, the PNG picture, the metafile, then y. charFormat gives the format of the
    // character before the cursor, so position 2 reads the PNG picture and 3 the metafile.
    bc.setPosition(2);
    const QTextImageFormat bf = bc.charFormat().toImageFormat();
    EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl(bf.name()))
                  .value<QImage>()
                  .convertToFormat(QImage::Format_ARGB32),
              image);
    bc.setPosition(3);
    EXPECT_EQ(bc.charFormat().property(kRtfPictureData).toByteArray(),
              QByteArray("\x01\x00\x00\x00 emf bytes", 14));
}

TEST(RtfWriter, SamplesRoundTrip)
{
    // Each sample is read, written and read again.
    for (const char* name : {"wordprocessor.rtf", "oldeditor.rtf"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(ReadSample(name), &doc));
        QTextDocument back;
        roundTrip(doc, back);
        EXPECT_EQ(DescribeDocument(back), DescribeDocument(doc));
        // Writing what was read back gives the same bytes: the writer is stable.
        EXPECT_EQ(WriteRtf(back), WriteRtf(doc));
    }
}

TEST(RtfWriter, OldReadersGetSmallBitmapsAsMetafiles)
{
    QImage image(6, 3, QImage::Format_ARGB32);
    // Each pixel's colour comes from its coordinates; for example, (2,1) is (80,100,200).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            image.setPixelColor(x, y, QColor(x * 40, y * 100, 200));
    // One fully transparent pixel, which the decoded DIB is expected to return as white.
    image.setPixelColor(5, 2, Qt::transparent);

    // The metafile's STRETCHDIB record carries a DIB of the same pixels.
    const QByteArray wmf = RtfDibMetafile(image);
    ASSERT_GE(wmf.size(), 18);
    // The 32-bit value at offset 6 counts 16-bit words, so doubled it must equal the byte size.
    EXPECT_EQ(qFromLittleEndian<quint32>(wmf.constData() + 6) * 2, quint32(wmf.size()));
    QByteArray dib;
    // Walks the records after the 18-byte header. Each record starts with a 32-bit size in 16-bit
    // words, then a 16-bit function code.
    for (qsizetype at = 18; at + 6 <= wmf.size();) {
        const quint32 words = qFromLittleEndian<quint32>(wmf.constData() + at);
        const quint16 function = qFromLittleEndian<quint16>(wmf.constData() + at + 4);
        // For the record with function 0x0F43, the DIB starts 28 bytes into the record and runs to
        // the record's end.
        if (function == 0x0F43)
            dib = wmf.mid(at + 28, qsizetype(words) * 2 - 28);
        // A zero function or a size below 3 words ends the walk, which also stops a zero size from
        // repeating the same record forever.
        if (function == 0 || words < 3)
            break;
        at += qsizetype(words) * 2;
    }
    RtfPictureData data;
    data.kind = RtfPictureData::Dib;
    data.data = dib;
    // The extracted DIB is decoded as if read from RTF, under the usual pixel limit.
    const RtfPicture decoded = DecodeRtfPicture(data, kRtfMaxPicturePixels);
    ASSERT_TRUE(decoded.valid);
    QImage expected = image.convertToFormat(QImage::Format_RGB32);
    // White replaces the transparent pixel, and RGB32 drops alpha everywhere else.
    expected.setPixelColor(5, 2, Qt::white);
    EXPECT_EQ(decoded.image.convertToFormat(QImage::Format_RGB32), expected);

    // In a document: PNG for new readers, the metafile for old ones, large bitmaps PNG only.
    for (int side : {6, 600}) {
        SCOPED_TRACE(side);
        QTextDocument doc;
        doc.addResource(QTextDocument::ImageResource, QUrl("pic"), image.scaled(side, side));
        QTextImageFormat f;
        f.setName("pic");
        QTextCursor(&doc).insertImage(f);
        const QByteArray rtf = WriteRtf(doc);
        EXPECT_TRUE(rtf.contains("\\pngblip"));
        EXPECT_EQ(rtf.contains("{\\*\\shppict{\\pict\\pngblip"), side == 6);
        EXPECT_EQ(rtf.contains("}{\\nonshppict{\\pict\\wmetafile8"), side == 6);
        QTextDocument back;
        ASSERT_TRUE(ReadRtf(rtf, &back));
        // Whichever forms were written, the picture reads back as a single object replacement
        // character.
        EXPECT_EQ(back.toRawText(), QString(QChar(0xFFFC)));
    }
}

// Metafiles: the drawing of a Windows metafile and of an enhanced metafile checked at the
// places of their shapes, the bytes kept for storing, and metafile pictures in rich text.
#include "pictures/metafile.h"
#include "pictures/wmfplayer.h"
#include "richtext/rtfpicture.h"
#include "richtext/rtfreader.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace orv;

namespace {

QByteArray fileBytes(const QString& name)
{
    QFile f(test::DataPath(QStringLiteral("images/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour at a point of a drawing made for a 200 x 100 frame and drawn `scale` times as
// large.
QRgb at(const QImage& image, int x, int y, int scale)
{
    return image.pixel(x * scale, y * scale) | 0xFF000000;
}

// The shapes of the test metafiles, in the 200 x 100 frame: a red rectangle with a thick black
// frame from (10,10) to (60,90), a blue ellipse in (80,10)-(140,90), a green triangle with its
// tip at (170,10) and "Ab" in bold black at (20,30).
void expectShapes(const QImage& image, int scale, bool withText)
{
    EXPECT_EQ(at(image, 35, 60, scale), qRgb(255, 0, 0));
    EXPECT_EQ(at(image, 10, 50, scale), qRgb(0, 0, 0));       // the rectangle's frame
    EXPECT_EQ(at(image, 110, 50, scale), qRgb(0, 0, 255));    // ellipse centre
    EXPECT_EQ(at(image, 83, 12, scale), qRgb(255, 255, 255)); // outside the ellipse's curve
    EXPECT_EQ(at(image, 70, 50, scale), qRgb(255, 255, 255));
    if (!withText)
        return;
    EXPECT_EQ(at(image, 170, 75, scale), qRgb(0, 160, 0));     // the triangle
    EXPECT_EQ(at(image, 160, 20, scale), qRgb(255, 255, 255)); // beside its tip
    int dark = 0;
    for (int y = 30 * scale; y < 52 * scale; ++y)
        for (int x = 20 * scale; x < 45 * scale; ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    EXPECT_GT(dark, 20 * scale * scale) << "the text is missing";
}

// The records of a Windows metafile (after the placeable header, if any) without the ones
// whose function is in `drop`.
QByteArray withoutRecords(const QByteArray& wmf, std::initializer_list<quint16> drop)
{
    const qsizetype start = wmf.startsWith("\xD7\xCD\xC6\x9A") ? 22 : 0;
    QByteArray out = wmf.mid(start, 18);
    for (qsizetype at = start + 18; at + 6 <= wmf.size();) {
        const auto* r = reinterpret_cast<const uchar*>(wmf.constData() + at);
        const qsizetype bytes = qsizetype(qFromLittleEndian<quint32>(r)) * 2;
        if (bytes < 6)
            break;
        if (std::find(drop.begin(), drop.end(), qFromLittleEndian<quint16>(r + 4)) == drop.end())
            out += wmf.mid(at, bytes);
        at += bytes;
    }
    return out;
}

// How many pixels of two drawings of the same size differ by more than a little.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) >
                 96;
        }
    return n;
}

int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 80;
    return n;
}

} // namespace

// Files written by other programs, read at their own size and shape (see the README beside
// them). Sizes at 96 pixels an inch: LibreOffice's flower is 74.78 x 35.09 mm.
TEST(Metafile, FilesOfOtherProgramsKeepTheirSizeAndShape)
{
    const struct
    {
        const char* file;
        QSize size;
    } cases[] = {
        {"libreoffice-flower.wmf", {283, 133}},
        {"libreoffice-flower.emf", {283, 133}},
        {"libreoffice-tall.wmf", {87, 237}},
        {"gnuplot-sine.emf", {399, 299}},
        // The description where the optional header fields would be.
        {"gnuplot-sine-description88.emf", {399, 299}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString error;
        const auto m = TMetafile::FromBytes(fileBytes(QString::fromLatin1(c.file)), &error);
        ASSERT_TRUE(m) << error.toStdString();
        EXPECT_EQ(m->size(), c.size);
    }
    // Moving the description changes nothing drawn.
    const QImage plain =
        TMetafile::FromBytes(fileBytes(QStringLiteral("gnuplot-sine.emf")), nullptr)
            ->render(QSize(399, 299), Qt::white);
    const QImage moved =
        TMetafile::FromBytes(fileBytes(QStringLiteral("gnuplot-sine-description88.emf")), nullptr)
            ->render(QSize(399, 299), Qt::white);
    EXPECT_EQ(differingPixels(plain, moved), 0);
}

TEST(Metafile, DescriptionInsideTheOptionalHeaderFieldsIsNoDamage)
{
    // A header long enough for the pixel-format fields whose description starts inside them:
    // bytes 88-99 are text then. A pixel format that truly lies outside the header is damage.
    const QByteArray moved = fileBytes(QStringLiteral("gnuplot-sine-description88.emf"));
    ASSERT_GE(qFromLittleEndian<quint32>(moved.constData() + 4), 100u);
    EXPECT_TRUE(CheckEmf(moved, nullptr));
    QByteArray badFormat = fileBytes(QStringLiteral("gnuplot-sine.emf"));
    qToLittleEndian<quint32>(40, badFormat.data() + 88);  // 40 bytes
    qToLittleEndian<quint32>(400, badFormat.data() + 92); // beyond the 100-byte header
    QString error;
    EXPECT_FALSE(CheckEmf(badFormat, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A Windows metafile without the placeable header is as large as its window says, in the
// shape of its window, and draws as the placeable one does; without a window, what it draws
// gives the frame.
TEST(Metafile, MetafileWithoutPlaceableHeaderTakesItsSizeFromItsRecords)
{
    for (const char* name : {"libreoffice-flower.wmf", "libreoffice-tall.wmf"}) {
        SCOPED_TRACE(name);
        const QByteArray placeable = fileBytes(QString::fromLatin1(name));
        const auto withHeader = TMetafile::FromBytes(placeable, nullptr);
        ASSERT_TRUE(withHeader);
        const auto bare = TMetafile::FromBytes(placeable.mid(22), nullptr);
        ASSERT_TRUE(bare);
        // LibreOffice's window counts hundredths of a millimetre: of unknown size without the
        // header, the drawing keeps the window's shape at most 1024 pixels long.
        const QSize want = withHeader->size().scaled(1024, 1024, Qt::KeepAspectRatio);
        EXPECT_LE(std::abs(bare->size().width() - want.width()), 1);
        EXPECT_LE(std::abs(bare->size().height() - want.height()), 1);
        // Stored again, the header it was given keeps that size.
        const auto stored = TMetafile::FromBytes(bare->bytes(), nullptr);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->size(), bare->size());
        const QSize at = withHeader->size();
        EXPECT_LE(differingPixels(withHeader->render(at, Qt::white), bare->render(at, Qt::white)),
                  at.width() * at.height() / 100);
    }
    // Without SetWindowOrg and SetWindowExt (the units taken as pixels): the shapes reach
    // from (0,10) (the line along the bottom starts at the left edge) to (199,99), and that
    // is the frame.
    const QByteArray noWindow =
        withoutRecords(fileBytes(QStringLiteral("shapes.wmf")), {0x020B, 0x020C});
    const auto m = TMetafile::FromBytes(noWindow, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size(), QSize(199, 89));
    const QImage image = m->render(m->size(), Qt::white);
    EXPECT_EQ(image.pixel(35, 50) | 0xFF000000, qRgb(255, 0, 0));  // the rectangle
    EXPECT_EQ(image.pixel(110, 40) | 0xFF000000, qRgb(0, 0, 255)); // the ellipse
    EXPECT_EQ(image.pixel(70, 40) | 0xFF000000, qRgb(255, 255, 255));
}

// Clip art whose shapes have black outlines drawn with pens (compared by eye with libwmf's
// wmf2gd): a yellow rectangle with a 3-pixel frame, a blue circle with a 1-pixel outline and a
// red triangle with a 2-pixel one. Drawn smaller than its size, a pen keeps at least one pixel,
// as on the systems the clip art comes from.
TEST(Metafile, OutlinesOfClipArtShowAtAnySize)
{
    const auto m =
        TMetafile::FromBytes(fileBytes(QStringLiteral("inkscape-outlined.wmf")), nullptr);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->size(), QSize(300, 150));
    for (double scale : {1.0, 0.5, 0.3}) {
        SCOPED_TRACE(scale);
        const QSize size(int(300 * scale), int(150 * scale));
        const QImage image = m->render(size, Qt::white);
        auto band = [&](int x1, int y1, int x2, int y2) { // in the drawing's own pixels
            return QRect(QPoint(int(x1 * scale), int(y1 * scale)),
                         QPoint(int(std::ceil(x2 * scale)), int(std::ceil(y2 * scale))));
        };
        EXPECT_GT(darkPixels(image, band(8, 60, 12, 80)), 0) << "rectangle frame";
        EXPECT_GT(darkPixels(image, band(113, 60, 117, 70)), 0) << "circle, left";
        EXPECT_GT(darkPixels(image, band(155, 18, 165, 22)), 0) << "circle, top";
        EXPECT_GT(darkPixels(image, band(230, 133, 270, 137)), 0) << "triangle base";
        EXPECT_EQ(darkPixels(image, band(130, 50, 190, 80)), 0) << "inside the circle";
    }
    const QImage full = m->render(QSize(300, 150), Qt::white);
    EXPECT_EQ(full.pixel(50, 70) | 0xFF000000, qRgb(0xff, 0xcc, 0x33));
    EXPECT_EQ(full.pixel(160, 65) | 0xFF000000, qRgb(0x33, 0x99, 0xff));
}

// The converter of enhanced metafiles shuts fontconfig down after drawing text; the program's
// stand-in takes that call, so a process that has Qt's fonts loaded goes on using them.
TEST(Metafile, TextInEnhancedMetafilesLeavesFontconfigToTheProgram)
{
    EXPECT_TRUE(FontconfigShutdownDisabled());
    // Text given as glyph indices makes the converter look fonts up with fontconfig.
    const QByteArray emf = fileBytes(QStringLiteral("gnuplot-sine-glyphindex.emf"));
    ASSERT_FALSE(emf.isEmpty());
    ASSERT_FALSE(QFontDatabase::families().isEmpty());
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        QString error;
        ASSERT_FALSE(EmfToSvg(emf, &error).isEmpty()) << error.toStdString();
        // Qt looks fonts up again between the conversions.
        QImage text(120, 30, QImage::Format_RGB32);
        text.fill(Qt::white);
        QPainter p(&text);
        const QStringList families = QFontDatabase::families();
        QFont font(families[i % families.size()]);
        font.setPixelSize(10 + i % 13);
        p.setFont(font);
        p.drawText(QPointF(2, 20), QStringLiteral("Sine %1 \u03A9\u6F22\u0416").arg(i));
        p.end();
        ASSERT_GT(darkPixels(text, text.rect()), 0);
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

// An SVG drawing is drawn as vector graphics, and stored as an enhanced metafile that other
// readers show as a bitmap of it.
TEST(Metafile, SvgDrawingsStayVectorAndAreStoredAsEnhancedMetafiles)
{
    const QByteArray svg = fileBytes(QStringLiteral("flower.svg"));
    QString error;
    const auto m = TMetafile::FromSvg(svg, &error);
    ASSERT_TRUE(m) << error.toStdString();
    EXPECT_EQ(m->kind(), TMetafile::Kind::Emf);
    EXPECT_EQ(m->size(), QSize(300, 150));
    ASSERT_TRUE(IsEmf(m->bytes()));
    EXPECT_TRUE(CheckEmf(m->bytes(), nullptr));
    EXPECT_EQ(EmfSvgComment(m->bytes()), svg);

    // Drawn eight times as large, the rectangle's frame (4 units wide at x = 8..12) is a sharp
    // edge of 32 pixels, not a smeared bitmap.
    const auto again = TMetafile::FromBytes(m->bytes(), nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), QSize(300, 150));
    const QImage big = again->render(QSize(2400, 1200), Qt::white);
    EXPECT_EQ(big.pixel(8 * 8 + 2, 600) | 0xFF000000, qRgb(0, 0, 0));
    EXPECT_EQ(big.pixel(12 * 8 + 2, 600) | 0xFF000000, qRgb(0xff, 0xd0, 0x40));
    EXPECT_EQ(big.pixel(7 * 8 + 6, 600) | 0xFF000000, qRgb(255, 255, 255));

    // What a reader of enhanced metafiles alone sees: the converter draws the bitmap record,
    // which shows the drawing.
    const QByteArray seen = EmfToSvg(m->bytes(), &error);
    ASSERT_FALSE(seen.isEmpty()) << error.toStdString();
    EXPECT_TRUE(seen.contains("<image")) << seen.left(400).toStdString();
    QSvgRenderer other(seen);
    ASSERT_TRUE(other.isValid());
    QImage shown(300, 150, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter p(&shown);
        other.render(&p, QRectF(0, 0, 300, 150));
    }
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b)) <
               24;
    };
    for (const auto& [point, colour] : {std::pair{QPoint(30, 110), qRgb(0xff, 0xd0, 0x40)},
                                        std::pair{QPoint(200, 75), qRgb(0x40, 0xa0, 0xff)},
                                        std::pair{QPoint(70, 100), qRgb(0xff, 0x40, 0x40)},
                                        std::pair{QPoint(10, 60), qRgb(0, 0, 0)},
                                        std::pair{QPoint(280, 20), qRgb(255, 255, 255)}})
        EXPECT_TRUE(near(shown.pixel(point), colour))
            << point.x() << "," << point.y() << ": " << std::hex << shown.pixel(point);

    for (const QByteArray& bad : {QByteArray("<svg"), QByteArray("not a drawing")}) {
        error.clear();
        EXPECT_FALSE(TMetafile::FromSvg(bad, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Metafile, WindowsMetafileDrawsItsShapesAtAnySize)
{
    const auto m = TMetafile::FromBytes(fileBytes(QStringLiteral("shapes.wmf")), nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind(), TMetafile::Kind::Wmf);
    EXPECT_EQ(m->size(), QSize(200, 100)); // 200 x 100 units at 96 a inch
    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        expectShapes(m->render(QSize(200, 100) * scale, Qt::white), scale, true);
    }
    // Drawn into a part of a larger picture, under the painter's own transform.
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.translate(50, 50);
        p.scale(2, 2);
        m->draw(p, QRectF(0, 0, 200, 100));
    }
    EXPECT_EQ(image.pixel(50 + 70, 50 + 120) | 0xFF000000, qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 20) | 0xFF000000, qRgb(255, 255, 255));
}

TEST(Metafile, MetafileWithoutPlaceableHeaderIsStoredWithOne)
{
    const QByteArray records = fileBytes(QStringLiteral("shapes-nonplaceable.wmf"));
    const auto m = TMetafile::FromBytes(records, nullptr);
    ASSERT_TRUE(m);
    // 22 header bytes, then the original records unchanged.
    ASSERT_EQ(m->bytes().size(), records.size() + 22);
    EXPECT_EQ(m->bytes().mid(22), records);
    TWmfInfo info;
    ASSERT_TRUE(ParseWmf(m->bytes(), &info, nullptr));
    EXPECT_TRUE(info.placeable);
    EXPECT_EQ(WmfNaturalSize(info), QSize(200, 100)); // what the header stores
    EXPECT_EQ(m->size(), QSize(200, 100));            // its window, taken as pixels
    expectShapes(m->render(QSize(200, 100), Qt::white), 1, true);
    // A placeable metafile is kept exactly.
    const QByteArray placeable = fileBytes(QStringLiteral("shapes.wmf"));
    EXPECT_EQ(TMetafile::FromBytes(placeable, nullptr)->bytes(), placeable);
}

TEST(Metafile, EnhancedMetafileDrawsItsShapes)
{
    const QByteArray bytes = fileBytes(QStringLiteral("shapes.emf"));
    QString error;
    const auto m = TMetafile::FromBytes(bytes, &error);
    ASSERT_TRUE(m) << error.toStdString();
    EXPECT_EQ(m->kind(), TMetafile::Kind::Emf);
    EXPECT_EQ(m->bytes(), bytes);
    EXPECT_EQ(m->size(), QSize(200, 100));
    const QImage image = m->render(QSize(200, 100), Qt::white);
    EXPECT_EQ(at(image, 35, 50, 1), qRgb(255, 0, 0));
    EXPECT_EQ(at(image, 110, 50, 1), qRgb(0, 0, 255));
    EXPECT_EQ(at(image, 70, 50, 1), qRgb(255, 255, 255));
    EXPECT_EQ(at(image, 170, 50, 1), qRgb(255, 255, 255));
}

TEST(Metafile, DamagedMetafilesAreRefused)
{
    const QByteArray emf = fileBytes(QStringLiteral("shapes.emf"));
    QByteArray badRecord = emf;
    const int firstRecord = uchar(emf[4]) | uchar(emf[5]) << 8; // after the header
    badRecord[firstRecord + 5] = char(0xF0);                    // claims more bytes than there are
    QByteArray wmf = fileBytes(QStringLiteral("shapes.wmf"));
    QByteArray badVersion = wmf;
    badVersion[22 + 4] = 0x07;
    for (const QByteArray& bytes : {badRecord, emf.left(200), badVersion, wmf.left(30)}) {
        QString error;
        EXPECT_FALSE(TMetafile::FromBytes(bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Records cut off in the middle end the drawing there, without harm.
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter p(&image);
    EXPECT_TRUE(PlayWmf(p, wmf.left(wmf.size() - 40), QRectF(0, 0, 100, 50)));
}

TEST(Metafile, NotesShowTheDrawingOfTheirMetafiles)
{
    const QByteArray wmf = fileBytes(QStringLiteral("shapes-nonplaceable.wmf"));
    const QByteArray emf = fileBytes(QStringLiteral("shapes.emf"));
    // A picture box of 200 x 100 pixels (3000 x 1500 twips).
    for (const auto& [group, bytes] :
         {std::pair{QByteArray("\\wmetafile8\\picw5292\\pich2646"), wmf},
          std::pair{QByteArray("\\emfblip\\picw5292\\pich2646"), emf}}) {
        SCOPED_TRACE(group.toStdString());
        const QByteArray rtf =
            "{\\rtf1 {\\pict" + group + "\\picwgoal3000\\pichgoal1500 " + bytes.toHex() + "}}";
        QTextDocument doc;
        ASSERT_TRUE(ReadRtf(rtf, &doc));
        QTextCursor c(&doc);
        c.setPosition(1);
        const QImage image =
            doc.resource(QTextDocument::ImageResource, QUrl(c.charFormat().toImageFormat().name()))
                .value<QImage>();
        ASSERT_EQ(image.size(), QSize(200, 100));
        EXPECT_EQ(image.pixel(35, 50), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(110, 50), qRgb(0, 0, 255));
        EXPECT_EQ(qAlpha(image.pixel(70, 50)), 0); // the page shows between the shapes
    }
}

TEST(Metafile, NotesDrawMetafilesInBoxesBeyondThePictureLimitsSmaller)
{
    const QByteArray emf = fileBytes(QStringLiteral("shapes.emf"));
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(
        "{\\rtf1 {\\pict\\emfblip\\picwgoal450000\\pichgoal225000 " + emf.toHex() + "}}", &doc));
    QTextCursor c(&doc);
    c.setPosition(1);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    EXPECT_EQ(f.width(), 30000); // the box keeps its size; its drawing is smaller, same shape
    EXPECT_LE(image.width(), kRtfMaxPictureSide);
    EXPECT_LE(qint64(image.width()) * image.height(), kRtfMaxPicturePixels);
    EXPECT_GT(qint64(image.width()) * image.height(), kRtfMaxPicturePixels * 9 / 10);
    EXPECT_NEAR(image.width(), 2 * image.height(), 2);
    EXPECT_EQ(image.pixel(image.width() * 35 / 200, image.height() / 2), qRgb(255, 0, 0));
}

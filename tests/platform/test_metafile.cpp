// Metafiles: the drawing of a Windows metafile and of an enhanced metafile checked at the
// places of their shapes, the bytes kept for storing, and metafile pictures in rich text.
#include "platform/metafile.h"
#include "platform/rtfreader.h"
#include "platform/wmfplayer.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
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

} // namespace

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
    EXPECT_EQ(info.unitsPerInch, 2540);
    EXPECT_EQ(m->size(), QSize(200, 100)); // its window, taken as pixels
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
    InstallRtfMetafileRenderer();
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
    SetRtfMetafileRenderer({});
}

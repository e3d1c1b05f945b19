// Image files: kinds by name, every decoder against reference pixels, and damaged files.
#include "pictures/imageread.h"
#include "pictures/picturefile.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Resolves a name under the test data's images folder, so every case below reads from the same
// directory.
QString imagePath(const QString& name)
{
    return test::DataPath(QStringLiteral("images/") + name);
}

QByteArray fileBytes(const QString& name)
{
    QFile f(imagePath(name));
    // A missing or unreadable file gives an empty array rather than an error, so a lost fixture
    // shows up later as a failed load or a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int maxDifference(const QImage& a, const QImage& b)
{
    // The -1 result is what the EXPECT_GE at the bitmap test catches, which then prints the
    // decoded size.
    if (a.size() != b.size())
        return -1;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Only red, green and blue are compared; alpha is ignored, so a transparent pixel
            // matches an opaque one of the same colour.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

// The kind comes from the name alone, case-insensitively: "photo.tga.bmp" gives BMP,
// "dir.jpg/file" gives unknown because the dot is in a directory, "file." has an empty suffix, and
// a bare "PCX" with no dot is still PCX.
TEST(ImageFileKind, TakesTheTextAfterTheLastDot)
{
    const struct
    {
        const char* name;
        TImageFileKind kind;
    } cases[] = {
        {"photo.tga.bmp", ifkBMP}, {"PCX", ifkPCX},
        {"a.jpeg", ifkUnknown},    {"/home/u/x.JiF", ifkJIF},
        {"scan.Pcx", ifkPCX},      {"dir.jpg/file", ifkUnknown},
        {"file.", ifkUnknown},     {"a.b.c.tga", ifkTGA},
        {"anim.gif", ifkGIF},      {"x.dib", ifkDIB},
        {"x.rle", ifkRLE},         {"x.JPG", ifkJPG},
        {"x.wmf", ifkWMF},         {"x.\u0131co", ifkUnknown},
        {"clip.EMF", ifkEMF},      {"a.ico", ifkICO},
        {"shot.png", ifkPNG},      {"logo.Svg", ifkSVG},
        {"x.svgz", ifkUnknown},
    };
    // SCOPED_TRACE puts the name in any failure message, so a failure shows which of the nineteen
    // cases failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageFileKind(QString::fromUtf8(c.name)), c.kind);
    }
    // The name function returns the enumerator's own spelling as text, including for ifkUnknown.
    EXPECT_EQ(ImageFileKindName(ifkTGA), "ifkTGA");
    EXPECT_EQ(ImageFileKindName(ifkUnknown), "ifkUnknown");
    EXPECT_EQ(ImageFileKindName(ifkSVG), "ifkSVG");
}

// Every variant of every format against the pixels it was written from.
TEST(PictureFile, EveryBitmapVariantGivesItsPixels)
{
    // Several files share one reference: pattern.dib and pattern.rle are both checked against
    // pattern, and photo.jpg and photo.jif against photo.
    const struct
    {
        const char* file;
        const char* reference;
        TImageFileKind kind;
        int tolerance; // JPEG is lossy
    } cases[] = {
        {"bmp1.bmp", "bmp1", ifkBMP, 0},
        {"bmp4.bmp", "bmp4", ifkBMP, 0},
        {"bmp8.bmp", "bmp8", ifkBMP, 0},
        {"bmp16.bmp", "bmp16", ifkBMP, 0},
        {"bmp24.bmp", "bmp24", ifkBMP, 0},
        {"bmp32.bmp", "bmp32", ifkBMP, 0},
        {"bmp24-topdown.bmp", "bmp24-topdown", ifkBMP, 0},
        {"bmp8-os2.bmp", "bmp8-os2", ifkBMP, 0},
        {"bmp-rle8.bmp", "bmp-rle8", ifkBMP, 0},
        {"bmp-rle4.bmp", "bmp-rle4", ifkBMP, 0},
        {"pattern.dib", "pattern", ifkDIB, 0},
        {"pattern.rle", "pattern", ifkRLE, 0},
        {"icon.ico", "icon", ifkICO, 0},
        {"gif.gif", "gif", ifkGIF, 0},
        {"gif-interlaced.gif", "gif-interlaced", ifkGIF, 0},
        {"gif-transparent.gif", "gif-transparent", ifkGIF, 0},
        {"tga24.tga", "tga24", ifkTGA, 0},
        {"tga24-rle.tga", "tga24-rle", ifkTGA, 0},
        {"tga32-topdown-alpha.tga", "tga32-topdown-alpha", ifkTGA, 0},
        {"tga8-colormapped.tga", "tga8-colormapped", ifkTGA, 0},
        {"tga8-grey.tga", "tga8-grey", ifkTGA, 0},
        {"tga8-grey-rle.tga", "tga8-grey-rle", ifkTGA, 0},
        {"pcx1.pcx", "pcx1", ifkPCX, 0},
        {"pcx4-planes.pcx", "pcx4-planes", ifkPCX, 0},
        {"pcx4-packed.pcx", "pcx4-packed", ifkPCX, 0},
        {"pcx8.pcx", "pcx8", ifkPCX, 0},
        {"pcx8-grey.pcx", "pcx8-grey", ifkPCX, 0},
        {"pcx24.pcx", "pcx24", ifkPCX, 0},
        {"photo.jpg", "photo", ifkJPG, 24},
        {"photo.jif", "photo", ifkJIF, 24},
        {"photo-progressive.jpg", "photo-progressive", ifkJPG, 24},
        {"photo-grey.jpg", "photo-grey", ifkJPG, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TPictureFile picture;
        QString error;
        // ASSERT ends the whole test at the first file that fails to load, and prints the loader's
        // message.
        ASSERT_TRUE(LoadPictureFile(imagePath(QString::fromLatin1(c.file)), &picture, &error))
            << error.toStdString();
        EXPECT_EQ(picture.kind, c.kind);
        EXPECT_FALSE(picture.isMetafile());
        // Each reference is the name plus ".ref.png", decoded by Qt itself and not by the reader
        // under test.
        const QImage reference(imagePath(QString::fromLatin1(c.reference) + ".ref.png"));
        ASSERT_FALSE(reference.isNull());
        const int diff = maxDifference(picture.bitmap, reference);
        EXPECT_GE(diff, 0) << "size " << picture.bitmap.width() << "x" << picture.bitmap.height();
        EXPECT_LE(diff, c.tolerance);
        // The stored form is a BMP file showing the same pixels.
        ASSERT_TRUE(picture.bmpBytes.startsWith("BM"));
        // This check has tolerance 0 even for JPEG, because the stored BMP is compared with the
        // decoded bitmap, not with the reference.
        EXPECT_EQ(maxDifference(ReadQtImage(picture.bmpBytes, "bmp", nullptr), picture.bitmap), 0);
    }
}

// Files that are already in BMP form (including the .dib and RLE variants) keep their bytes
// exactly and are not encoded again.
TEST(PictureFile, BmpFilesKeepTheirOwnBytes)
{
    for (const char* name : {"bmp-rle4.bmp", "pattern.dib", "bmp1.bmp"}) {
        SCOPED_TRACE(name);
        TPictureFile picture;
        ASSERT_TRUE(LoadPictureFile(imagePath(QString::fromLatin1(name)), &picture, nullptr));
        EXPECT_EQ(picture.bmpBytes, fileBytes(QString::fromLatin1(name)));
    }
}

TEST(PictureFile, DamagedAndRefusedFilesGiveAMessage)
{
    const QByteArray bmp = fileBytes(QStringLiteral("bmp24.bmp"));
    const QByteArray pcx = fileBytes(QStringLiteral("pcx8.pcx"));
    const QByteArray tga = fileBytes(QStringLiteral("tga24.tga"));
    QByteArray hugePcx = pcx;
    // Bytes 8 to 11 are overwritten in pairs, little-endian.
    hugePcx[8] = char(0x30); // xmax 30000: far beyond the side limit
    hugePcx[9] = char(0x75);
    hugePcx[10] = char(0x30);
    hugePcx[11] = char(0x75);
    QByteArray hugeTga = tga;
    hugeTga[12] = char(0x22); // width 20002
    hugeTga[13] = char(0x4E);
    QByteArray pcxBadLine = pcx;
    pcxBadLine[66] = char(1); // one byte a line for 7 pixels of 8 bits
    // A second header record, whose description lies outside it.
    const QByteArray emf = fileBytes(QStringLiteral("shapes.emf"));
    // The little-endian word at offset 4 is the header record's length, so the slice taken next is
    // exactly the first header.
    const quint32 emfHeader = qFromLittleEndian<quint32>(emf.constData() + 4);
    QByteArray secondHeader = emf.left(emfHeader);
    qToLittleEndian<quint32>(4096, secondHeader.data() + 64);
    QByteArray twoHeaders = emf;
    // The copy is inserted right after the first header, so it becomes the second record.
    twoHeaders.insert(emfHeader, secondHeader);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.bmp", QByteArray()},
        {"short.bmp", bmp.left(30)},
        {"noise.gif", QByteArray(64, 'x')},
        {"noise.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12)},
        {"short.pcx", pcx.left(140)},
        {"huge.pcx", hugePcx},
        {"badline.pcx", pcxBadLine},
        {"huge.tga", hugeTga},
        {"noise.tga", QByteArray(10, '\x7f')},
        // 35 bytes claiming a run-length picture of 1280 x 1280 pixels.
        {"claims.tga", QByteArray::fromHex("00000a0000000001030000000005000518008280270000828000"
                                           "80004e0080000308 00")},
        {"noise.ico", QByteArray(40, '\x01')},
        {"noise.wmf", QByteArray(40, '\x02')},
        {"short.emf", emf.left(120)},
        {"twoheaders.emf", twoHeaders},
        {"a.jpeg", fileBytes(QStringLiteral("photo.jpg"))},
        {"noextension", bmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPictureFile picture;
        QString error;
        // The name given here decides which decoder runs, just as a file's path does for
        // LoadPictureFile.
        EXPECT_FALSE(LoadPictureBytes(c.bytes, QString::fromLatin1(c.name), &picture, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// The test needs /dev/zero; where it is missing, the ASSERT at open stops the test.
TEST(PictureFile, ReadingStopsAtTheFileLimit)
{
    // A device that never ends (a pipe, /dev/zero) is cut off rather than read into memory.
    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(ReadImageFileBytes(zero, &bytes, &error));
    // On refusal nothing is returned, not even the bytes read before the limit was reached.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("too large")));
    TPictureFile picture;
    // The same limit applies when the whole load starts from a path.
    EXPECT_FALSE(LoadPictureFile(QStringLiteral("/dev/zero"), &picture, &error));
}

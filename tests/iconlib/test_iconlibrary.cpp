#include "iconlib/iconlibrary.h"
#include "iconlib/iconlibrarywriter.h"
#include "tests/iconlib/icon_fixtures.h"
#include "tests/iconlib/pewriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orv;
using namespace orv::testing;

namespace {

// The icons every kind of file holds in the tests: every stored colour depth, PNG, odd and
// non-square sizes and a 256-pixel image (written as 0 in directories).
QList<QList<IconFixtureImage>> FixtureIcons()
{
    return {
        {
            {IconPattern(16, 16, 2, true), 1},
            {IconPattern(32, 32, 16, true, false, 1), 4},
            {IconPattern(32, 32, 200, true, false, 2), 8},
            {IconPattern(48, 48, 1000, true, false, 3), 24},
            {IconPattern(32, 32, 1000, true, true, 4), 32},
            {IconPattern(64, 64, 500, true, true, 5), 0},
        },
        {
            {IconPattern(20, 12, 5, false, false, 6), 4},
            {IconPattern(33, 31, 2, true, false, 7), 1},
        },
        {
            {IconPattern(256, 256, 900, true, true, 8), 32},
        },
    };
}

QList<IconResourceImages> Encoded(const QList<QList<IconFixtureImage>>& icons,
                                  const QStringList& names = {})
{
    QList<IconResourceImages> out;
    for (int i = 0; i < icons.size(); ++i) {
        IconResourceImages r;
        r.name = names.value(i);
        for (const IconFixtureImage& f : icons[i])
            r.images.append(EncodeFixture(f));
        out.append(r);
    }
    return out;
}

struct Opened
{
    QByteArray bytes;
    QBuffer buffer;
    IconLibrary library;
    bool ok = false;

    explicit Opened(const QByteArray& data) : bytes(data)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        ok = library.Open(&buffer);
    }
};

void ExpectIcon(const IconLibrary& lib, int icon, const QList<IconFixtureImage>& expected,
                const char* where)
{
    SCOPED_TRACE(where);
    SCOPED_TRACE(icon);
    const IconInfo& info = lib.Icons()[icon];
    ASSERT_EQ(info.images.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const IconFixtureImage& f = expected[i];
        EXPECT_EQ(info.images[i].width, f.image.width());
        EXPECT_EQ(info.images[i].height, f.image.height());
        EXPECT_EQ(info.images[i].bpp, f.bpp == 0 ? 32 : f.bpp);
        EXPECT_EQ(info.images[i].png, f.bpp == 0);
        QString error;
        const QImage decoded = lib.DecodeImage(icon, i, &error);
        ASSERT_FALSE(decoded.isNull()) << error.toStdString();
        EXPECT_EQ(PixelDifference(decoded, ExpectedIconPixels(f.image, f.bpp)), "");
    }
}

class SequentialBuffer : public QBuffer
{
public:
    bool isSequential() const override { return true; }
};

} // namespace

TEST(IconLibrary, EveryKindOfFileGivesTheSameIconsAndPixels)
{
    const auto icons = FixtureIcons();
    const auto encoded = Encoded(icons, {QStringLiteral("FIRST")});

    for (int i = 0; i < icons.size(); ++i) {
        Opened ico(IcoBytes(encoded[i].images));
        ASSERT_TRUE(ico.ok) << ico.library.Error().toStdString();
        EXPECT_EQ(ico.library.Kind(), IconFileKind::IconFile);
        ASSERT_EQ(ico.library.NumberOfIcons(), 1);
        ExpectIcon(ico.library, 0, icons[i], "icon file");
    }

    struct Module
    {
        const char* what;
        QByteArray bytes;
        IconFileKind kind;
    };
    const Module modules[] = {
        {"NE library", NeBytes(encoded), IconFileKind::NeModule},
        {"PE module", MakePeModule(encoded), IconFileKind::PeModule},
        {"PE32+ module", MakePeModule(encoded, {.wide = true, .sectionRva = 0x7000}),
         IconFileKind::PeModule},
    };
    for (const Module& m : modules) {
        Opened lib(m.bytes);
        ASSERT_TRUE(lib.ok) << m.what << ": " << lib.library.Error().toStdString();
        EXPECT_EQ(lib.library.Kind(), m.kind) << m.what;
        ASSERT_EQ(lib.library.NumberOfIcons(), icons.size()) << m.what;
        for (int i = 0; i < icons.size(); ++i)
            ExpectIcon(lib.library, i, icons[i], m.what);
    }
}

TEST(IconLibrary, AgreesWithQtsOwnIconFileReader)
{
    // An independent decoder of the same icon files: orientation, palettes, masks and
    // padding must come out as it reads them.
    for (const auto& icon : FixtureIcons()) {
        QList<IconFixtureImage> stored;
        QList<QByteArray> images;
        for (const IconFixtureImage& f : icon)
            if (f.bpp != 0) {
                stored.append(f);
                images.append(EncodeFixture(f));
            }
        Opened ours(IcoBytes(images));
        ASSERT_TRUE(ours.ok);
        QBuffer buffer(&ours.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader qt(&buffer, "ico");
        ASSERT_EQ(qt.imageCount(), images.size());
        for (int i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(qt.jumpToImage(i));
            QImage theirs = qt.read().convertToFormat(QImage::Format_ARGB32);
            QImage mine = ours.library.DecodeImage(0, i);
            ASSERT_EQ(mine.size(), theirs.size());
            for (int y = 0; y < mine.height(); ++y)
                for (int x = 0; x < mine.width(); ++x) {
                    // Compare what shows: Qt keeps the colour under a fully transparent
                    // pixel, and draws 24-bit images without their mask.
                    const bool hidden = qAlpha(mine.pixel(x, y)) == 0;
                    if (hidden && (stored[i].bpp == 24 || qAlpha(theirs.pixel(x, y)) == 0)) {
                        mine.setPixel(x, y, 0);
                        theirs.setPixel(x, y, 0);
                    }
                }
            // Qt goes through premultiplied alpha, which rounds soft edges by one step.
            EXPECT_EQ(PixelDifference(mine, theirs, 1), "");
        }
    }
}

TEST(IconLibrary, ThirtyTwoBitImageWithoutAlphaUsesItsMask)
{
    // Older 32-bit images leave the alpha bytes at 0 and draw through the AND mask.
    const QImage pattern = IconPattern(8, 8, 4, true);
    QByteArray bytes = EncodeIconImage(pattern, 32);
    for (int p = 0; p < 64; ++p)
        bytes[40 + 4 * p + 3] = 0;
    const QImage decoded = DecodeIconImage(bytes);
    EXPECT_EQ(PixelDifference(decoded, ExpectedIconPixels(pattern, 24)), "");
}

TEST(IconLibrary, HandMadeBitmapRowsAreBottomUp)
{
    // A 2 × 2 image of 1 bit per pixel written byte by byte: palette black and white, the
    // bottom row stored first. Top row white, black; bottom row black, black with its
    // right pixel transparent.
    QByteArray b;
    auto put32 = [&b](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    put32(40);
    put32(2);
    put32(4);
    b.append("\x01\x00\x01\x00", 4);
    for (int i = 0; i < 6; ++i)
        put32(0);
    b.append("\x00\x00\x00\x00\xff\xff\xff\x00", 8); // black, white
    b.append("\x00\x00\x00\x00\x80\x00\x00\x00", 8); // XOR rows: bottom 00, top 10
    b.append("\x40\x00\x00\x00\x00\x00\x00\x00", 8); // AND rows: bottom 01, top 00
    IconImageInfo info;
    ASSERT_TRUE(ReadIconImageHeader(b, &info));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.bpp, 1);
    const QImage image = DecodeIconImage(b);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xffffffffu);
    EXPECT_EQ(image.pixel(1, 0), 0xff000000u);
    EXPECT_EQ(image.pixel(0, 1), 0xff000000u);
    EXPECT_EQ(image.pixel(1, 1), 0u);
}

TEST(IconLibrary, RarerBitmapLayouts)
{
    // One-row images of two pixels written byte by byte: 16 bits in the 5-5-5 default and
    // with 5-6-5 colour masks, and the small header of old icons with a three-byte palette.
    auto le = [](std::initializer_list<std::pair<quint32, int>> fields) {
        QByteArray b;
        for (auto [value, bytes] : fields)
            for (int i = 0; i < bytes; ++i)
                b.append(char((value >> (8 * i)) & 0xff));
        return b;
    };
    const QByteArray header40 = le({{40, 4}, {2, 4}, {2, 4}, {1, 2}});
    const QByteArray zeros = QByteArray(24, '\0');
    const QByteArray noMask(4, '\0');
    const struct
    {
        const char* what;
        QByteArray bytes;
        QRgb left, right;
    } cases[] = {
        {"16 bits 5-5-5",
         header40 + le({{16, 2}}) + zeros + le({{0x7c00, 2}, {0x03e0, 2}}) + noMask, 0xffff0000u,
         0xff00ff00u},
        {"16 bits with masks",
         header40 + le({{16, 2}, {3, 4}}) + QByteArray(20, '\0') +
             le({{0xf800, 4}, {0x07e0, 4}, {0x001f, 4}}) + le({{0x07e0, 2}, {0x0010, 2}}) + noMask,
         0xff00ff00u, qRgb(0, 0, 16 * 255 / 31)},
        {"small header",
         le({{12, 4}, {2, 2}, {2, 2}, {1, 2}, {1, 2}}) + QByteArray("\x00\x00\xff\xff\x00\x00", 6) +
             le({{0x40, 4}}) + noMask, // palette red, blue (stored blue, green, red)
         0xffff0000u, 0xff0000ffu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = DecodeIconImage(c.bytes);
        ASSERT_EQ(image.size(), QSize(2, 1));
        EXPECT_EQ(image.pixel(0, 0), c.left);
        EXPECT_EQ(image.pixel(1, 0), c.right);
    }
}

TEST(IconLibrary, ModulesKeepTheirOwnOrderOfIcons)
{
    // Named groups come first in a PE directory and are not sorted again by the reader; an NE
    // table keeps the order it was written in, names and numbers mixed.
    QList<QList<IconFixtureImage>> icons;
    for (int i = 0; i < 4; ++i)
        icons.append({{IconPattern(16, 16, 3 + i, false, false, i), 8}});
    const QStringList names{"ZEBRA", "APPLE", "MANGO", QString()};
    const auto encoded = Encoded(icons, names);
    for (const QByteArray& bytes : {NeBytes(encoded), MakePeModule(encoded)}) {
        Opened lib(bytes);
        ASSERT_EQ(lib.library.NumberOfIcons(), 4);
        EXPECT_EQ(lib.library.Icons()[0].name, "ZEBRA");
        EXPECT_EQ(lib.library.Icons()[1].name, "APPLE");
        EXPECT_EQ(lib.library.Icons()[2].name, "MANGO");
        EXPECT_EQ(lib.library.Icons()[3].name, "4");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PixelDifference(lib.library.DecodeImage(i, 0),
                                      ExpectedIconPixels(icons[i][0].image, 8)),
                      "");
    }
}

TEST(IconLibrary, DeviceThatCannotSeekIsReadWhole)
{
    const auto encoded = Encoded(FixtureIcons());
    const QByteArray bytes = NeBytes(encoded);
    SequentialBuffer pipe;
    pipe.setData(bytes);
    pipe.open(QIODevice::ReadOnly);
    IconLibrary lib;
    ASSERT_TRUE(lib.Open(&pipe));
    EXPECT_EQ(lib.NumberOfIcons(), 3);
    EXPECT_EQ(lib.DecodeImage(2, 0).size(), QSize(256, 256));
}

TEST(IconLibrary, BestImageForASize)
{
    const QList<IconFixtureImage> images{
        {IconPattern(16, 16, 2, false), 4},   {IconPattern(32, 32, 2, false), 4},
        {IconPattern(32, 32, 2, false), 32},  {IconPattern(48, 48, 2, false), 32},
        {IconPattern(256, 256, 2, false), 0},
    };
    Opened lib(IcoBytes(Encoded({images})[0].images));
    ASSERT_TRUE(lib.ok);
    const struct
    {
        QSize want;
        int image;
    } cases[] = {
        {{32, 32}, 2},   // same size, most colours
        {{16, 16}, 0},   // same size
        {{40, 40}, 3},   // smallest larger one
        {{96, 96}, 4},   //
        {{512, 512}, 4}, // the largest when none is larger
        {{8, 8}, 0},     // smallest larger
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.library.BestImage(0, c.want), c.image) << c.want.width();
    EXPECT_EQ(lib.library.BestImage(1, {32, 32}), -1);
}

// --- damaged files ------------------------------------------------------------------------------

namespace {

// One icon with one 16 × 16 image of 4 bits per pixel.
QList<IconResourceImages> SmallIcon()
{
    return Encoded({{{IconPattern(16, 16, 4, true), 4}}});
}
constexpr int kSmallMaskBytes = 16 * 4;

QByteArray SmallNe()
{
    return NeBytes(SmallIcon());
}

QByteArray SmallPe()
{
    return MakePeModule(SmallIcon());
}

QByteArray SmallIco()
{
    return IcoBytes(SmallIcon()[0].images);
}

// Every image the library lists decodes or fails cleanly; returns how many decoded.
int DecodeAll(const IconLibrary& lib)
{
    int n = 0;
    for (int i = 0; i < lib.NumberOfIcons(); ++i)
        for (int j = 0; j < lib.Icons()[i].images.size(); ++j)
            n += lib.DecodeImage(i, j).isNull() ? 0 : 1;
    return n;
}

} // namespace

TEST(IconLibraryDamaged, CutShortFilesLoseTheIconRatherThanShowGarbage)
{
    for (const QByteArray& full : {SmallNe(), SmallPe(), SmallIco()}) {
        Opened whole(full);
        ASSERT_TRUE(whole.ok);
        // Where the colour bits end; only the AND mask follows.
        const qint64 colourEnd = whole.library.Icons()[0].images[0].offset +
                                 SmallIcon()[0].images[0].size() - kSmallMaskBytes;
        for (qsizetype n = 0; n < full.size(); ++n) {
            Opened cut(full.left(n));
            EXPECT_LE(cut.library.NumberOfIcons(), 1);
            if (n < colourEnd) {
                EXPECT_EQ(cut.library.NumberOfIcons(), 0) << n;
            }
            DecodeAll(cut.library);
            if (cut.library.NumberOfIcons() == 0) {
                EXPECT_FALSE(cut.library.Error().isEmpty());
            }
        }
    }
}

TEST(IconLibraryDamaged, FilesThatAreNoIconsCountZero)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("MZ"),
        QByteArray(64, 'M'),
        QByteArray("plain text, no icons here at all"),
        QByteArray("\x00\x00\x02\x00\x01\x00", 6), // a cursor directory header, no entries
        QByteArray(4096, '\0'),
    };
    for (const QByteArray& bytes : cases) {
        Opened lib(bytes);
        EXPECT_FALSE(lib.ok);
        EXPECT_EQ(lib.library.NumberOfIcons(), 0);
        EXPECT_FALSE(lib.library.Error().isEmpty());
    }
}

TEST(IconLibraryDamaged, OnlyRegularFilesAreOpened)
{
    // A FIFO without a writer would block an open for ever; a device never ends.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.icl");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& name :
         {fifo, QStringLiteral("/dev/zero"), dir.path(), dir.filePath("missing.icl")}) {
        IconLibrary lib;
        EXPECT_FALSE(lib.OpenFile(name)) << name.toStdString();
        EXPECT_EQ(lib.NumberOfIcons(), 0);
        EXPECT_FALSE(lib.Error().isEmpty());
    }
}

TEST(IconLibraryDamaged, HostileTablesAreRefused)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int icons;
    };
    QList<Case> cases;

    { // An NE alignment shift that would address bytes far past any file.
        QByteArray b = SmallNe();
        const int table = 0x80 + qFromLittleEndian<quint16>(b.constData() + 0x80 + 0x24);
        b[table] = 31;
        cases.append({"NE shift 31", b, 0});
    }
    { // An NE resource count far beyond the table.
        QByteArray b = SmallNe();
        const int table = 0x80 + qFromLittleEndian<quint16>(b.constData() + 0x80 + 0x24);
        b[table + 4] = char(0xff);
        b[table + 5] = char(0xff);
        cases.append({"NE count 65535", b, 0});
    }
    { // A PE type directory that names the root again: no endless descent.
        QByteArray b = SmallPe();
        const int root = 0x200;
        // The group type's entry (second of the root) points at the root itself.
        qToLittleEndian<quint32>(0x80000000u, b.data() + root + 16 + 8 + 4);
        cases.append({"PE directory loop", b, 0});
    }
    { // A PE directory claiming 65535 + 65535 entries.
        QByteArray b = SmallPe();
        b[0x200 + 12] = char(0xff);
        b[0x200 + 13] = char(0xff);
        b[0x200 + 14] = char(0xff);
        b[0x200 + 15] = char(0xff);
        cases.append({"PE huge directory", b, 0});
    }
    { // An image header claiming 5000 × 5000 pixels.
        QByteArray b = SmallIco();
        qToLittleEndian<quint32>(5000, b.data() + 22 + 4);
        qToLittleEndian<quint32>(10000, b.data() + 22 + 8);
        cases.append({"huge image", b, 0});
    }
    { // An icon file directory that says 65535 images but holds one.
        QByteArray b = SmallIco();
        b[4] = char(0xff);
        b[5] = char(0xff);
        cases.append({"ICO count 65535", b, 1});
    }
    { // An image entry pointing past the end of the file.
        QByteArray b = SmallIco();
        qToLittleEndian<quint32>(0x7fffffff, b.data() + 6 + 12);
        cases.append({"ICO offset past end", b, 0});
    }
    { // A group naming an image resource that does not exist.
        QByteArray b = SmallNe();
        const qsizetype group = b.lastIndexOf(QByteArray("\x00\x00\x01\x00\x01\x00", 6));
        ASSERT_GT(group, 0);
        b[group + 6 + 12] = 0x7f;
        cases.append({"NE group naming a missing image", b, 0});
    }
    for (const Case& c : cases) {
        Opened lib(c.bytes);
        EXPECT_EQ(lib.library.NumberOfIcons(), c.icons) << c.what;
        DecodeAll(lib.library);
    }
}

TEST(IconLibraryDamaged, RandomlyCorruptedModulesNeverCrash)
{
    // Complements the fuzz target inside the normal test run: bytes of real-looking modules
    // overwritten at random, then every listed image decoded.
    const QByteArray sources[] = {NeBytes(Encoded(FixtureIcons())),
                                  MakePeModule(Encoded(FixtureIcons()))};
    QRandomGenerator random(22);
    for (const QByteArray& source : sources) {
        ASSERT_GT(source.size(), 1024);
        for (int round = 0; round < 150; ++round) {
            QByteArray b = source;
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i) {
                // Mostly the headers and tables, where damage matters most.
                const int at = random.bounded(2) ? random.bounded(qMin<int>(1024, b.size()))
                                                 : random.bounded(int(b.size()));
                b[at] = char(random.bounded(256));
            }
            Opened lib(b);
            EXPECT_LE(lib.library.NumberOfIcons(), kIconMaxIcons);
            DecodeAll(lib.library);
        }
    }
}

/*
 * Decodes whole image files held in memory into 32-bit RGB images laid over white, and writes
 * images out as 24-bit BMP files. ReadBitmapFile picks a decoder by file kind. Most kinds go
 * through ReadQtImage, which checks the size before and after decoding, corrects 16-bit BMP
 * channels and flattens transparency with OverWhite. For an icon, the colour part of the chosen
 * entry is rebuilt as a BMP by BmpFileFromDib and decoded the same way, and then its mask or alpha
 * is applied by hand. A failure gives a null image and a message through the optional error
 * pointer.
 */
#include "pictures/imageread.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <bit>

namespace orv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ImageRead", text);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString tooLarge()
{
    return tr("The image is too large (at most %1 pixels on a side and %2 million in all).")
        .arg(kMaxImageSide)
        .arg(kMaxImagePixels / 1'000'000);
}

} // namespace

// The product is taken in 64 bits, and zero or negative sides are refused. For example, 20000 by
// 2000 passes at exactly 40 million pixels, while 20000 by 2001 fails.
bool ImageSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

bool ReadImageFileBytes(QIODevice& device, QByteArray* bytes, QString* error)
{
    // The size of a pipe or device file is unknown, so the read itself is bounded.
    bytes->clear();
    // Asking for one byte more than the limit is what tells an oversized file apart from one
    // exactly at the limit.
    QByteArray data = device.read(kMaxImageFileBytes + 1);
    if (data.size() > kMaxImageFileBytes)
        return fail(
            error,
            tr("The file is too large (more than %1 MB).").arg(kMaxImageFileBytes / (1024 * 1024)));
    // An empty read counts as an error only when the device is not at its end, so an empty file
    // succeeds with zero bytes.
    if (data.isEmpty() && !device.atEnd())
        return fail(error, device.errorString());
    *bytes = std::move(data);
    return true;
}

QImage OverWhite(const QImage& image)
{
    if (image.isNull())
        return {};
    // Without an alpha channel only the format changes. Otherwise QPainter blends each pixel onto
    // the white fill.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

namespace {

int maskBits(quint32 mask)
{
    return std::popcount(mask);
}

// Qt widens the 5- and 6-bit channels of 16-bit bitmaps by a plain shift, so that white comes
// out as (248, 252, 248); stretch them over the whole range as Windows shows them.
void widenSixteenBitChannels(const QByteArray& bytes, QImage& image)
{
    // The 54 bytes are the 14-byte file header plus a 40-byte info header. OS/2 headers and any
    // depth other than 16 bits are left as Qt decoded them.
    if (bytes.size() < 54)
        return;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(d + 14);
    if (headerSize < 40 || qFromLittleEndian<quint16>(d + 28) != 16)
        return;
    int bits[3] = {5, 5, 5};
    if (qFromLittleEndian<quint32>(d + 30) == 3) {
        // The masks follow a 40-byte header, or are its continuation in the longer ones:
        // either way they start 40 bytes into the header.
        const qsizetype at = 14 + 40;
        if (bytes.size() < at + 12)
            return;
        for (int i = 0; i < 3; ++i)
            bits[i] = maskBits(qFromLittleEndian<quint32>(d + at + 4 * i));
    }
    // Channel widths outside 1 to 7 bits leave the image untouched: 0 would make widen divide by
    // zero, and 8 would change nothing.
    for (int b : bits)
        if (b < 1 || b > 7)
            return;
    image = image.convertToFormat(QImage::Format_RGB32);
    // Takes the top b bits that Qt left in place and rescales them with rounding. For b = 5, Qt's
    // 248 gives v = 31, and (31 * 255 + 15) / 31 = 255.
    auto widen = [](int c, int b) {
        const int v = c >> (8 - b);
        const int max = (1 << b) - 1;
        return (v * 255 + max / 2) / max;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(widen(qRed(line[x]), bits[0]), widen(qGreen(line[x]), bits[1]),
                           widen(qBlue(line[x]), bits[2]));
    }
}

} // namespace

// QBuffer needs a non-const QByteArray, so it reads a local copy. The caller's bytes still feed
// the 16-bit correction.
QImage ReadQtImage(const QByteArray& bytes, const char* format, QString* error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // The reader's size comes from the header, so oversized images are refused before any pixel
    // memory is taken. When no size is known, only the check after decoding applies.
    if (size.isValid() && !ImageSizeAllowed(size.width(), size.height())) {
        fail(error, tooLarge());
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        fail(error, reader.errorString());
        return {};
    }
    if (!ImageSizeAllowed(image.width(), image.height())) {
        fail(error, tooLarge());
        return {};
    }
    if (qstrcmp(format, "bmp") == 0)
        widenSixteenBitChannels(bytes, image);
    return OverWhite(image);
}

namespace {

// One image of an icon file: PNG, or a DIB of twice the icon's height (the colours, then a
// 1-bit mask whose set bits are transparent). Transparent pixels become white.
QImage iconEntryImage(const QByteArray& data, QString* error)
{
    if (data.startsWith("\x89PNG"))
        return ReadQtImage(data, "png", error);
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < 40 || qFromLittleEndian<quint32>(d) < 40) {
        fail(error, tr("An icon image is damaged."));
        return {};
    }
    const quint32 headerSize = qFromLittleEndian<quint32>(d);
    const qint32 w = qFromLittleEndian<qint32>(d + 4);
    const qint32 h2 = qFromLittleEndian<qint32>(d + 8);
    const int bpp = qFromLittleEndian<quint16>(d + 14);
    const quint32 used = qFromLittleEndian<quint32>(d + 32);
    // The stored height covers the colour rows and the mask rows together, so a 32-pixel icon
    // stores 64.
    const qint32 h = h2 / 2;
    if (!ImageSizeAllowed(w, h) || headerSize > 124 || used > 256) {
        fail(error, tr("An icon image is damaged."));
        return {};
    }
    // The colour part alone, as a DIB of the icon's height.
    QByteArray dib = data;
    // Halving the height in a copy makes the BMP reader decode only the colour rows.
    qToLittleEndian<qint32>(h, dib.data() + 8);
    QImage image = ReadQtImage(BmpFileFromDib(dib), "bmp", error);
    if (image.isNull())
        return {};
    // Offsets follow the DIB layout: 4-byte palette entries (the used count, else 2^bpp up to 8
    // bits) and rows padded to 4 bytes. For a 32-pixel-wide 4-bit icon, the palette takes 64
    // bytes, the colour stride is (128 + 31) / 32 * 4 = 16 and the mask stride is 4.
    const qint64 palette = bpp <= 8 ? (used ? used : (qint64(1) << bpp)) * 4 : 0;
    const qint64 xorStride = (qint64(w) * bpp + 31) / 32 * 4;
    const qint64 xorAt = headerSize + palette;
    const qint64 maskAt = xorAt + xorStride * h;
    const qint64 maskStride = (qint64(w) + 31) / 32 * 4;
    // 32-bit images carry their own alpha; the mask counts only when all of it is zero.
    bool alpha = false;
    // The raw alpha bytes are read only when all colour rows lie within the data. The first
    // nonzero byte ends the scan.
    if (bpp == 32 && xorAt + xorStride * h <= data.size())
        for (qint64 i = 0; i < qint64(w) * h && !alpha; ++i)
            alpha = d[xorAt + (i / w) * xorStride + (i % w) * 4 + 3] != 0;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            if (alpha) {
                const uchar* px = d + xorAt + y * xorStride + x * 4;
                const int a = px[3];
                // Blends onto white with rounding. Alpha 128 over a channel of 0 gives (255 * 127
                // + 127) / 255 = 127.
                auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                line[x] = qRgb(over(px[2]), over(px[1]), over(px[0]));
            } else if (maskAt + (y + 1) * maskStride <= data.size() &&
                       (d[maskAt + y * maskStride + x / 8] & (0x80 >> (x % 8)))) {
                // A set mask bit, taken most significant bit first, paints the pixel white. Mask
                // rows that run past the data leave the decoded colours in place.
                line[x] = qRgb(255, 255, 255);
            }
        }
    }
    return image;
}

} // namespace

QImage ReadIcoImage(const QByteArray& bytes, QString* error)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < 6 || qFromLittleEndian<quint16>(d) != 0 ||
        (qFromLittleEndian<quint16>(d + 2) != 1 && qFromLittleEndian<quint16>(d + 2) != 2)) {
        fail(error, tr("This is not an icon file."));
        return {};
    }
    const int count = qFromLittleEndian<quint16>(d + 4);
    if (count == 0 || 6 + 16 * qint64(count) > bytes.size()) {
        fail(error, tr("The icon file holds no icon."));
        return {};
    }
    // The largest image, and of those the one with the most colours.
    int best = -1;
    qint64 bestArea = 0;
    int bestBits = 0;
    for (int i = 0; i < count; ++i) {
        const uchar* e = d + 6 + 16 * i;
        const quint32 size = qFromLittleEndian<quint32>(e + 8);
        const quint32 offset = qFromLittleEndian<quint32>(e + 12);
        // Entries whose data would run past the file are skipped. Subtracting instead of adding
        // keeps offset plus size from overflowing.
        if (offset > bytes.size() || size > bytes.size() - offset)
            continue;
        const qint64 area = qint64(e[0] ? e[0] : 256) * (e[1] ? e[1] : 256);
        const int bits = qFromLittleEndian<quint16>(e + 6);
        // Equal areas go to the higher bit count. On a full tie the earlier entry stays.
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    if (best < 0) {
        fail(error, tr("The icon file is damaged."));
        return {};
    }
    const uchar* e = d + 6 + 16 * best;
    return iconEntryImage(
        bytes.mid(qFromLittleEndian<quint32>(e + 12), qFromLittleEndian<quint32>(e + 8)), error);
}

QImage ReadBitmapFile(const QByteArray& bytes, TImageFileKind kind, QString* error)
{
    switch (kind) {
    case ifkBMP:
    case ifkDIB:
    case ifkRLE:
        return ReadQtImage(bytes, "bmp", error);
    case ifkJPG:
    case ifkJIF:
        return ReadQtImage(bytes, "jpeg", error);
    case ifkGIF:
        return ReadQtImage(bytes, "gif", error);
    case ifkTGA:
        return ReadTgaImage(bytes, error);
    case ifkPCX:
        return ReadPcxImage(bytes, error);
    case ifkICO:
        return ReadIcoImage(bytes, error);
    case ifkPNG:
        return ReadQtImage(bytes, "png", error);
    case ifkUnknown:
    case ifkWMF:
    case ifkEMF:
    case ifkSVG:
        break;
    }
    fail(error, tr("This kind of file holds no bitmap."));
    return {};
}

// Only prepends the 14-byte file header. The pixel-data offset in it is 14 plus the header plus
// the colour table.
QByteArray BmpFileFromDib(const QByteArray& dib)
{
    if (dib.size() < 12)
        return {};
    const auto* d = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(d);
    qint64 palette = 0;
    // The 12-byte OS/2 header uses 3-byte palette entries, always 2^bpp of them up to 8 bits.
    if (headerSize == 12) {
        const int bpp = qFromLittleEndian<quint16>(d + 10);
        palette = bpp <= 8 ? (qint64(1) << bpp) * 3 : 0;
    } else if (headerSize >= 40 && headerSize <= 124 && dib.size() >= 40) {
        const int bpp = qFromLittleEndian<quint16>(d + 14);
        const quint32 compression = qFromLittleEndian<quint32>(d + 16);
        const quint32 used = qFromLittleEndian<quint32>(d + 32);
        if (used > 256)
            return {};
        // For example, an 8-bit DIB with a used count of 0 has 256 * 4 = 1024 palette bytes, so
        // its data offset is 14 + 40 + 1024 = 1078.
        palette = (used ? qint64(used) : (bpp <= 8 ? (qint64(1) << bpp) : 0)) * 4;
        // A bare 40-byte header with compression code 3 or 6 is followed by its masks before the
        // colour table ends: 12 bytes for three masks, 16 for four.
        if (headerSize == 40 && compression == 3)
            palette += 12;
        else if (headerSize == 40 && compression == 6)
            palette += 16;
    } else {
        return {};
    }
    QByteArray file;
    file.reserve(dib.size() + 14);
    file.append("BM");
    char word[4];
    qToLittleEndian<quint32>(quint32(dib.size() + 14), word);
    file.append(word, 4);
    file.append(4, '\0');
    qToLittleEndian<quint32>(quint32(14 + headerSize + palette), word);
    file.append(word, 4);
    file.append(dib);
    return file;
}

QByteArray BmpFileBytes(const QImage& source)
{
    const QImage image = OverWhite(source);
    if (image.isNull())
        return {};
    const int w = image.width();
    const int h = image.height();
    // Rows are 3 bytes a pixel padded to 4. A width of 5 gives (15 + 3) / 4 * 4 = 16 bytes.
    const qint64 stride = (qint64(w) * 3 + 3) / 4 * 4;
    const qint64 bits = stride * h;
    QByteArray out;
    out.reserve(54 + bits);
    QDataStream ds(&out, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    ds.writeRawData("BM", 2);
    ds << quint32(54 + bits) << quint32(0) << quint32(54);
    // One plane, 24 bits, no compression, and 3780 pixels a metre, which is about 96 an inch.
    ds << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(24) << quint32(0)
       << quint32(bits) << qint32(3780) << qint32(3780) << quint32(0) << quint32(0);
    // The one row buffer is reused, so its padding bytes stay zero.
    QByteArray line(stride, '\0');
    // Rows go out from the bottom up, each pixel in blue, green, red order, as BMP stores them.
    for (int y = h - 1; y >= 0; --y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            line[3 * x] = char(qBlue(px[x]));
            line[3 * x + 1] = char(qGreen(px[x]));
            line[3 * x + 2] = char(qRed(px[x]));
        }
        ds.writeRawData(line.constData(), int(stride));
    }
    return out;
}

} // namespace orv

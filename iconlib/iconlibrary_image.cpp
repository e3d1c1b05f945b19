// One stored icon image: a device-independent bitmap followed by its AND mask, or a PNG.
#include "iconlib/iconlibrary_p.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace orv {

namespace iconlib {

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// True when the bytes begin with the eight-byte PNG signature; fromRawData wraps the array without
// copying, and the length 8 leaves out its terminating null.
bool isPng(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArray::fromRawData(kPngSignature, 8));
}

// What the bitmap header says, checked.
struct Dib
{
    int headerSize = 0;
    int width = 0;
    int height = 0; // of the picture, half the stored height
    int bpp = 0;
    bool core = false;      // BITMAPCOREHEADER: three-byte palette entries
    bool bitfields = false; // colour masks follow the header
    quint32 masks[3] = {0, 0, 0};
    int paletteEntries = 0;
    // Both offsets count from the start of the image bytes, the same base as the header.
    qint64 paletteOffset = 0;
    qint64 pixelOffset = 0;
    // Bytes per stored row of colour bits, and below it of the one-bit AND mask, each padded as
    // strideOf does.
    qint64 xorStride = 0;
    qint64 andStride = 0;
    bool hasMask = false;
};

// Rows are padded to whole 32-bit words: width 17 at 4 bpp is 68 bits, rounded up to 96 bits, so
// 12 bytes.
qint64 strideOf(int width, int bpp)
{
    return ((qint64(width) * bpp + 31) / 32) * 4;
}

// Reads the bitmap header in head and checks that the colour bits fit within total, the length of
// the whole image; fills d and returns true, or sets error when it is given and returns false. The
// AND mask may be missing: hasMask only records whether it fits.
bool parseDib(const QByteArray& head, qint64 total, Dib* d, QString* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    Fields f(head);
    // The header's own size tells the forms apart: 12 is the core header with 16-bit fields, 40 up
    // to kImageHeadBytes the info header and its larger successors.
    const quint32 size = f.U32(0);
    if (!f.Ok())
        return fail("image header cut short");
    qint64 width = 0, storedHeight = 0;
    quint32 compression = 0, colorsUsed = 0;
    if (size == 12) {
        d->core = true;
        width = f.U16(4);
        storedHeight = f.U16(6);
        d->bpp = f.U16(10);
    } else if (size >= 40 && size <= quint32(kImageHeadBytes)) {
        width = f.I32(4);
        storedHeight = f.I32(8);
        d->bpp = f.U16(14);
        compression = f.U32(16);
        colorsUsed = f.U32(32);
    } else {
        return fail("not an icon image");
    }
    if (!f.Ok())
        return fail("image header cut short");
    d->headerSize = int(size);
    // The stored height covers the colour bits and the AND mask stacked, so a 32×32 icon stores
    // 64; a negative (top-down) height fails here as below 2.
    if (width < 1 || width > kIconMaxSide || storedHeight < 2 || storedHeight / 2 > kIconMaxSide)
        return fail("image size out of range");
    d->width = int(width);
    d->height = int(storedHeight / 2);
    switch (d->bpp) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return fail("unsupported colour depth");
    }
    // Compression 3 (bitfields) is accepted only at 16 and 32 bits; any other nonzero compression
    // is refused.
    if (compression == 3 && (d->bpp == 16 || d->bpp == 32)) {
        d->bitfields = true;
    } else if (compression != 0) {
        return fail("compressed icon images are not supported");
    }
    qint64 at = size;
    if (d->bitfields) {
        // The red, green and blue masks: right after a plain header, inside a larger one.
        for (int i = 0; i < 3; ++i)
            d->masks[i] = f.U32(40 + 4 * i);
        if (!f.Ok())
            return fail("image header cut short");
        // A 40-byte header has the masks after it, so the palette and pixels start 12 bytes later;
        // a larger header already holds them at 40.
        if (size == 40)
            at += 12;
    }
    // Only depths of 8 or less have a palette; colorsUsed shortens it when below the full 2^bpp
    // (16 of 256 at 8 bpp), while zero or too large gives the full size.
    if (d->bpp <= 8) {
        const int full = 1 << d->bpp;
        d->paletteEntries = colorsUsed > 0 && colorsUsed < quint32(full) ? int(colorsUsed) : full;
    }
    d->paletteOffset = at;
    at += qint64(d->paletteEntries) * (d->core ? 3 : 4);
    d->pixelOffset = at;
    d->xorStride = strideOf(d->width, d->bpp);
    d->andStride = strideOf(d->width, 1);
    // Only the colour bits must fit: 32×32 at 8 bpp with a 40-byte header puts pixels at 1064 and
    // ends them at 2088; the mask's 32 rows of 4 bytes would need 2216.
    const qint64 xorEnd = at + d->xorStride * d->height;
    if (xorEnd > total)
        return fail("image bits cut short");
    d->hasMask = xorEnd + d->andStride * d->height <= total;
    return true;
}

// Scales the bits under a contiguous mask to 0..255: mask 0x7c00 shifts by 10 to 0x1f, so a field
// of 31 gives 255 and 16 gives 131; mask 0 gives 0.
int channel(quint32 value, quint32 mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    const quint32 v = (value >> shift) & mask;
    return int(v * 255u / mask);
}

// Decodes a bitmap to ARGB32 in two passes: colours from the palette, 16-bit fields, 24-bit
// triples or 32-bit words, then, unless some 32-bit pixel had a nonzero alpha, transparency from
// the AND mask.
QImage decodeDib(const QByteArray& bytes, QString* error)
{
    Dib d;
    if (!parseDib(bytes.left(kImageHeadBytes), bytes.size(), &d, error))
        return {};
    // All-zero bitfield masks: 16 bits takes the 5-5-5 layout, 32 bits falls back to reading each
    // word as ARGB.
    if (d.bitfields && d.masks[0] == 0 && d.masks[1] == 0 && d.masks[2] == 0) {
        // No masks given: the usual layouts.
        if (d.bpp == 16) {
            d.masks[0] = 0x7c00;
            d.masks[1] = 0x03e0;
            d.masks[2] = 0x001f;
        } else {
            d.bitfields = false;
        }
    }
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    QList<QRgb> palette;
    // Palette entries are stored blue, green, red, with a fourth reserved byte unless the header
    // is the core one.
    for (int i = 0; i < d.paletteEntries; ++i) {
        const uchar* e = data + d.paletteOffset + qint64(i) * (d.core ? 3 : 4);
        palette.append(qRgb(e[2], e[1], e[0]));
    }

    QImage image(d.width, d.height, QImage::Format_ARGB32);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("out of memory");
        return {};
    }
    bool anyAlpha = false;
    for (int y = 0; y < d.height; ++y) {
        // Rows are stored bottom-up.
        const uchar* row = data + d.pixelOffset + d.xorStride * (d.height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < d.width; ++x) {
            QRgb c = 0;
            switch (d.bpp) {
            case 1:
            case 4:
            case 8: {
                // Pixels are packed from the most significant bit: at 4 bpp, x = 3 is bit 12, byte
                // 1, shift 8 - 4 - 4 = 0, the low nibble.
                const qint64 bit = qint64(x) * d.bpp;
                const int shift = 8 - d.bpp - int(bit % 8);
                const int index = (row[bit / 8] >> shift) & ((1 << d.bpp) - 1);
                // An index past a short palette reads as black, as the system shows it.
                c = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
                break;
            }
            case 16: {
                const quint32 v = qFromLittleEndian<quint16>(row + 2 * x);
                if (d.bitfields)
                    c = qRgb(channel(v, d.masks[0]), channel(v, d.masks[1]),
                             channel(v, d.masks[2]));
                else
                    c = qRgb(channel(v, 0x7c00), channel(v, 0x03e0), channel(v, 0x001f));
                break;
            }
            case 24:
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 32: {
                const quint32 v = qFromLittleEndian<quint32>(row + 4 * x);
                if (d.bitfields) {
                    c = qRgb(channel(v, d.masks[0]), channel(v, d.masks[1]),
                             channel(v, d.masks[2]));
                } else {
                    // Without bitfields the little-endian word already has QRgb's layout, alpha in
                    // the top byte, so it is taken as it is and anyAlpha notes whether that byte
                    // is used.
                    c = v;
                    if (qAlpha(c) != 0)
                        anyAlpha = true;
                }
                break;
            }
            }
            // Every other pixel is made opaque; plain 32-bit pixels keep their alpha here, and the
            // mask pass below makes them opaque when no alpha was set.
            out[x] = d.bpp == 32 && !d.bitfields ? c : (c | 0xff000000u);
        }
    }
    // An image with an alpha channel is drawn by it; every other one by its AND mask (bits of
    // 1 are transparent), and opaque when the mask is missing.
    if (anyAlpha)
        return image;
    // The mask rows are bottom-up too and follow the colour bits; bit 7 of each byte is the
    // leftmost pixel.
    for (int y = 0; y < d.height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* mask = d.hasMask ? data + d.pixelOffset + d.xorStride * d.height +
                                            d.andStride * (d.height - 1 - y)
                                      : nullptr;
        for (int x = 0; x < d.width; ++x) {
            const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
            // A transparent pixel becomes 0 entirely, its colour included.
            out[x] = transparent ? 0u : (out[x] | 0xff000000u);
        }
    }
    return image;
}

// Reads width, height and depth from the IHDR chunk at its fixed place after the signature; bpp is
// depth × channels, so colour type 6 at depth 8 gives 32. Sides over kIconMaxSide and unknown
// types or depths are refused.
bool parsePng(const QByteArray& head, IconImageInfo* info)
{
    // The IHDR chunk comes first: length, "IHDR", width, height, bit depth, colour type.
    if (head.size() < 26 || head.mid(12, 4) != "IHDR")
        return false;
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const quint32 w = qFromBigEndian<quint32>(p + 16);
    const quint32 h = qFromBigEndian<quint32>(p + 20);
    if (w < 1 || h < 1 || w > quint32(kIconMaxSide) || h > quint32(kIconMaxSide))
        return false;
    const int depth = p[24];
    int channels = 0;
    switch (p[25]) {
    case 0: // grey
    case 3: // palette
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        return false;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        return false;
    info->width = int(w);
    info->height = int(h);
    info->bpp = depth * channels;
    info->png = true;
    return true;
}

QImage decodePng(const QByteArray& bytes, QString* error)
{
    IconImageInfo info;
    if (!parsePng(bytes.left(kImageHeadBytes), &info)) {
        if (error)
            *error = QStringLiteral("damaged PNG image");
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size is asked before decoding, so a PNG whose size the reader cannot tell or that
    // disagrees with the IHDR read above is refused before any pixels are allocated.
    const QSize size = reader.size();
    if (size != QSize(info.width, info.height)) {
        if (error)
            *error = QStringLiteral("damaged PNG image");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    // Converted so that PNG images come out in the same format as bitmap ones.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The header check used when listing images: head is the first bytes, totalSize the image's full
// length, which the bitmap check needs to see that its bits fit. No error text is kept.
bool ParseImageHeader(const QByteArray& head, qint64 totalSize, IconImageInfo* info)
{
    if (totalSize > kIconMaxImageBytes)
        return false;
    if (isPng(head))
        return parsePng(head, info);
    Dib d;
    if (!parseDib(head, totalSize, &d, nullptr))
        return false;
    info->width = d.width;
    info->height = d.height;
    info->bpp = d.bpp;
    info->png = false;
    return true;
}

// Checks the size limit and that the range lies inside the source, then reads only the head, up to
// kImageHeadBytes, and records where the whole image lies for a later decode.
bool ReadImageInfoAt(const ByteSource& source, ImageLocation where, IconImageInfo* info)
{
    if (where.size <= 0 || where.size > kIconMaxImageBytes ||
        !source.Contains(where.offset, where.size))
        return false;
    const auto head = source.Read(where.offset, qMin<qint64>(where.size, kImageHeadBytes));
    if (!head || !ParseImageHeader(*head, where.size, info))
        return false;
    info->offset = where.offset;
    info->size = where.size;
    return true;
}

} // namespace iconlib

bool ReadIconImageHeader(const QByteArray& bytes, IconImageInfo* info)
{
    return iconlib::ParseImageHeader(bytes.left(iconlib::kImageHeadBytes), bytes.size(), info);
}

// The size limit is checked here as well; a PNG is told by its signature, anything else is decoded
// as a bitmap.
QImage DecodeIconImage(const QByteArray& bytes, QString* error)
{
    if (bytes.size() > kIconMaxImageBytes) {
        if (error)
            *error = QStringLiteral("image too large");
        return {};
    }
    return iconlib::isPng(bytes) ? iconlib::decodePng(bytes, error)
                                 : iconlib::decodeDib(bytes, error);
}

} // namespace orv

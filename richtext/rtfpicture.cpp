/*
 * Turns the bytes of an RTF picture group into an image plus a size on the page, and turns a
 * document image back into a picture group. DecodeRtfPicture picks a path by kind. Encoded bytes
 * go to QImageReader, DIBs are read as BMP, and device-dependent bitmaps are unpacked by hand.
 * Metafiles keep their bytes with a transparent 1×1 placeholder image. Each bitmap path checks
 * dimensions against the side and pixel limits and the caller's remaining budget. RtfPictureGroup
 * writes a PNG picture and, for small bitmaps, adds a metafile fallback built by RtfDibMetafile.
 */
#include "richtext/rtfpicture.h"

#include "pictures/imageread.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QtEndian>

namespace orv {

namespace {

// Rejects invalid or empty sizes, any side above kRtfMaxPictureSide, and pixel counts above the
// per-picture limit or the budget; a budget of zero or less rejects every size.
bool sizeAllowed(QSize size, qint64 budget)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    if (size.width() > kRtfMaxPictureSide || size.height() > kRtfMaxPictureSide)
        return false;
    // Computed in 64 bits so the product is compared exactly against the limits.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels <= kRtfMaxPicturePixels && pixels <= budget;
}

QImage readEncoded(const QByteArray& bytes, const char* format, qint64 budget)
{
    // QBuffer needs a non-const array, so the reader works on a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // reader.size() comes from the header alone, so oversized pictures are refused before any
    // pixel memory is allocated; a header without a readable size also fails here.
    if (!sizeAllowed(reader.size(), budget))
        return {};
    QImage image = reader.read();
    // Checked again on the decoded image, since its real size may differ from the header's.
    if (image.isNull() || !sizeAllowed(image.size(), budget))
        return {};
    return image;
}

QImage readDib(const QByteArray& dib, qint64 budget)
{
    const QByteArray file = BmpFileFromDib(dib);
    // An empty result from BmpFileFromDib means the DIB could not be wrapped, and gives a null
    // image.
    return file.isEmpty() ? QImage() : readEncoded(file, "bmp", budget);
}

// A device-dependent bitmap: rows of raw bits from the top, monochrome or true colour.
QImage readDdb(const RtfPictureData& p, qint64 budget)
{
    const QSize size(p.picw, p.pich);
    if (!sizeAllowed(size, budget) || p.planes != 1)
        return {};
    const int bpp = p.bitsPerPixel;
    if (bpp != 1 && bpp != 24 && bpp != 32)
        return {};
    const qint64 minRow = (qint64(p.picw) * bpp + 7) / 8;
    // Without \wbmwidthbytes, rows are padded to an even byte count: picw 5 at 24 bits gives
    // minRow 15 and row 16; picw 10 at 1 bit gives 2 and 2.
    const qint64 row = p.widthBytes > 0 ? p.widthBytes : ((minRow + 1) / 2) * 2;
    // Every row must lie inside the data, so short data yields no image rather than a partial one.
    if (row < minRow || row * p.pich > p.data.size())
        return {};
    QImage image(size, QImage::Format_RGB32);
    const auto* bits = reinterpret_cast<const uchar*>(p.data.constData());
    for (int y = 0; y < p.pich; ++y) {
        const uchar* src = bits + row * y;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < p.picw; ++x) {
            if (bpp == 1) {
                // One bit per pixel, most significant bit first; a set bit is white and a clear
                // bit black.
                const bool set = src[x / 8] & (0x80 >> (x % 8));
                dst[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                // Colour pixels are stored blue, green, red; at 32 bits the fourth byte is
                // ignored.
                const uchar* px = src + x * (bpp / 8);
                dst[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return image;
}

// A goal size in twips wins over the natural size; a scale in percent from 1 to 10000 is then
// applied, and anything else is ignored. With no goal, natural 200 and scale 50: 200 × 50 / 100 =
// 100 pixels. The result is kept between 1 and 32767.
qreal sideOf(int goal, qreal natural, int scale)
{
    qreal px = goal > 0 ? goal / qreal(kTwipsPerPixel) : natural;
    if (scale > 0 && scale <= 10000)
        px = px * scale / 100.0;
    return std::clamp<qreal>(px, 1.0, 32767.0);
}

// Writes lowercase hex with a CRLF before every 64 bytes, including before the first, so each line
// holds 128 digits.
void appendHex(QByteArray& out, const QByteArray& bytes)
{
    static const char digits[] = "0123456789abcdef";
    out.reserve(out.size() + bytes.size() * 2 + bytes.size() / 64 * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 64 == 0)
            out.append("\r\n");
        const auto b = uchar(bytes[i]);
        out.append(digits[b >> 4]);
        out.append(digits[b & 15]);
    }
}

} // namespace

RtfPicture DecodeRtfPicture(const RtfPictureData& p, qint64 pixelBudget)
{
    RtfPicture out;
    switch (p.kind) {
    // Unknown kinds are handed to QImageReader with no format, which then tries to identify the
    // content itself.
    case RtfPictureData::Unknown:
    case RtfPictureData::Encoded:
        out.image = readEncoded(p.data, nullptr, pixelBudget);
        break;
    case RtfPictureData::Dib:
        out.image = readDib(p.data, pixelBudget);
        break;
    case RtfPictureData::Ddb:
        out.image = readDdb(p, pixelBudget);
        break;
    case RtfPictureData::Wmf:
    // A metafile is valid without being drawn here, so no pixel budget is charged at this point;
    // drawing is left to the caller.
    case RtfPictureData::Emf: {
        if (p.data.isEmpty())
            return out;
        out.metafile = true;
        out.kind = p.kind == RtfPictureData::Wmf ? RtfPictureKind::WindowsMetafile
                                                 : RtfPictureKind::EnhancedMetafile;
        out.data = p.data;
        out.mapMode = p.mapMode;
        out.extent = QSize(p.picw, p.pich);
        // \picw and \pich of a metafile are hundredths of a millimetre.
        const qreal w = p.picw > 0 ? p.picw * 96.0 / 2540.0 : 96.0;
        const qreal h = p.pich > 0 ? p.pich * 96.0 / 2540.0 : 96.0;
        out.widthPx = sideOf(p.goalw, w, p.scalex);
        out.heightPx = sideOf(p.goalh, h, p.scaley);
        out.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        out.image.fill(Qt::transparent);
        out.valid = true;
        return out;
    }
    case RtfPictureData::Unsupported:
        return out;
    }
    // Covers every bitmap path, and the Encoded path when the budget or limits refused the
    // picture.
    if (out.image.isNull())
        return out;
    // For bitmaps, \picw and \pich are pixels; when absent, the decoded image's own size is used.
    const qreal w = p.picw > 0 ? p.picw : out.image.width();
    const qreal h = p.pich > 0 ? p.pich : out.image.height();
    out.widthPx = sideOf(p.goalw, w, p.scalex);
    out.heightPx = sideOf(p.goalh, h, p.scaley);
    out.valid = true;
    return out;
}

QByteArray RtfPictureGroup(const QTextDocument& doc, const QTextImageFormat& format)
{
    // The image is looked up under the format's name, and any resource convertible to QImage is
    // accepted.
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap || resource.canConvert<QImage>())
        image = resource.value<QImage>();
    const int kind = format.intProperty(kRtfPictureKind);
    const QByteArray metafile = format.property(kRtfPictureData).toByteArray();
    // A picture counts as a metafile only when its kind is not Bitmap and its original bytes are
    // present; otherwise it needs a decodable image.
    const bool isMetafile = kind != int(RtfPictureKind::Bitmap) && !metafile.isEmpty();
    if (!isMetafile && image.isNull())
        return {};

    // Format sizes are page pixels; when missing, they come from the image, or default to 96
    // pixels when no image exists.
    qreal w = format.width();
    qreal h = format.height();
    if (w <= 0)
        w = image.isNull() ? 96 : image.width();
    if (h <= 0)
        h = image.isNull() ? 96 : image.height();
    // Page pixels become twips for \picwgoal and \pichgoal, the inverse of sideOf.
    const int goalw = qRound(w * kTwipsPerPixel);
    const int goalh = qRound(h * kTwipsPerPixel);

    QByteArray out("{\\pict");
    if (isMetafile) {
        QSize extent = format.property(kRtfMetafileExtent).toSize();
        // With no stored extent, it is derived from the page size: 96 pixels × 2540 / 96 = 2540
        // hundredths of a millimetre.
        if (extent.isEmpty())
            extent = QSize(qRound(w * 2540 / 96), qRound(h * 2540 / 96));
        if (kind == int(RtfPictureKind::WindowsMetafile)) {
            int mapMode = format.intProperty(kRtfMetafileMapMode);
            // A missing or non-positive map mode is written as 8.
            out += "\\wmetafile" + QByteArray::number(mapMode > 0 ? mapMode : 8);
        } else {
            out += "\\emfblip";
        }
        out += "\\picw" + QByteArray::number(extent.width()) + "\\pich" +
               QByteArray::number(extent.height());
        out += "\\picwgoal" + QByteArray::number(goalw) + "\\pichgoal" + QByteArray::number(goalh);
        appendHex(out, metafile);
    } else {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        out += "\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
               QByteArray::number(image.height());
        out += "\\picwgoal" + QByteArray::number(goalw) + "\\pichgoal" + QByteArray::number(goalh);
        appendHex(out, png);
        out += "}";
        // Above 512 × 512 pixels the PNG group is returned alone, which keeps large pictures from
        // being stored twice.
        if (qint64(image.width()) * image.height() > kRtfMaxFallbackPixels)
            return out;
        // Readers that know PNG skip \\nonshppict; older ones skip \\*\\shppict and read the
        // metafile that draws the same bitmap.
        QByteArray group = "{\\*\\shppict" + out + "}{\\nonshppict{\\pict\\wmetafile8\\picw" +
                           QByteArray::number(qRound(image.width() * 2540.0 / 96)) + "\\pich" +
                           QByteArray::number(qRound(image.height() * 2540.0 / 96)) + "\\picwgoal" +
                           QByteArray::number(goalw) + "\\pichgoal" + QByteArray::number(goalh);
        appendHex(group, RtfDibMetafile(image));
        group += "}}";
        return group;
    }
    out += "}";
    return out;
}

QByteArray RtfDibMetafile(const QImage& source)
{
    // The metafile stores sizes as signed 16-bit values, so larger images are refused.
    if (source.isNull() || source.width() > 32767 || source.height() > 32767)
        return {};
    // Transparent pixels show white, as on the page.
    QImage image(source.size(), QImage::Format_RGB32);
    // Filling with white before painting flattens any alpha onto white, as the preceding comment
    // says.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawImage(0, 0, source);
    }
    const int w = image.width();
    const int h = image.height();
    // Each 24-bit row is padded to a multiple of four bytes: width 5 gives 15 bytes, padded to 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    QByteArray dib;
    QDataStream ds(&dib, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    // A 40-byte bitmap info header follows: positive height (rows bottom-up), one plane, 24 bits,
    // no compression, image size, the two resolution fields, and no palette counts.
    ds << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(24) << quint32(0)
       << quint32(stride * h) << qint32(3780) << qint32(3780) << quint32(0) << quint32(0);
    // Rows are written from the last scan line up to match the positive height, each pixel as
    // blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ds << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x]));
        for (int pad = w * 3; pad < stride; ++pad)
            ds << quint8(0);
    }

    // Record size in 16-bit words: a 6-byte size and function prefix, 22 bytes of parameters, and
    // the DIB. The DIB is 40 plus a multiple of four bytes, so the halving is exact.
    const quint32 stretchWords = quint32((6 + 22 + dib.size()) / 2);
    // Total size in words: the 9-word header, two 5-word records, the stretch record, and the
    // 3-word end record.
    const quint32 totalWords = 9 + 5 + 5 + stretchWords + 3;
    QByteArray wmf;
    QDataStream out(&wmf, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Header: memory metafile, 9 words, version 3.0, size, no objects, largest record.
    out << quint16(1) << quint16(9) << quint16(0x0300) << totalWords << quint16(0) << stretchWords
        << quint16(0);
    out << quint32(5) << quint16(0x020B) << qint16(0) << qint16(0); // SETWINDOWORG
    out << quint32(5) << quint16(0x020C) << qint16(h) << qint16(w); // SETWINDOWEXT
    // STRETCHDIB: copy the whole bitmap onto the whole window.
    out << stretchWords << quint16(0x0F43) << quint32(0x00CC0020) << quint16(0) << qint16(h)
        << qint16(w) << qint16(0) << qint16(0) << qint16(h) << qint16(w) << qint16(0) << qint16(0);
    out.writeRawData(dib.constData(), int(dib.size()));
    out << quint32(3) << quint16(0); // EOF
    return wmf;
}

} // namespace orv

// PCX: a 128-byte header, then every line of every plane run-length coded (a byte of 0xC0 and
// more gives a count in its low six bits for the byte after it).
#include "pictures/imageread.h"

#include <QCoreApplication>
#include <QtEndian>
#include <cstring>

namespace orv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ImageRead", text);
}

QImage failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return {};
}

quint16 le16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

} // namespace

QImage ReadPcxImage(const QByteArray& bytes, QString* error)
{
    constexpr int kHeader = 128;
    if (bytes.size() < kHeader || uchar(bytes[0]) != 0x0A)
        return failed(error, tr("This is not a PCX file."));
    const auto* h = reinterpret_cast<const uchar*>(bytes.constData());
    const int version = h[1];
    const bool rle = h[2] == 1;
    const int bpp = h[3];
    const int xmin = le16(h + 4), ymin = le16(h + 6), xmax = le16(h + 8), ymax = le16(h + 10);
    const int planes = h[65];
    const int bpl = le16(h + 66);
    if (xmax < xmin || ymax < ymin)
        return failed(error, tr("The PCX file gives no picture size."));
    const int width = xmax - xmin + 1;
    const int height = ymax - ymin + 1;
    if (!ImageSizeAllowed(width, height))
        return failed(error, tr("The image is too large."));

    enum { Mono, Planar, Packed, Indexed8, Rgb } layout;
    if (bpp == 1 && planes == 1)
        layout = Mono;
    else if (bpp == 1 && planes >= 2 && planes <= 4)
        layout = Planar;
    else if ((bpp == 2 || bpp == 4) && planes == 1)
        layout = Packed;
    else if (bpp == 8 && planes == 1)
        layout = Indexed8;
    else if (bpp == 8 && (planes == 3 || planes == 4))
        layout = Rgb;
    else
        return failed(
            error, tr("PCX files of %1 bits in %2 planes are not supported.").arg(bpp).arg(planes));
    const qint64 needed = (qint64(width) * bpp + 7) / 8;
    // Lines are padded to an even length; a line far longer than its pixels is damage.
    if (bpl < needed || bpl > needed * 4 + 64)
        return failed(error, tr("The PCX file's line length does not fit its width."));

    // A run gives at most 63 bytes for two: the data must be able to hold the lines the header
    // claims, or a few bytes would ask for a huge image.
    const qint64 body = bytes.size() - kHeader;
    if (qint64(bpl) * planes * height > (rle ? body / 2 * 63 + body % 2 : body))
        return failed(error, tr("The PCX file ends early."));

    QList<QRgb> palette;
    if (layout == Planar || layout == Packed) {
        for (int i = 0; i < 16; ++i)
            palette.append(qRgb(h[16 + 3 * i], h[17 + 3 * i], h[18 + 3 * i]));
    } else if (layout == Indexed8) {
        const qsizetype at = bytes.size() - 769;
        if (version == 5 && at >= kHeader && uchar(bytes[at]) == 0x0C) {
            const auto* p = h + at + 1;
            for (int i = 0; i < 256; ++i)
                palette.append(qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]));
        } else {
            for (int i = 0; i < 256; ++i)
                palette.append(qRgb(i, i, i));
        }
    }

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return failed(error, tr("Not enough memory for the image."));
    const qint64 lineBytes = qint64(bpl) * planes;
    QByteArray line(lineBytes, '\0');
    const uchar* src = h + kHeader;
    const uchar* end = h + bytes.size();
    // Runs may cross from one line into the next: the pixels are one sequence of bytes.
    int pendingCount = 0;
    uchar pendingValue = 0;
    for (int y = 0; y < height; ++y) {
        qint64 filled = 0;
        while (filled < lineBytes) {
            if (pendingCount > 0) {
                const qint64 n = std::min<qint64>(pendingCount, lineBytes - filled);
                std::memset(line.data() + filled, pendingValue, size_t(n));
                filled += n;
                pendingCount -= int(n);
                continue;
            }
            if (src >= end)
                return failed(error, tr("The PCX file ends early."));
            const uchar b = *src++;
            if (rle && b >= 0xC0) {
                if (src >= end)
                    return failed(error, tr("The PCX file ends early."));
                pendingCount = b & 0x3F;
                pendingValue = *src++;
            } else {
                line[filled++] = char(b);
            }
        }
        const auto* l = reinterpret_cast<const uchar*>(line.constData());
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (layout) {
            case Mono:
                dst[x] = (l[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                break;
            case Planar: {
                // Plane 0 holds the lowest bit of each colour index.
                int index = 0;
                for (int p = 0; p < planes; ++p)
                    if (l[p * bpl + x / 8] & (0x80 >> (x % 8)))
                        index |= 1 << p;
                dst[x] = palette[index];
                break;
            }
            case Packed: {
                const int perByte = 8 / bpp;
                const int shift = 8 - bpp * (x % perByte + 1);
                dst[x] = palette[(l[x / perByte] >> shift) & ((1 << bpp) - 1)];
                break;
            }
            case Indexed8:
                dst[x] = palette[l[x]];
                break;
            case Rgb:
                dst[x] = qRgb(l[x], l[bpl + x], l[2 * bpl + x]);
                break;
            }
        }
    }
    return image;
}

} // namespace orv

// TGA through stb_image (compiled in stb_tga.cpp for TGA alone and with our size limits).
#include "pictures/imageread.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include <stb_image.h>

namespace orv {

// stb_tga.cpp limits sides to kMaxImageSide (20000) as well.

QImage ReadTgaImage(const QByteArray& bytes, QString* error)
{
    auto failed = [error](const QString& message) {
        if (error)
            *error = message;
        return QImage();
    };
    if (bytes.size() > kMaxImageFileBytes || bytes.size() < 18)
        return failed(QCoreApplication::translate("ImageRead", "This is not a TGA file."));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.constData());
    const int length = int(bytes.size());
    int w = 0, h = 0, comp = 0;
    // The header tells the size before any pixel memory is taken.
    if (!stbi_info_from_memory(data, length, &w, &h, &comp))
        return failed(QCoreApplication::translate("ImageRead", "This is not a TGA file."));
    if (!ImageSizeAllowed(w, h))
        return failed(QCoreApplication::translate("ImageRead", "The image is too large."));
    // The decoder reads zeros past the end of the data, so a few bytes could ask for millions
    // of pixels of work: the data must be able to hold the picture the header claims. A run
    // packet (a count byte and one pixel) gives at most 128 pixels.
    const auto* head = data;
    const int type = head[2];
    const qint64 colorMap = head[1] ? qint64(head[5] | head[6] << 8) * ((head[7] + 7) / 8) : 0;
    const qint64 pixelBytes = std::max(1, (head[16] + 7) / 8);
    const qint64 body = qint64(length) - 18 - head[0] - colorMap;
    const qint64 claimed = qint64(w) * h;
    const bool rle = type >= 9;
    if (body <= 0 || (rle ? body / (1 + pixelBytes) * 128 : body / pixelBytes) < claimed)
        return failed(
            QCoreApplication::translate("ImageRead", "The TGA file is shorter than its picture."));
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &comp, 4);
    if (!pixels)
        return failed(QCoreApplication::translate("ImageRead", "The TGA file is damaged (%1).")
                          .arg(QString::fromLatin1(stbi_failure_reason())));
    QImage image(w, h, QImage::Format_RGBA8888);
    if (!image.isNull())
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), pixels + qint64(y) * w * 4, size_t(w) * 4);
    stbi_image_free(pixels);
    if (image.isNull())
        return failed(QCoreApplication::translate("ImageRead", "Not enough memory for the image."));
    // Many writers fill the fourth byte of 32-bit pixels with zeros and say so by giving no
    // attribute bits in the header: such pixels are opaque, not invisible.
    const bool alphaDeclared = (uchar(bytes[17]) & 0x0F) != 0;
    bool anyVisible = false;
    for (int y = 0; y < h && !anyVisible; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < w && !anyVisible; ++x)
            anyVisible = line[4 * x + 3] != 0;
    }
    const bool alpha = (comp == 2 || comp == 4) && alphaDeclared && anyVisible;
    return OverWhite(alpha ? image : image.convertToFormat(QImage::Format_RGB32));
}

} // namespace orv

/*
 * Converts between images and the stored form of the decorated text's bitmap: FromImage builds the
 * length-prefixed bytes from pixels, while FromData checks those bytes and decodes them.
 */
#include "objects/supertext/supertextbitmap.h"

#include "pictures/imageread.h"
#include "surface/stream.h"

#include <QtEndian>

namespace orv {

TSuperTextBitmap TSuperTextBitmap::FromImage(const QImage& image)
{
    TSuperTextBitmap b;
    if (image.isNull())
        return b;
    b.m_bitmap = OverWhite(image);
    const QByteArray file = BmpFileBytes(b.m_bitmap);
    char count[4];
    // The file length goes first as 4 little-endian bytes: a 1078-byte file gets the prefix 36 04
    // 00 00.
    qToLittleEndian<quint32>(quint32(file.size()), count);
    b.m_data = QByteArray(count, 4) + file;
    return b;
}

TSuperTextBitmap TSuperTextBitmap::FromData(const QByteArray& data)
{
    TSuperTextBitmap b;
    if (data.isEmpty())
        return b; // no bitmap at all, as a state record of an empty one holds it
    if (data.size() < 4)
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    const quint32 count = qFromLittleEndian<quint32>(data.constData());
    // The prefix must equal exactly the number of bytes after it: 10 bytes of data need a prefix
    // of 6.
    if (count != quint64(data.size() - 4))
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    if (count == 0)
        return b;
    b.m_data = data;
    b.m_bitmap = ReadQtImage(data.mid(4), "bmp", nullptr);
    return b;
}

} // namespace orv

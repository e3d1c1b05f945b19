/*
 * Pictures are kept as one record: a byte giving the class name's length, the name ("TBitmap" or
 * "TMetafile"), the graphic's size as 4 little-endian bytes, then the graphic. FromFile and
 * FromBitmap build that record from a decoded file or image. FromData checks a stored record,
 * throwing a stream error on a bad one, and decodes its graphic. Draw paints whichever form was
 * decoded.
 */
#include "objects/image/tpicture.h"

#include "pictures/imageread.h"
#include "pictures/picturefile.h"
#include "surface/stream.h"

#include <QPainter>
#include <QtEndian>

namespace orv {

namespace {

// Example: "TBitmap" with a 100-byte graphic gives 1 + 7 + 4 + 100 = 112 bytes.
QByteArray withCount(const QByteArray& className, const QByteArray& graphic)
{
    QByteArray out;
    out.reserve(1 + className.size() + 4 + graphic.size());
    out.append(char(className.size()));
    out.append(className);
    char count[4];
    qToLittleEndian<quint32>(quint32(graphic.size()), count);
    out.append(count, 4);
    out.append(graphic);
    return out;
}

} // namespace

TPicture TPicture::FromFile(const TPictureFile& file)
{
    TPicture p;
    // A metafile is taken over a bitmap; with neither, the picture stays empty.
    if (file.metafile) {
        p.m_className = "TMetafile";
        p.m_metafile = file.metafile;
        p.m_size = file.metafile->size();
        p.m_data = withCount(p.m_className, file.metafile->bytes());
    } else if (!file.bitmap.isNull()) {
        p.m_className = "TBitmap";
        p.m_bitmap = file.bitmap;
        p.m_size = file.bitmap.size();
        // The file's own BMP bytes are kept when present, so the stored data matches the file.
        p.m_data = withCount(p.m_className,
                             file.bmpBytes.isEmpty() ? BmpFileBytes(file.bitmap) : file.bmpBytes);
    }
    return p;
}

TPicture TPicture::FromBitmap(const QImage& image)
{
    TPictureFile file;
    file.bitmap = OverWhite(image);
    return FromFile(file);
}

TPicture TPicture::FromData(const QByteArray& data)
{
    TPicture p;
    if (data.isEmpty())
        return p;
    const qsizetype nameLength = uchar(data[0]);
    // The header must fit before the count can be read.
    if (1 + nameLength + 4 > data.size())
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    const QByteArray className = data.mid(1, nameLength);
    const quint32 count = qFromLittleEndian<quint32>(data.constData() + 1 + nameLength);
    const qsizetype at = 1 + nameLength + 4;
    // The count must equal exactly the bytes that follow, so both extra and missing bytes are
    // rejected.
    if (count != quint64(data.size() - at))
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    if (className != "TBitmap" && className != "TMetafile")
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    p.m_className = className;
    p.m_data = data;
    const QByteArray graphic = data.mid(at);
    if (graphic.isEmpty())
        return p; // an empty bitmap: stored as it came, drawn as an empty picture
    if (p.IsBitmap()) {
        p.m_bitmap = ReadQtImage(graphic, "bmp", nullptr);
        p.m_size = p.m_bitmap.size();
    } else {
        p.m_metafile = TMetafile::FromBytes(graphic, nullptr);
        if (p.m_metafile)
            p.m_size = p.m_metafile->size();
    }
    return p;
}

QByteArray TPicture::GraphicBytes() const
{
    // Only the name is skipped, so the result still begins with the 4-byte count.
    return m_data.isEmpty() ? QByteArray() : m_data.mid(1 + uchar(m_data[0]));
}

bool TPicture::Draw(QPainter& painter, const QRectF& target) const
{
    if (m_metafile) {
        m_metafile->draw(painter, target);
        return true;
    }
    // False tells the caller that nothing was drawn, so TGImage draws its white framed box
    // instead.
    if (m_bitmap.isNull())
        return false;
    painter.drawImage(target, m_bitmap);
    return true;
}

} // namespace orv

#pragma once
// The picture decorated text tiles into its letters: a bitmap, kept as the bytes it is stored
// as (a 4-byte length, then a Windows bitmap file), so that a document is written back exactly
// as it was read.
#include <QByteArray>
#include <QImage>

namespace orv {

class TSuperTextBitmap
{
public:
    // An empty bitmap (0 x 0).
    TSuperTextBitmap() = default;
    // The bitmap of an image (transparent pixels laid over white); empty for a null image.
    static TSuperTextBitmap FromImage(const QImage& image);
    // The content of a stored "Image.Data": a 4-byte length N, then N bytes of a bitmap file.
    // Throws EStreamError ("Invalid property value") when the length does not match. No bytes
    // at all or N = 0 is an empty bitmap; bytes no reader understands are kept and drawn as an
    // empty bitmap.
    static TSuperTextBitmap FromData(const QByteArray& data);

    bool IsEmpty() const { return m_data.isEmpty(); }
    // What "Image.Data" holds; empty for an empty bitmap.
    const QByteArray& Data() const { return m_data; }
    // The decoded pixels; null for an empty or undecodable bitmap.
    const QImage& Bitmap() const { return m_bitmap; }
    int Width() const { return m_bitmap.width(); }
    int Height() const { return m_bitmap.height(); }

    bool operator==(const TSuperTextBitmap& o) const { return m_data == o.m_data; }

private:
    QByteArray m_data;
    QImage m_bitmap;
};

} // namespace orv

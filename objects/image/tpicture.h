#pragma once
// The picture an image object shows: empty, a bitmap or a metafile. It keeps the bytes it is
// stored as (the graphic's class name, then the graphic's own data), so that a picture read
// from a document is written back exactly as it was read.
#include "pictures/metafile.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

class QPainter;

namespace orv {

struct TPictureFile;

class TPicture
{
public:
    // An empty picture.
    TPicture() = default;
    // The picture of a loaded image file.
    static TPicture FromFile(const TPictureFile& file);
    static TPicture FromBitmap(const QImage& image);
    // The content of a stored "Data" property: a short string with the class name ("TBitmap" or
    // "TMetafile"), a 32-bit byte count and that many bytes (a BMP file; an enhanced or
    // placeable Windows metafile). Throws EStreamError ("Invalid property value") when the
    // bytes do not have this shape. A graphic that cannot be decoded is kept, and drawn as an
    // empty picture.
    static TPicture FromData(const QByteArray& data);

    bool IsEmpty() const { return m_data.isEmpty(); }
    // "TBitmap", "TMetafile", or empty.
    QByteArray ClassName() const { return m_className; }
    bool IsBitmap() const { return m_className == "TBitmap"; }
    bool IsMetafile() const { return m_className == "TMetafile"; }
    // What "Picture.Data" holds; empty for an empty picture.
    const QByteArray& Data() const { return m_data; }
    // The stored graphic's bytes after the class name (count and graphic).
    QByteArray GraphicBytes() const;
    // The natural size in pixels: the bitmap's, or the metafile's at 96 pixels per inch; empty
    // when the graphic cannot be decoded.
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    const QImage& Bitmap() const { return m_bitmap; }
    const std::optional<TMetafile>& Metafile() const { return m_metafile; }

    // Draws the graphic stretched into the target; false for an empty or undecodable picture.
    bool Draw(QPainter& painter, const QRectF& target) const;

    bool operator==(const TPicture& o) const { return m_data == o.m_data; }

private:
    QByteArray m_className;
    QByteArray m_data;
    QImage m_bitmap;
    std::optional<TMetafile> m_metafile;
    QSize m_size;
};

} // namespace orv

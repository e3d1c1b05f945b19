#pragma once
// Loading the picture of an image file: a bitmap or a metafile, chosen by the file name as the
// image object's browser does. JPG, JIF, GIF, BMP, DIB, RLE, TGA, PCX and PNG files become
// bitmaps, ICO files the bitmap of their largest icon; WMF and EMF files become metafiles, and
// SVG files a vector drawing stored as an enhanced metafile (TMetafile::FromSvg); any other
// name is refused.
#include "pictures/imagekind.h"
#include "pictures/metafile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class QIODevice;

namespace orv {

struct TPictureFile
{
    TImageFileKind kind = ifkUnknown;
    QImage bitmap;                     // 32-bit RGB; null for a metafile
    std::optional<TMetafile> metafile; // set for a metafile
    // The BMP file to store for the bitmap: a BMP file's own bytes, else the bitmap in BMP.
    QByteArray bmpBytes;
    bool isMetafile() const { return metafile.has_value(); }
    // The size in page pixels.
    QSize size() const { return metafile ? metafile->size() : bitmap.size(); }
};

// Decodes the bytes of a file named `fileName`. False and a message when it cannot.
bool LoadPictureBytes(const QByteArray& bytes, const QString& fileName, TPictureFile* out,
                      QString* error);
// Reads the device (within the file size limit) and decodes it.
bool LoadPictureDevice(QIODevice& device, const QString& fileName, TPictureFile* out,
                       QString* error);
// Reads the regular file (within the file size limit) and decodes it.
bool LoadPictureFile(const QString& path, TPictureFile* out, QString* error);

} // namespace orv

#pragma once
// Decoders of bitmap image files. Each takes the whole file as bytes and gives an image in
// 32-bit RGB (transparent pixels already laid over white, as a picture on the page shows
// them), or a null image and a message saying why it could not.
//
// Limits keep a damaged or hostile file from exhausting memory: a file is read up to
// kMaxImageFileBytes, and an image may have at most kMaxImageSide pixels on a side and
// kMaxImagePixels pixels in all; the size is checked before any pixel memory is taken.
#include "pictures/imagekind.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

namespace orv {

constexpr qint64 kMaxImageFileBytes = 128 * 1024 * 1024;
constexpr int kMaxImageSide = 20000;
constexpr qint64 kMaxImagePixels = 40'000'000;

// True when an image of this size may be made.
bool ImageSizeAllowed(qint64 width, qint64 height);

// Reads the rest of a device, at most kMaxImageFileBytes; false and a message when it is
// larger or cannot be read.
bool ReadImageFileBytes(QIODevice& device, QByteArray* bytes, QString* error);

// BMP (1, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8, rows from the bottom or from the top, the
// OS/2 header), JPEG (JIF), GIF (the first frame) through Qt's readers; `format` names the
// reader ("bmp", "jpeg", "gif"), so that a .dib or .rle file is read as the BMP it is.
QImage ReadQtImage(const QByteArray& bytes, const char* format, QString* error);
// An icon file: its largest image, laid over white.
QImage ReadIcoImage(const QByteArray& bytes, QString* error);
// TGA: uncompressed and run-length, true colour, colour-mapped and grey.
QImage ReadTgaImage(const QByteArray& bytes, QString* error);
// PCX: 1 bit (black and white), 16 colours in four bit planes or packed four bits to a byte
// (palette in the header), 256 colours (palette at the end) or grey, 24 bits in three planes.
QImage ReadPcxImage(const QByteArray& bytes, QString* error);

// The bitmap of a file of a kind that holds one (all but metafiles, SVG and ifkUnknown): BMP
// for BMP, DIB and RLE, JPEG for JPG and JIF, the largest icon of an ICO, and so on.
QImage ReadBitmapFile(const QByteArray& bytes, TImageFileKind kind, QString* error);

// A packed DIB (header, colour table, bits: a BMP file without its 14-byte file header) as a
// BMP file; empty when the header is none of the known ones.
QByteArray BmpFileFromDib(const QByteArray& dib);

// A copy in 32-bit RGB with transparent pixels laid over white.
QImage OverWhite(const QImage& image);

// The image as a BMP file (24 bits, rows from the bottom), as pictures store bitmaps.
QByteArray BmpFileBytes(const QImage& image);

} // namespace orv

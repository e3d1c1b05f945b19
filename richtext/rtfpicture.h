#pragma once
// Pictures inside RTF: decoding the bytes of a \pict group into an image and its size on the
// page, and writing a picture group back.
#include "richtext/rtfformat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QTextDocument;
class QTextImageFormat;

namespace orv {

// A picture is left out when one side is above this many pixels, when it has more pixels than
// kRtfMaxPicturePixels, or when the document's pictures together would pass the total.
constexpr int kRtfMaxPictureSide = 10000;
constexpr qint64 kRtfMaxPicturePixels = 25'000'000;
constexpr qint64 kRtfMaxPicturePixelsTotal = 64'000'000;

// What a \pict group said: its kind, its bytes and its size words.
struct RtfPictureData
{
    enum Kind { Unknown, Encoded, Dib, Ddb, Wmf, Emf, Unsupported } kind = Unknown;
    QByteArray data;
    int picw = 0, pich = 0;   // pixels (bitmaps) or hundredths of a millimetre (metafiles)
    int goalw = 0, goalh = 0; // twips
    int scalex = 100, scaley = 100;
    int bitsPerPixel = 1, planes = 1, widthBytes = 0; // \wbitmap
    int mapMode = 8;                                  // \wmetafileN
};

struct RtfPicture
{
    bool valid = false;
    bool metafile = false;
    RtfPictureKind kind = RtfPictureKind::Bitmap;
    QImage image;      // the bitmap, or a transparent placeholder for a metafile
    qreal widthPx = 0; // size on the page, page pixels
    qreal heightPx = 0;
    QByteArray data; // metafiles: the original bytes
    int mapMode = 8;
    QSize extent; // metafiles: \picw, \pich
};

// Decodes one picture; invalid when the bytes are no picture this engine reads or when it is
// larger than the limits or than `pixelBudget`.
RtfPicture DecodeRtfPicture(const RtfPictureData& data, qint64 pixelBudget);

// Bitmaps up to this many pixels are also written as a metafile for readers without PNG.
constexpr qint64 kRtfMaxFallbackPixels = 512 * 512;

// The picture of one image of a document: the original bytes for metafiles; for bitmaps a
// PNG \pict inside \*\shppict followed by a \nonshppict metafile of the same bitmap (a PNG
// \pict alone above kRtfMaxFallbackPixels). Empty when the document has no image under the
// format's name.
QByteArray RtfPictureGroup(const QTextDocument& doc, const QTextImageFormat& format);

// A Windows metafile (without placeable header, as RTF holds it) that draws `image` as a
// 24-bit DIB stretched over a window of its pixel size; transparent pixels become white.
QByteArray RtfDibMetafile(const QImage& image);

} // namespace orv

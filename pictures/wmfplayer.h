#pragma once
// A player of Windows metafiles on a QPainter: the placeable header, the mapping modes with
// window and viewport, pens, brushes (solid, hatched, pattern), fonts, lines, shapes, arcs,
// polygons, text, bitmaps (DIB records), clipping rectangles, saved states, and object
// selection and deletion. Records it does not know are skipped.
//
// The metafile's frame (the placeable header's bounding box, or else the window the records
// set, or else the extent a caller gives) is drawn onto the target rectangle.
#include <QByteArray>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace orv {

constexpr quint32 kPlaceableWmfKey = 0x9AC6CDD7;
// A metafile is played up to this many records, so that a damaged one cannot take minutes.
constexpr int kMaxWmfRecords = 1'000'000;

// A metafile without the placeable header whose units are of no known size is drawn at most
// this many pixels on its longer side.
constexpr double kMaxUnplacedWmfSide = 1024;

struct TWmfInfo
{
    bool placeable = false;
    QRect bounds;            // placeable: the bounding box in the metafile's own units
    int unitsPerInch = 0;    // placeable: units of the bounding box per inch
    QRect window;            // the window (origin, extent) in force when the drawing begins
    int mapMode = 1;         // the mapping mode then (MM_TEXT unless set)
    QSize viewportExt{0, 0}; // the viewport's extent then (0 x 0 unless set)
    QRect drawn;             // the logical points the records draw (null when none)
    qsizetype recordsAt = 0; // where the standard header begins
};

// Checks the headers; false and a message when the bytes are no Windows metafile.
bool ParseWmf(const QByteArray& bytes, TWmfInfo* info, QString* error);

// The rectangle in logical units the metafile is drawn from: the placeable bounding box, else
// the window, else what the records draw.
QRect WmfFrame(const TWmfInfo& info);

// The size in page pixels (96 per inch) of a placeable metafile. Without the placeable header:
// its frame in the units of the mapping mode (fixed units, the viewport of an anisotropic
// mapping, or else pixels, the longer side at most kMaxUnplacedWmfSide); empty when the records
// neither set a window nor draw.
QSize WmfNaturalSize(const TWmfInfo& info);

// Plays the records onto the painter so that the frame fills `target`. `frameHint` is used
// for a metafile that has neither a placeable header nor a window. False when the bytes are
// no metafile (nothing is drawn then).
bool PlayWmf(QPainter& painter, const QByteArray& bytes, const QRectF& target,
             const QRect& frameHint = QRect());

// A placeable header (22 bytes) for records that have none: the bounding box in logical units
// and how many of them make an inch.
QByteArray PlaceableWmfHeader(const QRect& bounds, int unitsPerInch);

} // namespace orv

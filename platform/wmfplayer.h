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

struct TWmfInfo
{
    bool placeable = false;
    QRect bounds;            // placeable: the bounding box in the metafile's own units
    int unitsPerInch = 0;    // placeable: units of the bounding box per inch
    QRect window;            // the first window origin and extent the records set (may be empty)
    qsizetype recordsAt = 0; // where the standard header begins
};

// Checks the headers; false and a message when the bytes are no Windows metafile.
bool ParseWmf(const QByteArray& bytes, TWmfInfo* info, QString* error);

// The size in page pixels (96 per inch) of a placeable metafile; for one without the
// placeable header, its window taken as pixels; empty when neither is known.
QSize WmfNaturalSize(const TWmfInfo& info);

// Plays the records onto the painter so that the frame fills `target`. `frameHint` is used
// for a metafile that has neither a placeable header nor a window. False when the bytes are
// no metafile (nothing is drawn then).
bool PlayWmf(QPainter& painter, const QByteArray& bytes, const QRectF& target,
             const QRect& frameHint = QRect());

// A placeable header (22 bytes) for records that have none, giving a bounding box of the
// window in units of 2540 per inch (the window taken as pixels).
QByteArray PlaceableWmfHeader(const QRect& bounds, int unitsPerInch);

} // namespace orv

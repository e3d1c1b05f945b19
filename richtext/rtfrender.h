#pragma once
// Painting a rich text document into a rectangle at a zoom.
//
// Zoom semantics: the document is laid out once at the page width, the rectangle's width in
// page pixels (rect width × 100 / zoom), on a 96 pixels-per-inch device with no document
// margin, and then drawn scaled by zoom / 100. Line breaks are therefore the same at every
// zoom, and a caller that keeps the document (keyed by its content and page width) repaints it
// at any zoom without laying it out again: layout happens only when the page width changes.
#include <QPicture>
#include <QRect>

class QPainter;
class QTextDocument;

namespace orv {

// The zoom percent painting uses: clamped to 1..1000.
int ClampRtfZoom(int zoomPercent);
// The page a rectangle of `rect` pixels shows at `zoomPercent`: its size in page pixels.
QSizeF RtfPageSize(const QSize& rect, int zoomPercent);

// Lays `doc` out at `pageWidth` page pixels on the page device, with no document margin, the
// default font and the word wrapping of a fresh document (no-op when it already is). Every
// view of a document that lays it out here breaks its lines at the same places.
void LayoutRtfDocument(QTextDocument& doc, qreal pageWidth);

// Paints `doc` word-wrapped into `rect` (top-left at rect's origin; width and height from it,
// in the painter's pixels) at `zoomPercent` (clamped to 1..1000). Text beyond the rectangle's
// height is clipped, and not laid out either: a note of any size costs what the rectangle
// shows (a document with very long paragraphs is painted from a copy of its visible
// beginning, and `doc` itself is then left as it was). With `transparent` nothing but the text
// is drawn; otherwise the rectangle is first filled white. With `markCut`, text cut off at the
// bottom is shown by a small dark triangle in the bottom right corner.
void PaintRtfDocument(QPainter& painter, QTextDocument& doc, const QRect& rect, int zoomPercent,
                      bool transparent, bool markCut = false);

// The same painting at zoom 100 into (0, 0, widthPx, heightPx), recorded as a scalable
// picture whose bounding rectangle is that rectangle; printing stretches it into a cell.
// QPainter::drawPicture scales by the target device's resolution against the picture's own
// (logicalDpiX), so a printer painter stretching it into a rectangle scales by
// rect.width() / widthPx × picture.logicalDpiX() / device.logicalDpiX().
QPicture RecordRtfDocument(QTextDocument& doc, int widthPx, int heightPx, bool transparent,
                           bool markCut = false);

} // namespace orv

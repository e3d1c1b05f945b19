#pragma once
// "Save As Bitmap": the page with its objects at full size (100 %), whatever the zoom on screen.
#include <QImage>
#include <QString>

namespace orv {

class TCalendarPanel32;

// The calendar and its page objects as the window shows them, without selection marks.
QImage PageAsShown(TCalendarPanel32& page);
// The page at 100 %: drawn from a copy of the document (what Save writes), so the page on
// screen keeps its zoom, its selection and its state.
QImage PageAtFullSize(const TCalendarPanel32& page);

} // namespace orv

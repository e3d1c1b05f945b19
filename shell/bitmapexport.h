#pragma once
// "Save As Bitmap": the page as it is shown, its objects included, at the current zoom (a user
// zooms in for a larger picture).
#include <QImage>
#include <QString>

namespace orv {

class TCalendarPanel32;

// The calendar and its page objects as the window shows them, without selection marks.
QImage PageAsShown(TCalendarPanel32& page);

} // namespace orv

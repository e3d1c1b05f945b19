#pragma once
// "Save As Bitmap": the page as it is shown, its objects included, at the current zoom (a user
// zooms in for a larger picture), written as a 24-bit Windows bitmap.
#include <QImage>
#include <QString>

namespace orv {

class TCalendarPanel32;

// The calendar and its page objects as the window shows them, without selection marks.
QImage PageAsShown(TCalendarPanel32& page);
// Writes `image` as a 24-bit BMP through a temporary file; false and `error` on failure, the
// file at `path` then being untouched.
bool WriteBitmapFile(const QImage& image, const QString& path, QString* error);

} // namespace orv

/*
 * Renders the calendar page into an image for export, drawn from a full-size copy of the document.
 */
#include "shell/bitmapexport.h"

#include "calendar/calpanel32.h"

#include <QBuffer>
#include <QPainter>

namespace orv {

QImage PageAsShown(TCalendarPanel32& page)
{
    // The image is at least 1 × 1 pixel, even for an empty page.
    QImage image(std::max(1, page.Width()), std::max(1, page.Height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    const bool marks = page.ShowSelectionMarks;
    // The marks are switched off only while painting. The painter finishes at the closing brace,
    // before the marks are restored.
    page.ShowSelectionMarks = false;
    {
        QPainter painter(&image);
        page.Paint(painter);
    }
    page.ShowSelectionMarks = marks;
    return image;
}

QImage PageAtFullSize(const TCalendarPanel32& page)
{
    QBuffer bytes;
    bytes.setData(page.DocumentCopy());
    bytes.open(QIODevice::ReadOnly);
    QObject owner;
    TCalendarPanel32 copy;
    copy.SetVisible(page.Visible());
    copy.ReadDocument(&bytes, &owner);
    copy.HookAllObjects();
    return PageAsShown(copy);
}

} // namespace orv

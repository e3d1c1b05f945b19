#include "shell/bitmapexport.h"

#include "calendar/calpanel32.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>

namespace orv {

QImage PageAsShown(TCalendarPanel32& page)
{
    QImage image(std::max(1, page.Width()), std::max(1, page.Height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    const bool marks = page.ShowSelectionMarks;
    page.ShowSelectionMarks = false;
    {
        QPainter painter(&image);
        page.Paint(painter);
    }
    page.ShowSelectionMarks = marks;
    return image;
}

bool WriteBitmapFile(const QImage& image, const QString& path, QString* error)
{
    // Encoded in memory first, so every write to the file can be checked.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
            if (error)
                *error = QStringLiteral("The picture could not be encoded.");
            return false;
        }
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace orv

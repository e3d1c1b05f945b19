#pragma once
// A page object drawn on the screen at zoom 1 and on paper, compared: the sheet printed at a
// resolution other than the page's is brought to the page's pixels, so that a drawing placed
// or sized wrongly on one medium shows as a large difference.
#include "print/basereport.h"
#include "surface/tggraphiccontrol.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace orv::test {

// The object painted on a white page of `size` pixels at zoom 1.
inline QImage OnScreen(TGGraphicControl& object, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    object.Paint(painter);
    return image;
}

// The object printed on a white sheet at `dpi`, brought to `size` page pixels.
inline QImage OnPaper(TGGraphicControl& object, QSize size, int dpi)
{
    QImage sheet(int(std::ceil(size.width() * dpi / 96.0)),
                 int(std::ceil(size.height() * dpi / 96.0)), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        TBaseReport report(&painter, dpi, dpi);
        object.PrintTo(&report, 0, 0);
    }
    return sheet.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The mean difference of two pictures of the same size inside `area`, over every channel (0 the
// same, 255 black against white everywhere), compared at a quarter of their size, where the
// edges each rasteriser smooths its own way count little and a drawing a few pixels off a lot.
inline double MeanDifference(const QImage& a, const QImage& b, const QRect& area)
{
    const QSize quarter = a.size() / 4;
    const QImage p = a.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage q = b.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect r(area.topLeft() / 4, area.size() / 4);
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = p.pixel(x, y);
            const QRgb d = q.pixel(x, y);
            sum += std::abs(qRed(c) - qRed(d)) + std::abs(qGreen(c) - qGreen(d)) +
                   std::abs(qBlue(c) - qBlue(d));
        }
    return sum / (3.0 * r.width() * r.height());
}

} // namespace orv::test

// Cursor images: the platform's standard shapes, and our own open hand (grab) and pointing
// hand, drawn here so no image file is needed.
#include "surface/cursors.h"
#include "surface/ui/surfacewidget.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

namespace {

QPixmap handPixmap(bool pointing)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (pointing) {
        // One raised finger over a closed fist.
        path.addRoundedRect(QRectF(11, 2, 5, 16), 2.5, 2.5);
        path.addRoundedRect(QRectF(8, 13, 16, 13), 4, 4);
        path.addRoundedRect(QRectF(5, 14, 5, 9), 2.5, 2.5);
    } else {
        // Four spread fingers and a thumb.
        for (int i = 0; i < 4; ++i)
            path.addRoundedRect(QRectF(8 + i * 4.5, 4 + (i == 0 || i == 3 ? 3 : 0), 4, 13), 2, 2);
        path.addRoundedRect(QRectF(8, 12, 18, 14), 4, 4);
        path.addRoundedRect(QRectF(3, 14, 7, 5), 2.5, 2.5);
    }
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path.simplified(), Qt::white);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPath(path.simplified());
    return pm;
}

} // namespace

QCursor CursorFor(int cursor)
{
    switch (cursor) {
    case crGrab:
        return QCursor(handPixmap(false), 16, 12);
    case crHandPoint:
        return QCursor(handPixmap(true), 13, 2);
    case crNone:
        return QCursor(Qt::BlankCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragCopyCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace orv

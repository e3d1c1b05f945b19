/*
 * Draws the toolbar icons in code instead of loading images. MakeToolIcon paints the chosen
 * ToolIcon into pixmaps of 22×22 logical pixels at device ratios 1 and 2 and joins both in one
 * QIcon. paint selects the drawing with a switch, sharing drawMagnifier and drawText; every
 * coordinate is in that 22-unit space.
 */
#include "shell/toolicons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

namespace {

// The lens spans 3 to 15, so its centre is (9,9), where the minus bar and, for plus, the vertical
// bar cross; the handle runs from the lens edge to (20,20).
void drawMagnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(20, 20));
    p.setPen(QPen(QColor(20, 20, 120), 2));
    p.drawLine(QPointF(6, 9), QPointF(12, 9));
    if (plus)
        p.drawLine(QPointF(9, 6), QPointF(9, 12));
}

// Bold text centred in the whole 22×22 box; italic is optional.
void drawText(QPainter& p, const QString& text, const QColor& color, int pixelSize, bool italic)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(0, 0, 22, 22), Qt::AlignCenter, text);
}

void paint(QPainter& p, ToolIcon which)
{
    // Antialiasing is on for every icon; half-unit coordinates such as 3.5 put 1-pixel lines on
    // pixel centres so they stay sharp at ratio 1.
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case ToolIcon::ZoomIn:
        drawMagnifier(p, true);
        break;
    case ToolIcon::ZoomOut:
        drawMagnifier(p, false);
        break;
    case ToolIcon::Properties: {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 2.5, 15, 17));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(3.5, 2.5, 15, 4));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        // Three horizontal lines at y 10.5, 13.5 and 16.5 and three vertical ones at x 8.5, 13.5
        // and 18.5 form the grid under the red band.
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(4, 10.5 + 3 * i), QPointF(18, 10.5 + 3 * i));
            p.drawLine(QPointF(8.5 + 5 * i, 7), QPointF(8.5 + 5 * i, 19));
        }
        break;
    }
    case ToolIcon::Print: {
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(Qt::white);
        // Drawn back to front: the paper on top, the printer body over it, then the output sheet
        // in front.
        p.drawRect(QRectF(6.5, 2.5, 9, 7));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 13.5, 9, 6));
        break;
    }
    case ToolIcon::Preview: {
        // A sheet under a magnifier.
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 12, 16));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(4.5, 5.5 + 3 * i), QPointF(12.5, 5.5 + 3 * i));
        // The magnifier is moved and shrunk into the sheet's corner: its lens centre (9,9) lands
        // at 8 + 0.6 × 9 = 13.4, and the handle's end (20,20) at 20.
        p.translate(8, 8);
        p.scale(0.6, 0.6);
        drawMagnifier(p, false);
        break;
    }
    case ToolIcon::IconTool: {
        p.setPen(Qt::NoPen);
        const QColor colors[4] = {QColor(230, 70, 60), QColor(60, 160, 70), QColor(50, 110, 210),
                                  QColor(240, 190, 40)};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colors[i]);
            // i % 2 picks the column and i / 2 the row, so the squares sit at 3 or 12: i = 3 gives
            // (12,12).
            p.drawRoundedRect(QRectF(3 + 9 * (i % 2), 3 + 9 * (i / 2), 7, 7), 1.5, 1.5);
        }
        break;
    }
    case ToolIcon::Pointer: {
        QPainterPath arrow;
        arrow.moveTo(6, 2);
        arrow.lineTo(6, 18);
        arrow.lineTo(10, 14);
        arrow.lineTo(13, 20);
        arrow.lineTo(15.5, 19);
        arrow.lineTo(12.5, 13);
        arrow.lineTo(18, 13);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case ToolIcon::Text:
        p.setPen(Qt::NoPen);
        drawText(p, QStringLiteral("A"), QColor(140, 140, 140), 18, false);
        // The grey A drawn first shows through as a shadow once the blue A is drawn 1.5 units up
        // and left.
        p.translate(-1.5, -1.5);
        drawText(p, QStringLiteral("A"), QColor(20, 20, 140), 18, false);
        break;
    case ToolIcon::Image: {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(190, 225, 250));
        p.drawRect(QRectF(2.5, 4.5, 17, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QRectF(13, 6.5, 4, 4));
        p.setBrush(QColor(60, 150, 70));
        QPolygonF hill;
        // A green triangle over the sky, with the sun drawn before it.
        hill << QPointF(3, 17) << QPointF(9, 9) << QPointF(14, 17);
        p.drawPolygon(hill);
        break;
    }
    case ToolIcon::RichText: {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(200, 30, 30));
        p.drawText(QPointF(2, 12), QStringLiteral("R"));
        // The second letter switches from bold to italic and sits lower right of the R.
        f.setItalic(true);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(30, 90, 200));
        p.drawText(QPointF(10, 19), QStringLiteral("t"));
        break;
    }
    case ToolIcon::SuperText: {
        QLinearGradient g(0, 2, 0, 20);
        g.setColorAt(0, QColor(255, 200, 0));
        g.setColorAt(1, QColor(220, 30, 120));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(19);
        f.setBold(true);
        QPainterPath path;
        // The letter becomes a path so it can be filled with the gradient and outlined; the
        // gradient's 2-to-20 span covers the glyph from top to baseline.
        path.addText(QPointF(5, 18), f, QStringLiteral("S"));
        p.setPen(QPen(QColor(60, 20, 60), 1));
        p.setBrush(g);
        p.drawPath(path);
        break;
    }
    case ToolIcon::FloatingCalendar: {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 4.5, 15, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 180));
        p.drawRect(QRectF(4, 5, 14, 3));
        p.setBrush(QColor(90, 90, 90));
        // Three rows of four 2×2 day cells below the blue header; columns step 3.3, so the last
        // starts at x 14.9.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(5 + 3.3 * c, 9.5 + 3 * r, 2, 2));
        break;
    }
    }
}

} // namespace

QIcon MakeToolIcon(ToolIcon which)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        // The physical size is 22 × scale and the device ratio brings the logical size back to 22,
        // so paint draws the same coordinates for both pixmaps.
        QPixmap pm(22 * scale, 22 * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(p, which);
        // The painter is ended before the pixmap is added, so all drawing is finished first.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace orv

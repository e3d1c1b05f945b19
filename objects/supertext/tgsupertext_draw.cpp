// Decorated text on screen: the gradient, and the layers (background, shadow, face, outline)
// drawn with the letters as the clipping path.
#include "objects/supertext/tgsupertext.h"

#include "pictures/imageread.h"
#include "surface/tgbasepanel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// An outline wider than this is drawn this wide: a value from a damaged document must not
// make the stroker work on a pen wider than any page.
constexpr int kMaxOutlinePixels = 1000;

} // namespace

TColor GradientBandColor(TColor from, TColor to, TFillDirection direction, int band)
{
    const bool forward = direction == gdDown || direction == gdRight;
    const QColor start = ColorToQColor(forward ? from : to);
    const QColor end = ColorToQColor(forward ? to : from);
    auto channel = [band](int s, int e) { return (s + MulDiv(band, e - s, 255)) & 0xFF; };
    return RGBColor(channel(start.red(), end.red()), channel(start.green(), end.green()),
                    channel(start.blue(), end.blue()));
}

QImage RenderGradient(QSize size, TColor from, TColor to, TFillDirection direction)
{
    if (size.isEmpty() || !ImageSizeAllowed(size.width(), size.height()))
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    QPainter p(&image);
    const bool columns = direction == gdLeft || direction == gdRight;
    const int extent = columns ? size.width() : size.height();
    for (int i = 0; i < 256; ++i) {
        const int a = MulDiv(i, extent, 256);
        const int b = MulDiv(i + 1, extent, 256);
        if (b <= a)
            continue;
        const QColor c = ColorToQColor(GradientBandColor(from, to, direction, i));
        p.fillRect(columns ? QRect(a, 0, b - a, size.height()) : QRect(0, a, size.width(), b - a),
                   c);
    }
    return image;
}

void TGSuperText::RebuildGradientBitmap()
{
    m_gradientBitmap = RenderGradient(QSize(Width(), Height()), m_gradientFromColor,
                                      m_gradientToColor, m_fillDirection);
    Invalidate();
}

QPainterPath TGSuperText::textPath(const QString& text, QPoint origin, const QFont& font) const
{
    QPainterPath path;
    path.addText(QPointF(origin.x(), origin.y() + QFontMetrics(font).ascent()), font, text);
    return path;
}

void TGSuperText::tile(QPainter& painter, const QImage& bitmap, bool zoomed) const
{
    if (bitmap.width() < 1 || bitmap.height() < 1)
        return;
    int tw = bitmap.width();
    int th = bitmap.height();
    if (zoomed && Zoom() != 1.0f) {
        // A tile that truncates to nothing is still one pixel, so the tiling ends.
        tw = std::max(1, int(std::trunc(tw * double(Zoom()))));
        th = std::max(1, int(std::trunc(th * double(Zoom()))));
    }
    if (tw == Width() && th == Height() && bitmap.size() == QSize(tw, th)) {
        painter.drawImage(0, 0, bitmap);
        return;
    }
    // Tiles from the object's corner, each the picture stretched to the tile size: one fill
    // with the stretched picture as its pattern, however small the picture.
    const QImage pattern =
        bitmap.size() == QSize(tw, th) ? bitmap : bitmap.scaled(tw, th, Qt::IgnoreAspectRatio);
    if (pattern.isNull())
        return;
    painter.save();
    painter.setBrushOrigin(0, 0);
    painter.fillRect(QRect(0, 0, Width(), Height()), QBrush(pattern));
    painter.restore();
}

void TGSuperText::Draw(QPainter& painter) const
{
    const TSuperTextLayout layout = shownLayout();
    const int w = Width();
    const int h = Height();
    painter.save();
    painter.setClipRect(QRect(0, 0, w, h),
                        painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Pictures are stretched pixel for pixel, as the page shows every bitmap.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect frame(0, 0, w - 1, h - 1);

    if (!m_controlTransparent)
        painter.fillRect(QRect(0, 0, w, h), ColorToQColor(m_bgColor));
    if (m_borderStyle == bsSingle) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }

    const QString s = visibleCaption(layout);
    if (s.isEmpty()) {
        // Nothing fits: a crossed box says so.
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.drawLine(0, 0, w, h);
        painter.drawLine(w, 0, 0, h);
        painter.restore();
        return;
    }

    const QFont font = CanvasFont();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_shadowDepth >= 1 && m_shadowOrientation != sdNone)
        painter.fillPath(textPath(s, layout.ShadowOrigin, font), ColorToQColor(m_shadowColor));

    if (m_surfaceType != stBrushTransparent) {
        const QPainterPath face = textPath(s, layout.TextOrigin, font);
        painter.save();
        painter.setClipPath(face, Qt::IntersectClip);
        switch (m_surfaceType) {
        case stNormal:
            painter.fillRect(QRect(0, 0, w, h), ColorToQColor(m_font.Color()));
            break;
        case stBrushImage:
            tile(painter, m_image.Bitmap(), true);
            break;
        case stGradientFill:
            // Drawing never changes the object: a gradient not made for this size yet (a
            // drawing in the middle of a resize) is made for this drawing only.
            if (m_gradientBitmap.size() == QSize(w, h))
                tile(painter, m_gradientBitmap, false);
            else
                tile(painter,
                     RenderGradient(QSize(w, h), m_gradientFromColor, m_gradientToColor,
                                    m_fillDirection),
                     false);
            break;
        case stBrushTransparent:
            break;
        }
        painter.restore();
    }

    if (m_outlineStyle != psClear && m_outlineWidth >= 1) {
        // A pen wider than one pixel is always solid.
        const int width = std::min(m_outlineWidth, kMaxOutlinePixels);
        Qt::PenStyle style = Qt::SolidLine;
        if (width == 1) {
            switch (m_outlineStyle) {
            case psDash:
                style = Qt::DashLine;
                break;
            case psDot:
                style = Qt::DotLine;
                break;
            case psDashDot:
                style = Qt::DashDotLine;
                break;
            case psDashDotDot:
                style = Qt::DashDotDotLine;
                break;
            default:
                break;
            }
        }
        painter.setPen(QPen(ColorToQColor(m_outlineColor), width, style));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(textPath(s, layout.TextOrigin, font));
    }
    painter.restore();
}

void TGSuperText::Paint(QPainter& painter)
{
    if (Parent() && Parent()->PaintSuspended)
        return;
    painter.save();
    painter.translate(Left(), Top());
    Draw(painter);
    painter.restore();
    DrawHandles(painter);
}

} // namespace orv

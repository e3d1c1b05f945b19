// Decorated text on the screen and on paper: the gradient, and the layers (background, shadow,
// face, outline) drawn with the letters as the clipping path, on a canvas of either medium.
#include "objects/supertext/tgsupertext.h"

#include "canvas/canvas.h"
#include "pictures/imageread.h"
#include "surface/tgbasepanel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// An outline wider than this is drawn this wide: a value from a damaged document must not
// make the stroker work on a pen wider than any page.
constexpr int kMaxOutlinePixels = 1000;

// The 256 bands of a gradient across `area`, in its direction.
void drawGradient(Canvas& canvas, const QRect& area, TColor from, TColor to, TFillDirection dir)
{
    const bool columns = dir == gdLeft || dir == gdRight;
    const int extent = columns ? area.width() : area.height();
    for (int i = 0; i < 256; ++i) {
        const int a = MulDiv(i, extent, 256);
        const int b = MulDiv(i + 1, extent, 256);
        if (b <= a)
            continue;
        const TColor c = GradientBandColor(from, to, dir, i);
        if (columns)
            canvas.Fill(area.left() + a, area.top(), area.left() + b, BottomOf(area), c);
        else
            canvas.Fill(area.left(), area.top() + a, RightOf(area), area.top() + b, c);
    }
}

Qt::PenStyle dashesOf(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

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
    ScreenCanvas canvas(&p, 1.0);
    drawGradient(canvas, QRect(QPoint(0, 0), size), from, to, direction);
    return image;
}

void TGSuperText::RebuildGradientBitmap()
{
    m_gradientBitmap = RenderGradient(QSize(Width(), Height()), m_gradientFromColor,
                                      m_gradientToColor, m_fillDirection);
    Invalidate();
}

void TGSuperText::draw(Canvas& canvas, const CanvasPlace& place) const
{
    const TSuperTextLayout layout = shownLayout();
    const int w = Width();
    const int h = Height();
    const QRect box = place.Rect(0, 0, w, h);

    if (!m_controlTransparent)
        canvas.Fill(box, m_bgColor);
    if (m_borderStyle == bsSingle)
        canvas.Frame(box);

    canvas.BeginClip(box);
    const QString s = visibleCaption(layout);
    if (s.isEmpty()) {
        // Nothing fits: the screen says so with a crossed box; paper shows the box alone.
        if (!canvas.OnPaper() && canvas.Painter()) {
            canvas.Frame(box);
            QPainter& p = *canvas.Painter();
            p.save();
            p.setPen(QPen(Qt::black, 0));
            p.drawLine(box.topLeft(), QPoint(RightOf(box), BottomOf(box)));
            p.drawLine(QPoint(RightOf(box), box.top()), QPoint(box.left(), BottomOf(box)));
            p.restore();
        }
        canvas.EndClip();
        return;
    }

    canvas.SetFont(m_font, Zoom(), m_font.Color());
    // The letters' baseline lies the font's ascent below their line's top on screen, 0.88 of
    // the font's size below it on paper.
    const double drop = canvas.OnPaper() ? canvas.FontPixels(0.88) : canvas.Ascent();
    auto letters = [&](QPoint origin) {
        return canvas.TextPath(s, place.At(origin) + QPointF(0, drop));
    };

    if (m_shadowDepth >= 1 && m_shadowOrientation != sdNone)
        canvas.FillPath(letters(layout.ShadowOrigin), m_shadowColor);

    if (m_surfaceType != stBrushTransparent) {
        // The face is filled over the whole object on screen. On paper it is filled over the
        // letters' box reaching 0.03 inch further to the left and up, where glyphs may
        // overhang their box at the printer's resolution; there tiles start, and the gradient
        // runs over that area widened by a quarter inch to the right and down.
        const double widen = 0.03 * kPagePPI;
        const double reach = 0.25 * kPagePPI;
        const TRect& t = layout.TextRect;
        const QRect area =
            canvas.OnPaper() ? place.Rect(t.Left - widen, t.Top - widen, t.Right, t.Bottom) : box;
        canvas.BeginClip(letters(layout.TextOrigin));
        switch (m_surfaceType) {
        case stNormal:
            canvas.Fill(area, m_font.Color());
            break;
        case stBrushImage: {
            // The picture's pixels are page pixels: each tile is the picture at the zoom.
            const QImage& picture = m_image.Bitmap();
            const double zoom = Zoom();
            const QSizeF tile(std::max(1.0, std::trunc(picture.width() * zoom)) * place.scaleX,
                              std::max(1.0, std::trunc(picture.height() * zoom)) * place.scaleY);
            canvas.Tile(area, picture, tile);
            break;
        }
        case stGradientFill:
            drawGradient(canvas,
                         canvas.OnPaper() ? place.Rect(t.Left - widen, t.Top - widen,
                                                       t.Right + reach, t.Bottom + reach)
                                          : area,
                         m_gradientFromColor, m_gradientToColor, m_fillDirection);
            break;
        case stBrushTransparent:
            break;
        }
        canvas.EndClip();
    }

    if (m_outlineStyle != psClear && m_outlineWidth >= 1) {
        const int width = std::min(m_outlineWidth, kMaxOutlinePixels);
        // On screen the width counts pixels, and a pen wider than one pixel is always solid.
        // On paper it counts hundredths of an inch, as wide as on the page near enough, at any
        // style.
        const int pixels =
            canvas.OnPaper() ? std::max(1, int(std::lround(width * 0.01 * kPagePPI * place.scaleX)))
                             : width;
        const Qt::PenStyle style =
            canvas.OnPaper() || width == 1 ? dashesOf(m_outlineStyle) : Qt::SolidLine;
        canvas.Stroke(letters(layout.TextOrigin), m_outlineColor, pixels, style);
    }
    canvas.EndClip();
}

void TGSuperText::Draw(QPainter& painter) const
{
    painter.save();
    ScreenCanvas canvas(&painter, Zoom());
    draw(canvas, ScreenPlace(QPoint(0, 0)));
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

void TGSuperText::PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    if (!report)
        return;
    PaperCanvas canvas(*report);
    draw(canvas, PaperPlace(*report, QPoint(Left(), Top()), offsetXInches, offsetYInches));
}

} // namespace orv

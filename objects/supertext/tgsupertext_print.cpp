// Decorated text on paper: the layers of the screen drawn through the report in inches, the
// letters as a clipping path at the printer's resolution. Page pixels are 1/96 inch.
#include "objects/supertext/tgsupertext.h"

#include "print/basereport.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr double kPPI = kPagePPI;

// Each clip rectangle reaches this far beyond the letters' box to the left and upward, so that
// glyphs overhanging their box on paper are not cut.
constexpr double kClipExtension = 0.03;
// The baseline lies this fraction of the font's height below the text line's top.
constexpr double kBaselineFactor = 0.88;
// Neighbouring tiles overlap by this much, so that no hairline gap shows between them.
constexpr double kTileOverlap = 0.01;
// The gradient is computed over an area this much wider and taller than the letters' box.
constexpr double kGradientExtension = 0.25;

Qt::PenStyle reportPenStyle(TPenStyle s)
{
    switch (s) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// A bitmap tiled over a rectangle of printer pixels, tiles stretched to the picture's size at
// the printer's resolution. A small picture is first repeated into a tile of about half an
// inch, so that a sheet is not covered with thousands of tiny images.
void tileOnPaper(TBaseReport& r, const QImage& bitmap, const QRect& area)
{
    if (bitmap.width() < 1 || bitmap.height() < 1)
        return;
    const double resX = r.DpiX();
    const double resY = r.DpiY();
    const int repeatX = std::max(1, int(std::ceil(0.5 * kPPI / bitmap.width())));
    const int repeatY = std::max(1, int(std::ceil(0.5 * kPPI / bitmap.height())));
    QImage tile = bitmap;
    if (repeatX > 1 || repeatY > 1) {
        tile = QImage(bitmap.width() * repeatX, bitmap.height() * repeatY, QImage::Format_RGB32);
        QPainter p(&tile);
        for (int j = 0; j < repeatY; ++j)
            for (int i = 0; i < repeatX; ++i)
                p.drawImage(i * bitmap.width(), j * bitmap.height(), bitmap);
    }
    const int tw = std::max(1, int(std::lround(tile.width() * resX / kPPI)));
    const int th = std::max(1, int(std::lround(tile.height() * resY / kPPI)));
    const int x0 = area.left();
    const int y0 = area.top();
    const int spanX = area.width() + tw;
    const int spanY = area.height() + th;
    for (int y = 0; y < spanY; y += th)
        for (int x = 0; x < spanX; x += tw) {
            const double left = (x0 + x) / resX;
            const double top = (y0 + y) / resY;
            r.DrawImage(r.RectToPixels(left, top, left + tw / resX + kTileOverlap,
                                       top + th / resY + kTileOverlap),
                        tile);
        }
}

// The 256 bands of a gradient across a rectangle of printer pixels widened by a quarter inch
// to the right and bottom.
void gradientOnPaper(TBaseReport& r, const QRect& area, TColor from, TColor to, TFillDirection dir)
{
    const int w = area.width() + int(std::trunc(kGradientExtension * r.DpiX()));
    const int h = area.height() + int(std::trunc(kGradientExtension * r.DpiY()));
    const bool columns = dir == gdLeft || dir == gdRight;
    const int extent = columns ? w : h;
    r.SetPen(clBlack, Qt::NoPen, 1);
    for (int i = 0; i < 256; ++i) {
        const int a = MulDiv(i, extent, 256);
        const int b = MulDiv(i + 1, extent, 256);
        if (b <= a)
            continue;
        r.SetBrush(GradientBandColor(from, to, dir, i), Qt::SolidPattern);
        r.FillRect(columns ? QRect(area.left() + a, area.top(), b - a, h)
                           : QRect(area.left(), area.top() + a, w, b - a));
    }
}

} // namespace

void TGSuperText::PrintTo(TBaseReport* report, double ox, double oy)
{
    if (!report)
        return;
    TBaseReport& r = *report;
    // The page is at zoom 1, so the object's layout is the one at its printed font size.
    const TSuperTextLayout layout = shownLayout();

    const int L = Left();
    const int T = Top();
    auto x = [&](int px) { return ox + (L + px) / kPPI; };
    auto y = [&](int px) { return oy + (T + px) / kPPI; };

    r.SetFont(m_font.Name(), m_font.Size());
    r.SetBold(m_font.Bold());
    r.SetItalic(m_font.Italic());
    r.SetUnderline(m_font.Underline());
    r.SetStrikeOut(false);
    r.SetFontRotation(0);

    if (!m_controlTransparent || m_borderStyle == bsSingle) {
        r.SetBrush(m_controlTransparent ? clWhite : m_bgColor,
                   m_controlTransparent ? Qt::NoBrush : Qt::SolidPattern);
        r.SetPen(clBlack, m_borderStyle == bsSingle ? Qt::SolidLine : Qt::NoPen, 1);
        r.Rectangle(x(0), y(0), x(Width()), y(Height()));
    }
    r.SetBrush(clWhite, Qt::NoBrush);

    const QString s = visibleCaption(layout);
    if (s.isEmpty())
        return;

    const double baselineDrop = kBaselineFactor * r.FontHeight();
    auto letters = [&](QPoint origin) {
        return r.TextPath(s, x(origin.x()), y(origin.y()) + baselineDrop);
    };
    auto clipBox = [&](const TRect& box) {
        return r.RectToPixels(x(box.Left) - kClipExtension, y(box.Top) - kClipExtension,
                              x(box.Right), y(box.Bottom));
    };
    auto fill = [&](const QRect& area, TColor color) {
        r.SetPen(clBlack, Qt::NoPen, 1);
        r.SetBrush(color, Qt::SolidPattern);
        r.FillRect(area);
        r.SetBrush(clWhite, Qt::NoBrush);
    };

    if (m_shadowDepth >= 1 && m_shadowOrientation != sdNone) {
        r.BeginClip(letters(layout.ShadowOrigin));
        fill(clipBox(layout.ShadowRect), m_shadowColor);
        r.EndClip();
    }

    if (m_surfaceType != stBrushTransparent) {
        const QRect area = clipBox(layout.TextRect);
        r.BeginClip(letters(layout.TextOrigin));
        switch (m_surfaceType) {
        case stNormal:
            fill(area, m_font.Color());
            break;
        case stBrushImage:
            tileOnPaper(r, m_image.Bitmap(), area);
            break;
        case stGradientFill:
            gradientOnPaper(r, area, m_gradientFromColor, m_gradientToColor, m_fillDirection);
            r.SetBrush(clWhite, Qt::NoBrush);
            break;
        case stBrushTransparent:
            break;
        }
        r.EndClip();
    }

    if (m_outlineStyle != psClear && m_outlineWidth >= 1) {
        r.SetBrush(clWhite, Qt::NoBrush);
        // The width in hundredths of an inch: as wide on paper as on the page, near enough.
        r.SetPen(m_outlineColor, reportPenStyle(m_outlineStyle), -std::min(m_outlineWidth, 1000));
        r.StrokePath(letters(layout.TextOrigin));
    }
}

} // namespace orv

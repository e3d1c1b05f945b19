/*
 * Converts between the stored font (name, pixel height at 96 PPI, style bits, colour) and the
 * QFonts used for drawing and font dialogs, with MulDiv doing every point and pixel rounding. Each
 * setter compares first and calls OnChange only on a real change, while Assign always notifies
 * once.
 */
#include "core/font.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orv {

TFontStyles StylesOf(const QFont& font)
{
    TFontStyles style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    return style;
}

// The product is formed in 64 bits and half the divisor is added before dividing the magnitudes:
// MulDiv(10, 96, 72) is (960 + 36) / 72 = 13, and MulDiv(-13, 72, 96) is -((936 + 48) / 96) = -10.
// A zero divisor gives -1.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t p = std::int64_t(a) * b;
    std::int64_t q = std::llabs(p) + std::llabs(c) / 2;
    std::int64_t r = q / std::llabs(c);
    bool negative = (p < 0) != (c < 0);
    return int(negative ? -r : r);
}

TFont::TFont(const QString& name, int size, TFontStyles style, TColor color)
    : m_name(name), m_height(-MulDiv(size, kPagePPI, 72)), m_style(style), m_color(color)
{
}

int TFont::Size() const
{
    return -MulDiv(m_height, 72, kPagePPI);
}

void TFont::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void TFont::NameIfUnnamed(const QString& name)
{
    if (m_name.isEmpty())
        m_name = name;
}

void TFont::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

void TFont::SetSize(int points)
{
    SetHeight(-MulDiv(points, kPagePPI, 72));
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void TFont::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void TFont::Assign(const TFont& other)
{
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    changed();
}

QFont TFont::MakeQFont(const QString& name, int pointSize, TFontStyles style)
{
    QFont f(name);
    f.setPixelSize(std::max(1, MulDiv(pointSize, kPagePPI, 72)));
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    return f;
}

int ZoomedPoints(const TFont& font, double zoom)
{
    // The magnitude is used, so a negative size draws like a positive one; size 10 at zoom 1.25
    // gives 12.5, truncated to 12, and a zoom that makes the product infinite or NaN gives 1.
    const double points = std::abs(double(font.Size())) * zoom;
    if (!std::isfinite(points))
        return 1;
    return int(std::trunc(std::clamp(points, 0.0, double(kMaxDrawnFontPoints))));
}

QFont ZoomedCanvasFont(const TFont& font, double zoom)
{
    QFont f = TFont::MakeQFont(font.Name(), ZoomedPoints(font, zoom), font.Style());
    // At zoom 1 the stored height is kept: height -14 is size 11, which MakeQFont would draw at 15
    // pixels, but here it stays 14, held to 1..2000 pixels.
    if (zoom == 1.0) {
        constexpr double kMaxFontPixels = double(kMaxDrawnFontPoints) * kPagePPI / 72;
        f.setPixelSize(int(std::clamp(std::abs(double(font.Height())), 1.0, kMaxFontPixels)));
    }
    return f;
}

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

QFont FontDialogPreset(const TFont& font)
{
    QFont q(QFontInfo(TFont::MakeQFont(font.Name(), std::max(1, font.Size()), 0)).family());
    q.setPointSize(std::max(1, font.Size()));
    q.setBold(font.Bold());
    q.setItalic(font.Italic());
    q.setUnderline(font.Underline());
    q.setStrikeOut(font.StrikeOut());
    return q;
}

TFont FontFromDialog(const QFont& chosen, TColor color, const TFont& before)
{
    TFont font;
    font.Assign(before);
    const QFont preset = FontDialogPreset(before);
    // Family and size are compared with the preset, not with before, so an untouched dialog keeps
    // before's name and exact height.
    if (chosen.family() != preset.family())
        font.SetName(chosen.family());
    const int points = int(std::lround(chosen.pointSizeF()));
    if (points > 0 && points != preset.pointSize())
        font.SetSize(points);
    font.SetStyle(StylesOf(chosen));
    font.SetColor(color);
    return font;
}

} // namespace orv

// A label on paper: the same copies of the text as on screen, placed in inches from the
// label's layout in page pixels (1/96 inch each).
#include "objects/label/tgbaselabel.h"
#include "print/basereport.h"

namespace orv {

namespace {
constexpr double kPPI = kPagePPI;
} // namespace

void TGBaseLabel::PrintTo(TBaseReport* report, double ox, double oy)
{
    if (!report)
        return;
    TBaseReport& r = *report;
    // The page is at zoom 1, so the label's layout is the one at its printed font size.
    const TLabelLayout layout = shownLayout();

    const int L = Left();
    const int T = Top();
    auto x = [&](int px) { return ox + (L + px) / kPPI; };
    auto y = [&](int px) { return oy + (T + px) / kPPI; };

    if (!m_transparent) {
        r.SetBrush(m_backColor, Qt::SolidPattern);
        r.SetPen(clBlack, Qt::NoPen, 1);
        r.Rectangle(x(0), y(0), x(Width() - 1), y(Height() - 1));
    }

    r.SetFont(m_font.Name(), m_font.Size());
    r.SetBold(m_font.Bold());
    r.SetItalic(m_font.Italic());
    r.SetUnderline(m_font.Underline());
    r.SetStrikeOut(false);
    r.SetFontRotation(m_angle);
    r.SetBrush(clWhite, Qt::NoBrush);
    r.SetTextBackground(true);

    // Each copy is clipped to its rectangle widened by 0.03 inch to the left and upward.
    auto copy = [&](TColor color, QPoint origin, const TRect& clip) {
        r.SetFontColor(color);
        const QRectF c(QPointF(x(clip.Left) - 0.03, y(clip.Top) - 0.03),
                       QPointF(x(clip.Right), y(clip.Bottom)));
        r.PrintClipped(m_caption, x(origin.x()), y(origin.y()), c);
    };
    if (m_depthShadow > 0 && m_directionShadow != sdNone)
        copy(m_colorShadow, layout.ShadowOrigin, layout.ShadowRect);
    if (m_depthHighlight > 0 && m_directionHighlight != hdNone)
        copy(m_colorHighlight, layout.HighlightOrigin, layout.HighlightRect);
    copy(m_font.Color(), layout.TextOrigin, layout.TextRect);

    if (m_borderStyle == bsSingle) {
        r.SetBrush(clWhite, Qt::NoBrush);
        r.SetPen(clBlack, Qt::SolidLine, 1);
        r.Rectangle(x(0), y(0), x(Width()), y(Height()));
    }
    r.SetFontRotation(0);
}

} // namespace orv

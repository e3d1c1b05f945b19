#include "objects/label/labellayout.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Depths beyond this make no sense on a page and would overflow the arithmetic below.
constexpr int kMaxDepth = 100000;

int clampDepth(int depth)
{
    return std::clamp(depth, -kMaxDepth, kMaxDepth);
}

TRect moved(const TRect& r, int dx, int dy)
{
    return TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

// The offset of a copy turned with the text: (x, y) is given along and across the reading
// direction of unrotated text.
QPoint turned(QPoint offset, int angle)
{
    const int x = offset.x();
    const int y = offset.y();
    switch (angle) {
    case 90:
        return QPoint(y, -x);
    case 180:
        return QPoint(-x, -y);
    case 270:
        return QPoint(-y, x);
    default:
        return offset;
    }
}

// Where text output starts for a copy clipped to r: the corner that is the top left of the
// turned text cell.
QPoint originOf(const TRect& r, int angle)
{
    switch (angle) {
    case 90:
        return QPoint(r.Left, r.Bottom);
    case 180:
        return QPoint(r.Right, r.Bottom);
    case 270:
        return QPoint(r.Right, r.Top);
    default:
        return QPoint(r.Left, r.Top);
    }
}

} // namespace

QPoint ShadowOffsetFor(int depth, TShadowDirection direction)
{
    const int d = clampDepth(depth);
    switch (direction) {
    case sdRight:
        return QPoint(d, 0);
    case sdLeft:
        return QPoint(-d, 0);
    case sdDownRight:
        return QPoint(d, d);
    case sdDownLeft:
        return QPoint(-d, d);
    case sdDown:
        return QPoint(0, d);
    case sdNone:
        break;
    }
    return QPoint(0, 0);
}

QPoint HighlightOffsetFor(int depth, THighlightDirection direction)
{
    const int d = clampDepth(depth);
    switch (direction) {
    case hdright:
        return QPoint(d, 0);
    case hdLeft:
        return QPoint(-d, 0);
    case hdUpRight:
        return QPoint(d, -d);
    case hdUpLeft:
        return QPoint(-d, -d);
    case hdUp:
        return QPoint(0, -d);
    case hdNone:
        break;
    }
    return QPoint(0, 0);
}

TLabelLayout ComputeLabelLayout(const TLabelLayoutInput& in)
{
    TLabelLayout out;
    const QPoint so = in.ShadowOffset;
    const QPoint ho = in.HighlightOffset;
    const int L = in.LineHeight;
    const int tw = in.TextWidth;
    int width = in.Width;
    int height = in.Height;

    // Room at the left and top for copies offset to the left or upward.
    QPoint margin(0, 0);
    if (so.x() < 0)
        margin.setX(-so.x());
    if (ho.x() < 0)
        margin.setX(std::max(margin.x(), -ho.x()));
    if (so.y() < 0)
        margin.setY(-so.y());
    if (ho.y() < 0)
        margin.setY(std::max(margin.y(), -ho.y()));

    const int f = L + so.y() - ho.y();
    const bool upright = in.Angle == 0 || in.Angle == 180;
    if (upright) {
        if (in.Angle == 180 && 2 * tw < width)
            width = 2 * tw;
        if (width <= 5)
            width = tw;
        if (height > 1.2 * f)
            height = int(std::trunc(1.2 * f));
        if (height < f)
            height = f;
    } else {
        // Along the text a turned label is as long as the user makes it, as an upright label
        // is as wide: only across the text is its size kept to the line.
        if (height < 5)
            height = tw;
        if (width > 1.2 * f)
            width = int(std::trunc(1.2 * f));
        if (width < f)
            width = f;
    }

    TRect text = upright ? TRect(margin.x(), margin.y(), width, margin.y() + L)
                         : TRect(margin.y(), margin.x(), margin.y() + L, height - margin.y());
    const int th = text.Bottom - text.Top + 1;
    const int tw2 = text.Right - text.Left + 1;
    if (in.Angle == 90)
        text = moved(text, 0, height - th + ho.x());
    else if (in.Angle == 180)
        text = moved(text, width - tw2 - so.y(), 0);

    const QPoint st = turned(so, in.Angle);
    const QPoint ht = turned(ho, in.Angle);
    out.TextRect = text;
    out.ShadowRect = moved(text, st.x(), st.y());
    out.HighlightRect = moved(text, ht.x(), ht.y());
    out.TextOrigin = originOf(out.TextRect, in.Angle);
    out.ShadowOrigin = originOf(out.ShadowRect, in.Angle);
    out.HighlightOrigin = originOf(out.HighlightRect, in.Angle);

    if (in.Angle == 0) {
        int x = text.Left;
        if (in.Alignment == taRightJustify)
            x = text.Right - tw;
        else if (in.Alignment == taCenter)
            x = (text.Right - text.Left) / 2 - tw / 2;
        out.TextOrigin.setX(x);
        out.HighlightOrigin.setX(x + ho.x());
        out.ShadowOrigin.setX(x + so.x());
    }

    out.Width = width;
    out.Height = height;
    out.Margin = margin;
    return out;
}

} // namespace orv

#pragma once
// A rectangle given by its four edges, right and bottom exclusive, which may be "inverted"
// while a band is dragged up or left. The surface's band, key and outline frames use it.
#include <QRect>

namespace orv {

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    static TRect FromQRect(const QRect& r)
    {
        return TRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    }
    // Left/Top/Width/Height of the rectangle (Width = Right - Left).
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    // Swaps the edges of a band dragged up or left.
    TRect Normalized() const
    {
        TRect r = *this;
        if (r.Left > r.Right)
            std::swap(r.Left, r.Right);
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        return r;
    }
    // Any overlap counts; an empty rectangle intersects nothing.
    bool Intersects(const TRect& o) const
    {
        return Left < Right && Top < Bottom && o.Left < o.Right && o.Top < o.Bottom &&
               Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

} // namespace orv

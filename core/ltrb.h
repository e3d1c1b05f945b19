#pragma once
// Rectangles in this program are (Left, Top, Right, Bottom) with right and bottom excluded.
// QRect keeps them as left/top/width/height; these helpers read and build them that way.
#include <QRect>

namespace orv {

inline QRect LTRB(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
inline int RightOf(const QRect& r)
{
    return r.left() + r.width();
}
inline int BottomOf(const QRect& r)
{
    return r.top() + r.height();
}
inline bool RectHolds(const QRect& r, int x, int y)
{
    return x >= r.left() && x < RightOf(r) && y >= r.top() && y < BottomOf(r);
}
inline bool RectIsZero(const QRect& r)
{
    return r.left() == 0 && r.top() == 0 && RightOf(r) == 0 && BottomOf(r) == 0;
}

} // namespace orv

// The selection handle: the selection list and the handle's bounds, the drag rectangle of
// every grip zone, grids, locked objects and arrow-key moves.
#include "testbox.h"

#include "surface/tghandle.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

TEST(SelectionHandle, BoundsFollowTheSelection)
{
    Surface s;
    TGHandle& h = s.handle();
    TGTestBox* a = s.add(100, 100, 50, 20);
    TGTestBox* b = s.add(10, 200, 30, 30);
    TGTestBox* c = s.add(300, 50, 10, 10);
    EXPECT_FALSE(h.Visible());
    EXPECT_FALSE(h.Enabled());

    h.AddToSelection(a);
    EXPECT_TRUE(h.Visible());
    // The handle reaches 2 pixels left of and above the object and 3 past its right and bottom
    // edges: 50 x 20 at (100, 100) gives (98, 98, 55, 25).
    EXPECT_EQ(h.BoundsRect(), QRect(98, 98, 55, 25));
    h.AddToSelection(b);
    // The union of a and b runs from (10, 100) to (150, 230), 140 x 130, which the same margins
    // turn into 145 x 135 at (8, 98).
    EXPECT_EQ(h.BoundsRect(), QRect(8, 98, 145, 135));
    h.AddToSelection(a); // once only
    h.AddToSelection(c);
    EXPECT_EQ(h.Count(), 3);
    // Items is zero-based and answers nullptr for any index outside 0 to Count() - 1.
    EXPECT_EQ(h.Items(2), c);
    EXPECT_EQ(h.Items(3), nullptr);
    EXPECT_EQ(h.Items(-1), nullptr);
    EXPECT_EQ(h.IndexOf(b), 1);

    // After a removal the handle encloses every remaining object, whatever their order.
    h.RemoveFromSelection(a);
    // b and c span (10, 50) to (310, 230), 300 x 180, so the handle regains the margins of 5 in
    // width and height.
    EXPECT_EQ(h.BoundsRect(), QRect(8, 48, 305, 185));
    h.FitToSelection();
    // FitToSelection gives one pixel more in width and height than the removal did: 306 x 186
    // against 305 x 185.
    EXPECT_EQ(h.BoundsRect(), QRect(8, 48, 306, 186));

    h.ClearSelection();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_FALSE(h.Visible());
    // An empty selection leaves a hidden 24 x 24 handle rather than a zero-sized one.
    EXPECT_EQ(h.Width(), 24);
    EXPECT_EQ(h.Height(), 24);

    c->SetUnselectable(true);
    // An unselectable object is refused outright, so the count stays at zero.
    h.AddToSelection(c);
    EXPECT_EQ(h.Count(), 0);
}

TEST(SelectionHandle, SetBoundsMovesAndResizesUnlockedObjectsOnly)
{
    Surface s;
    TGHandle& h = s.handle();
    TGTestBox* a = s.add(100, 100, 50, 20);
    TGTestBox* b = s.add(200, 150, 30, 30);
    b->SetLocked(true);
    h.AddToSelection(a);
    h.AddToSelection(b);
    const QRect r = h.BoundsRect();
    // The handle spans a and b at (98, 98, 135, 85); these bounds shift it by (+7, -3) and grow it
    // by (4, 2).
    h.SetBounds(r.x() + 7, r.y() - 3, r.width() + 4, r.height() + 2);
    // The unlocked object takes the same offsets and size increase, not a scaled share: 50 x 20 at
    // (100, 100) becomes 54 x 22 at (107, 97).
    EXPECT_EQ(a->BoundsRect(), QRect(107, 97, 54, 22));
    // The locked object keeps its bounds although it lies inside the handle.
    EXPECT_EQ(b->BoundsRect(), QRect(200, 150, 30, 30));
}

// The handle rectangle for a drag from DragStart to (x, y) in each zone, at grid steps 1, 4
// and 8. Handle at (9, 21) of size 50 x 40.
TEST(SelectionHandle, DragRectangleOfEveryZone)
{
    // Zone 0 moves the whole handle; zones 1 to 4 are the corners, 5 and 7 the top and bottom
    // edges, 6 and 8 the left and right edges.
    struct Case
    {
        int zone, grid;
        QPoint start, to;
        QRect expected;
    } cases[] = {
        {0, 1, {20, 20}, {25, 30}, {14, 31, 50, 40}},
        {0, 4, {20, 20}, {25, 30}, {12, 28, 50, 40}},
        {0, 8, {20, 20}, {25, 30}, {8, 24, 50, 40}},
        {1, 1, {0, 0}, {-5, 3}, {4, 24, 55, 37}},
        {1, 4, {0, 0}, {-5, 3}, {4, 24, 55, 37}},
        {2, 1, {50, 0}, {60, 3}, {9, 24, 59, 37}},
        {2, 4, {50, 0}, {60, 3}, {9, 24, 59, 37}},
        {3, 1, {0, 40}, {2, 50}, {11, 21, 48, 49}},
        {3, 8, {0, 40}, {2, 50}, {8, 21, 51, 47}},
        {4, 1, {50, 40}, {60, 50}, {9, 21, 59, 49}},
        {4, 8, {50, 40}, {60, 50}, {9, 21, 55, 47}},
        {5, 1, {25, 0}, {99, -6}, {9, 15, 50, 46}},
        {6, 1, {0, 20}, {-4, 99}, {5, 21, 54, 40}},
        {7, 1, {25, 40}, {99, 45}, {9, 21, 50, 44}},
        {8, 1, {50, 20}, {30, 99}, {9, 21, 29, 40}},
        // Never smaller than 5 x 5.
        {4, 1, {50, 40}, {0, 0}, {9, 21, 5, 5}},
        {1, 1, {0, 0}, {200, 200}, {209, 221, 5, 5}},
    };
    Surface s;
    TGHandle& h = s.handle();
    h.SetHandleBounds(9, 21, 50, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " grid " << c.grid);
        h.SetGridX(c.grid);
        h.SetGridY(c.grid);
        // Snapping is only on for grids above 1, so the grid-1 rows show the pointer arithmetic
        // alone.
        h.SetSnapToGrid(c.grid > 1);
        h.DragZone = c.zone;
        h.DragStart = c.start;
        // In zone 0 a drag of (5, 10) puts the handle at (14, 31), which grid 4 snaps down to (12,
        // 28) and grid 8 to (8, 24). A right or bottom edge gets a size one less than the pointer
        // coordinate: zone 4 to (60, 50) gives 59 x 49. The minimum size holds only the size: zone
        // 1 to (200, 200) still moves the corner to (209, 221).
        EXPECT_EQ(h.ComputeDragRect(c.to.x(), c.to.y()), c.expected);
    }
}

// Zones of a 40 x 30 handle, later matches overriding earlier ones.
TEST(SelectionHandle, GripZonesAndCursors)
{
    struct Case
    {
        int x, y, zone;
        TCursor cursor;
    } cases[] = {
        {0, 0, 1, crSizeNWSE},   {7, -7, 1, crSizeNWSE}, {8, 0, 0, crDefault},
        {40, 30, 4, crSizeNWSE}, {33, 0, 2, crSizeNESW}, {0, 30, 3, crSizeNESW},
        {20, 0, 5, crSizeNS},    {25, 7, 5, crSizeNS},   {26, 0, 0, crDefault},
        {20, 30, 7, crSizeNS},   {0, 15, 6, crSizeWE},   {40, 20, 8, crSizeWE},
        {40, 21, 0, crDefault},  {20, 15, 0, crDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Corners reach 7 pixels in: (7, -7) is still zone 1, (8, 0) is not, and (33, 0) on the
        // 40-wide handle is zone 2.
        const int zone = TGHandle::ZoneAt(c.x, c.y, 40, 30);
        // The top-middle zone covers x = 25 but not 26 around the centre 20; the right-middle zone
        // covers y = 20 but not 21 around the centre 15.
        EXPECT_EQ(zone, c.zone);
        // Opposite corners share a cursor: 1 and 4 take crSizeNWSE, 2 and 3 crSizeNESW; top and
        // bottom take crSizeNS, the sides crSizeWE.
        EXPECT_EQ(TGHandle::ZoneCursor(zone), c.cursor);
    }
    // On a small handle the edge zones win over the corners.
    EXPECT_EQ(TGHandle::ZoneAt(0, 0, 10, 10), 6);
    EXPECT_EQ(TGHandle::ZoneAt(10, 10, 10, 10), 8);
    EXPECT_EQ(TGHandle::ZoneAt(5, 0, 10, 30), 5);
}

TEST(SelectionHandle, GridStepsAreRememberedAcrossSnapping)
{
    Surface s;
    TGHandle& h = s.handle();
    EXPECT_FALSE(h.SnapToGrid());
    EXPECT_EQ(h.GridX(), 1);
    h.SetSnapToGrid(true);
    // Turning snapping on with no step set gives a step of 8.
    EXPECT_EQ(h.GridX(), 8);
    h.SetGridX(4);
    h.SetSnapToGrid(false);
    // Turning snapping off reports 1 but keeps the 4, which returns with snapping; GridY was never
    // set and stays at 8.
    EXPECT_EQ(h.GridX(), 1);
    h.SetSnapToGrid(true);
    EXPECT_EQ(h.GridX(), 4);
    EXPECT_EQ(h.GridY(), 8);

    // The surface's grid size and snapping reach the handle.
    Surface t;
    t.surface.SetSnapToGrid(true);
    // The surface's default grid size gives the handle a step of 4 once snapping is on; gs8x8 then
    // raises it to 8.
    EXPECT_EQ(t.handle().GridX(), 4);
    t.surface.SetGridSize(gs8x8);
    EXPECT_EQ(t.handle().GridY(), 8);
    t.surface.SetSnapToGrid(false);
    EXPECT_EQ(t.handle().GridX(), 1);
}

TEST(SelectionHandle, ArrowKeysMoveOnRelease)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    s.click(110, 110);
    ASSERT_TRUE(s.surface.HandleFocused());

    s.surface.KeyDown(Qt::Key_Left, {});
    s.surface.KeyDown(Qt::Key_Left, {});
    s.surface.KeyDown(Qt::Key_Down, {});
    // Only the outline moves while the key is held.
    EXPECT_EQ(a->Left(), 100);
    // Three presses leave a single outline frame: each press moves the one outline rather than
    // adding another.
    EXPECT_EQ(s.surface.XorFrames().size(), 1);
    s.surface.KeyUp(Qt::Key_Down, {});
    // Releasing the last key commits the total offset: two lefts and one down take (100, 100) to
    // (98, 101), and the frame goes.
    EXPECT_EQ(a->BoundsRect(), QRect(98, 101, 50, 20));
    EXPECT_TRUE(s.surface.XorFrames().isEmpty());
}

TEST(SelectionHandle, ShiftArrowsResizeOneObjectDownToTenPixels)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 14, 30);
    s.click(105, 105);
    for (int i = 0; i < 10; ++i)
        s.surface.KeyDown(Qt::Key_Left, Qt::ShiftModifier);
    s.surface.KeyDown(Qt::Key_Down, Qt::ShiftModifier);
    // Releasing Shift, not an arrow, commits the resize; the down press added one to the height,
    // 30 to 31.
    s.surface.KeyUp(Qt::Key_Shift, {});
    // The outline (right edge exclusive of the handle margin) stops at a width of 10.
    EXPECT_EQ(a->BoundsRect(), QRect(100, 100, 9, 31));
}

TEST(SelectionHandle, ShiftArrowsMoveASelectionOfSeveral)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 14, 30);
    TGTestBox* b = s.add(200, 100, 14, 30);
    s.click(105, 105);
    s.click(205, 105, Qt::ShiftModifier);
    ASSERT_EQ(s.handle().Count(), 2);
    s.surface.KeyDown(Qt::Key_Left, Qt::ShiftModifier);
    // With two objects selected, Shift+Left moves both by one pixel instead of resizing either.
    s.surface.KeyUp(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(a->BoundsRect(), QRect(99, 100, 14, 30));
    EXPECT_EQ(b->BoundsRect(), QRect(199, 100, 14, 30));
}

TEST(SelectionHandle, ArrowMovesStopAtTheSurfaceEdges)
{
    Surface s;
    TGTestBox* a = s.add(1, 0, 20, 20);
    s.click(5, 5);
    for (int i = 0; i < 3; ++i)
        s.surface.KeyDown(Qt::Key_Left, {});
    s.surface.KeyDown(Qt::Key_Up, {});
    s.surface.KeyUp(Qt::Key_Up, {});
    // Three lefts from x = 1 stop at 0 and the up press at y = 0 does nothing, so the box ends at
    // the origin.
    EXPECT_EQ(a->BoundsRect(), QRect(0, 0, 20, 20));

    // The right edge: the outline may end one pixel past the surface, no further.
    TGTestBox* b = s.add(778, 300, 20, 20);
    s.click(790, 310);
    for (int i = 0; i < 5; ++i)
        s.surface.KeyDown(Qt::Key_Right, {});
    s.surface.KeyUp(Qt::Key_Right, {});
    // Of five right presses only two take effect: the box stops at x = 780.
    EXPECT_EQ(b->BoundsRect(), QRect(780, 300, 20, 20));
}

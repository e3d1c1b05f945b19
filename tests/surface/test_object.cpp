// The page object base: change reports, menu, flags, selection marks, centring, zoom.
#include "testbox.h"

#include "surface/tghandle.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"

#include <QCoreApplication>
#include <QImage>
#include <climits>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

TEST(PageObject, FirstBoundsChangeOnlyRecordsLaterOnesNotifyAndRefit)
{
    Surface s;
    auto* b = new TGTestBox(s.surface.ObjectOwner());
    b->SetParent(&s.surface);
    b->SetBounds(10, 20, 30, 40);
    EXPECT_EQ(s.changes, 0);
    // LastBounds holds edges, not a size: left 10, top 20, right 40, bottom 60.
    EXPECT_EQ(b->LastBounds(), TRect(10, 20, 40, 60));

    s.handle().AddToSelection(b);
    b->SetBounds(50, 20, 30, 40);
    // Once selected, a move counts one change and updates LastBounds.
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(b->LastBounds(), TRect(50, 20, 80, 60));
    // The refit is queued: the handle still lies where the object was until events run.
    EXPECT_EQ(s.handle().Left(), 8);
    QCoreApplication::processEvents();
    // The refit gives the handle 6 more pixels than the object each way: 30 x 40 at (50, 20)
    // becomes 36 x 46 at (48, 18).
    EXPECT_EQ(s.handle().BoundsRect(), QRect(48, 18, 36, 46));

    b->SetBounds(50, 20, 30, 40); // unchanged: nothing
    EXPECT_EQ(s.changes, 1);
}

TEST(PageObject, NoChangeNoticeWhilePrintingOrZooming)
{
    Surface s;
    TGTestBox* b = s.add(10, 10, 40, 40);
    // Resetting the counter discards the changes counted while the box was added.
    s.changes = 0;
    s.surface.Printing = true;
    b->SetLeft(30);
    b->SetLocked(true);
    EXPECT_EQ(s.changes, 0);
    s.surface.Printing = false;
    s.surface.SetZoom(0.5f);
    // Setting the zoom rescales every object's shown bounds yet counts no change.
    EXPECT_EQ(s.changes, 0);
    b->SetLeft(31);
    // At zoom 0.5 with printing off, an ordinary move counts again.
    EXPECT_EQ(s.changes, 1);
}

TEST(PageObject, MenuCaptionsInOrder)
{
    TGTestBox b;
    // Loaded builds the menu the captions are read from.
    b.Loaded();
    EXPECT_EQ(
        Captions(b.ObjectMenu()),
        QStringList({"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Clone", "-",
                     "Locked", "Unselectable", "-", "Center Vertically", "Center Horizontally"}));
}

TEST(PageObject, LockedSetterAndMenuItem)
{
    Surface s;
    TGTestBox* b = s.add(10, 10, 40, 40);
    s.changes = 0;

    b->SetLoading(true);
    // While loading, the flag changes but neither the menu check nor the change count follows it.
    b->SetLocked(true);
    EXPECT_TRUE(b->Locked());
    EXPECT_FALSE(b->LockedMenuItem()->isChecked());
    EXPECT_EQ(s.changes, 0);
    b->SetLoading(false);

    b->SetLocked(false);
    EXPECT_FALSE(b->LockedMenuItem()->isChecked());
    // After loading, unlocking counts one change; the check, never set during loading, stays
    // clear.
    EXPECT_EQ(s.changes, 1);
    // Triggering the menu item toggles the flag, checks the item and counts a second change.
    FindItem(b->ObjectMenu(), "Locked")->trigger();
    EXPECT_TRUE(b->Locked());
    EXPECT_TRUE(b->LockedMenuItem()->isChecked());
    EXPECT_EQ(s.changes, 2);

    // A menu built for a locked object starts checked.
    TGTestBox locked;
    locked.SetLocked(true);
    locked.Loaded();
    EXPECT_TRUE(locked.LockedMenuItem()->isChecked());
}

TEST(PageObject, UnselectableLeavesTheSelectionAndActsAsEmptyPage)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    s.handle().AddToSelection(a);
    s.handle().AddToSelection(b);
    FindItem(b->ObjectMenu(), "Unselectable")->trigger();
    EXPECT_TRUE(b->Unselectable());
    // Marking b unselectable from its menu drops it from the selection and keeps a.
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{a});
    s.handle().AddToSelection(b);
    EXPECT_EQ(s.handle().Count(), 1);

    // Clicking it clears the selection and starts a band, as on the empty page.
    s.surface.MouseMove(Qt::NoButton, {}, 120, 30);
    s.surface.MouseDown(Qt::LeftButton, {}, 120, 30);
    // The press lands inside b, yet starts a band as on empty space.
    EXPECT_TRUE(s.surface.RubberBanding());
    s.surface.MouseUp(Qt::LeftButton, {}, 120, 30);
    // Releasing at the press point encloses nothing, so the selection ends empty.
    EXPECT_EQ(s.handle().Count(), 0);

    // The setter never lets it back in either; "Mark All Selectable" clears the flag.
    s.surface.MarkAll(false);
    EXPECT_FALSE(b->Unselectable());
}

TEST(PageObject, SelectionMarks)
{
    Surface s;
    TGTestBox* a = s.add(20, 20, 40, 30);
    TGTestBox* b = s.add(100, 20, 40, 30);
    // White fills leave the selection marks as the only dark pixels.
    a->Fill = b->Fill = Qt::white;
    auto render = [&] {
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        s.surface.PaintSurface(p);
        return img;
    };
    // F = (18, 18, 62, 52); hx = 22, hy = 17.
    struct Probe
    {
        int x, y;
        bool single, multi;
    } probes[] = {
        {18, 18, true, true},  {22, 22, true, true},  {23, 23, false, false}, // top-left
        {61, 51, true, true},  {57, 47, true, true},  {56, 47, false, false}, // bottom-right
        {38, 18, true, false}, {42, 22, true, false}, {43, 18, false, false}, // top middle
        {18, 33, true, false}, {22, 37, true, false}, {18, 38, false, false}, // left middle
    };
    s.handle().AddToSelection(a);
    QImage one = render();
    s.handle().AddToSelection(b);
    QImage two = render();
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // One selected object gets black marks at the corners and edge middles, each 5 pixels
        // square: x 18 to 22 at the top-left, x 38 to 42 at the top middle around 18 + 22 = 40.
        EXPECT_EQ(one.pixelColor(p.x, p.y), p.single ? QColor(Qt::black) : QColor(Qt::white));
        // With two selected, each gets grey corner marks only; the middle marks at (38, 18) and
        // (18, 33) stay white.
        EXPECT_EQ(two.pixelColor(p.x, p.y), p.multi ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
    }
}

TEST(PageObject, CentringUsesIntegerHalves)
{
    Surface s;
    s.surface.SetSize(301, 201);
    TGTestBox* b = s.add(7, 9, 41, 31);
    b->CenterVertically();
    // Each half is truncated separately: 201 / 2 = 100 less 31 / 2 = 15 gives 85; Left is
    // untouched.
    EXPECT_EQ(b->Top(), 100 - 15);
    EXPECT_EQ(b->Left(), 7);
    b->CenterHorizontally();
    // 301 / 2 = 150 less 41 / 2 = 20 gives 130.
    EXPECT_EQ(b->Left(), 150 - 20);
}

// Zooming keeps the bounds at zoom 1.0 and derives the rest, so a round trip never moves
// anything (rescaling rounded values would turn a Left of 3 into 2 at 0.5 and 4 back at 1.0).
TEST(PageObject, ZoomRoundTripsLeaveObjectsInPlace)
{
    const float zooms[] = {0.5f, 0.6f, 0.75f, 1.5f, 2.0f, 0.25f};
    Surface s;
    TGTestBox* a = s.add(3, 7, 33, 17);
    TGTestBox* b = s.add(101, 55, 9, 11);
    for (float z : zooms) {
        s.surface.SetZoom(z);
        // At each zoom Left is 3 * z rounded with nearbyint: 1.5 at 0.5 becomes 2.
        EXPECT_EQ(a->Left(), int(std::nearbyint(3 * z)));
        s.surface.SetZoom(1.0f);
        EXPECT_EQ(a->BoundsRect(), QRect(3, 7, 33, 17)) << z;
        EXPECT_EQ(b->BoundsRect(), QRect(101, 55, 9, 11)) << z;
    }
    s.surface.SetZoom(0.5f);
    // The values at 0.5 come from the bounds at 1.0, not from those shown at an earlier zoom.
    EXPECT_EQ(a->BoundsRect(), QRect(2, 4, 16, 8));
    s.surface.SetZoom(0.6f);
    // Going from one zoom to another without passing 1.0 still returns exactly to the stored
    // bounds.
    s.surface.SetZoom(1.0f);
    EXPECT_EQ(a->BoundsRect(), QRect(3, 7, 33, 17));
}

TEST(PageObject, MoveAtZoomKeepsUntouchedEdgesExact)
{
    Surface s;
    TGTestBox* a = s.add(3, 7, 33, 17);
    s.surface.SetZoom(0.5f);
    a->SetLeft(a->Left() + 10); // 2 -> 12 at 0.5 is 24 at 1.0
    s.surface.SetZoom(1.0f);
    // Top and size come back as stored at 1.0: only the moved position was rescaled.
    EXPECT_EQ(a->BoundsRect(), QRect(24, 7, 33, 17));
    // Placed at a zoom: the rectangle is in window pixels of that zoom.
    s.surface.SetZoom(0.6f);
    auto* p = new TGTestBox(s.surface.ObjectOwner());
    p->Loaded();
    s.surface.PlaceObject(p, QRect(60, 30, 60, 30));
    s.surface.SetZoom(1.0f);
    // 60 / 0.6 = 100 and 30 / 0.6 = 50 give the bounds at 1.0.
    EXPECT_EQ(p->BoundsRect(), QRect(100, 50, 100, 50));
}

TEST(PageObject, CloneTakesTheSourcesPlaceInTheSelection)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* other = s.add(200, 10, 40, 40);
    s.handle().AddToSelection(a);
    s.changes = 0;
    FindItem(a->ObjectMenu(), "Clone")->trigger();
    ASSERT_EQ(s.surface.Objects().size(), 3);
    auto* copy = static_cast<TGTestBox*>(s.surface.Objects().last());
    EXPECT_NE(copy, a);
    // The copy sits 25 pixels below its source, top 10 becoming 35.
    EXPECT_EQ(copy->BoundsRect(), QRect(10, 35, 40, 40));
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{copy});
    EXPECT_TRUE(copy->Hooked());
    ASSERT_NE(copy->ObjectMenu(), nullptr);
    // EXPECT_GE allows more than one change notice for a single clone.
    EXPECT_GE(s.changes, 1);

    FindItem(other->ObjectMenu(), "Clone")->trigger();
    EXPECT_EQ(s.surface.Objects().size(), 4);
    // Cloning an unselected object adds a fourth but leaves the selection on the earlier copy.
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{copy});
}

TEST(PageObject, ObjectMenuZOrderAndDelete)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(30, 30, 40, 40);
    TGTestBox* c = s.add(300, 30, 40, 40);
    s.handle().AddToSelection(a);
    FindItem(a->ObjectMenu(), "Bring To Front")->trigger();
    // Bring To Front moves a to the end of the object list and keeps it selected.
    EXPECT_EQ(s.surface.Objects(), (QList<TGGraphicControl*>{b, c, a}));
    EXPECT_EQ(s.handle().Count(), 1);
    FindItem(a->ObjectMenu(), "Send To Back")->trigger();
    EXPECT_EQ(s.surface.Objects(), (QList<TGGraphicControl*>{a, b, c}));
    // Send To Back moves a to the start of the list and empties the selection.
    EXPECT_EQ(s.handle().Count(), 0);

    // Delete on a selected object deletes the whole selection; on another, only itself.
    s.handle().AddToSelection(a);
    s.handle().AddToSelection(b);
    FindItem(c->ObjectMenu(), "Delete")->trigger();
    EXPECT_EQ(s.surface.Objects(), (QList<TGGraphicControl*>{a, b}));
    // Deleting the unselected c leaves a and b selected.
    EXPECT_EQ(s.handle().Count(), 2);
    FindItem(a->ObjectMenu(), "Delete")->trigger();
    EXPECT_TRUE(s.surface.Objects().isEmpty());
    EXPECT_EQ(s.handle().Count(), 0);
    EXPECT_FALSE(s.handle().Visible());
}

// Bounds from a damaged file can hold any integer: they are held within reach of a page
// instead of overflowing the rectangle arithmetic.
TEST(PageObject, ExtremeBoundsAreHeldWithinRange)
{
    Surface s;
    auto* b = new TGTestBox(s.surface.ObjectOwner());
    b->SetParent(&s.surface);
    b->SetBounds(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    // Left and Top are held to plus or minus 1000000, and a width of INT_MAX to 1000000.
    EXPECT_EQ(b->Left(), -1000000);
    EXPECT_EQ(b->Top(), 1000000);
    EXPECT_EQ(b->Width(), 1000000);
    // The held box starts at x = -1000000 and y = 1000000, so it does not cover the origin.
    EXPECT_FALSE(s.surface.ObjectAt(0, 0));
}

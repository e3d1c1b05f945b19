// The design surface driven through its input calls: selecting by click, Shift-click and band,
// dragging with the 10 ms and 150 ms rules, menus and their enabling, alignment, keys, the
// clipboard file and placing objects with a tool on the calendar page.
#include "testbox.h"

#include "calendar/calpanel32.h"
#include "surface/history.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

using Objects = QList<TGGraphicControl*>;

// A plain click replaces the selection, and Shift-click appends to it, which is why the order
// after the third click is b, a.
TEST(Surface, ClickShiftClickAndEmptyClick)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    TGHandle& h = s.handle();

    s.click(20, 20);
    EXPECT_EQ(h.SelectedObjects(), Objects{a});
    s.click(120, 20);
    EXPECT_EQ(h.SelectedObjects(), Objects{b});
    s.click(20, 20, Qt::ShiftModifier);
    EXPECT_EQ(h.SelectedObjects(), (Objects{b, a}));
    // Shift-click on a selected object (the handle lies over it) takes it out.
    s.click(120, 20, Qt::ShiftModifier);
    EXPECT_EQ(h.SelectedObjects(), Objects{a});
    // Shift-click on the empty page keeps the selection; a plain one clears it.
    s.click(400, 400, Qt::ShiftModifier);
    EXPECT_EQ(h.SelectedObjects(), Objects{a});
    s.click(400, 400);
    EXPECT_EQ(h.Count(), 0);
    // Changing the selection is not a change: `s.changes` stays 0 after all six clicks.
    EXPECT_EQ(s.changes, 0);
}

TEST(Surface, RubberBandSelectsInBothDirections)
{
    // Three drag directions: top-left to bottom-right, the reverse, and top-right to bottom-left.
    // Each band spans x 5..150 and y 5..60, covering `a` and `b` but not the box at x 300.
    const QPoint corners[][2] = {{{5, 5}, {150, 60}}, {{150, 60}, {5, 5}}, {{150, 5}, {5, 60}}};
    for (const auto& c : corners) {
        Surface s;
        TGTestBox* a = s.add(10, 10, 40, 40);
        TGTestBox* b = s.add(100, 10, 40, 40);
        s.add(300, 10, 40, 40);
        s.drag(c[0], c[1]);
        // Children are taken from the front.
        EXPECT_EQ(s.handle().SelectedObjects(), (Objects{b, a}));
        // After the release no band is active and no outline is left on screen.
        EXPECT_FALSE(s.surface.RubberBanding());
        EXPECT_TRUE(s.surface.XorFrames().isEmpty());
    }
}

TEST(Surface, RubberBandShowsOneDottedFrameWhileDragging)
{
    Surface s;
    s.surface.MouseMove(Qt::NoButton, {}, 200, 200);
    s.surface.MouseDown(Qt::LeftButton, {}, 200, 200);
    // A press on the empty page starts a band and shows the hand cursor.
    EXPECT_EQ(s.surface.AppCursor(), crHandPoint);
    s.surface.MouseMove(Qt::LeftButton, {}, 150, 260);
    s.surface.MouseMove(Qt::LeftButton, {}, 120, 250);
    // Only the frame of the latest move is shown; the one from (150, 260) is gone. TRect holds
    // edges, so pressing at (200, 200) and moving to (120, 250) gives left 120, top 200, right
    // 200, bottom 250.
    EXPECT_EQ(s.surface.XorFrames(), QList<TRect>{TRect(120, 200, 200, 250)});
    s.surface.MouseUp(Qt::LeftButton, {}, 120, 250);
    EXPECT_TRUE(s.surface.XorFrames().isEmpty());
    // RubberBand keeps the last band after the release, and the cursor returns to the default.
    EXPECT_EQ(s.surface.RubberBand(), TRect(120, 200, 200, 250));
    EXPECT_EQ(s.surface.AppCursor(), crDefault);
}

TEST(Surface, ShiftBandTogglesObjects)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    TGTestBox* c = s.add(300, 10, 40, 40);
    // `a` and `c` are selected first. A Shift band over `a` and `b` then toggles each one: `a`
    // leaves and `b` joins, giving c, b.
    s.click(20, 20);
    s.click(320, 20, Qt::ShiftModifier);
    s.drag({5, 5}, {150, 60}, 400, Qt::ShiftModifier);
    EXPECT_EQ(s.handle().SelectedObjects(), (Objects{c, b}));
    EXPECT_EQ(s.handle().IndexOf(a), -1);
}

TEST(Surface, DraggingTheSelectionMovesItOnRelease)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    TGTestBox* b = s.add(200, 100, 50, 20);
    s.click(110, 110);
    s.click(210, 110, Qt::ShiftModifier);
    s.changes = 0;

    // The press at (120, 110) lies on the selection. The 200 ms between press and release pass the
    // 150 ms rule, and the release offset from the press is (30, 30).
    s.surface.MouseMove(Qt::NoButton, {}, 120, 110);
    s.surface.MouseDown(Qt::LeftButton, {}, 120, 110);
    s.clock.advance(100);
    s.surface.MouseMove(Qt::LeftButton, {}, 140, 130);
    // Only the outline moves during the drag.
    EXPECT_EQ(a->Left(), 100);
    EXPECT_EQ(s.surface.XorFrames().size(), 1);
    s.clock.advance(100);
    s.surface.MouseUp(Qt::LeftButton, {}, 150, 140);
    QCoreApplication::processEvents();
    // Both boxes move by (30, 30): `a` from x 100 to 130 and `b` from 200 to 230, with y going
    // from 100 to 130.
    EXPECT_EQ(a->BoundsRect(), QRect(130, 130, 50, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(230, 130, 50, 20));
    EXPECT_TRUE(s.surface.XorFrames().isEmpty());
    // One gesture, one notice and one step, however many objects moved.
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.surface.History().count(), 1);
    EXPECT_EQ(s.handle().BoundsRect(), QRect(128, 128, 156, 26));
}

// A press shorter than 150 ms is a click: nothing moves, even when the mouse moved.
TEST(Surface, ShortPressMovesNothing)
{
    // `hold` is split into halves, one before the move and one before the release. At 150 ms or
    // more, the box moves by the release offset 125 - 120 = 5, so Left goes from 100 to 105; below
    // 150 ms nothing moves.
    struct Case
    {
        quint32 hold;
        int expectedLeft;
    } cases[] = {{60, 100}, {149, 100}, {150, 105}, {400, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        Surface s;
        TGTestBox* a = s.add(100, 100, 50, 20);
        s.click(110, 110);
        s.surface.MouseMove(Qt::NoButton, {}, 120, 110);
        s.surface.MouseDown(Qt::LeftButton, {}, 120, 110);
        // For 149 ms the halves are 74 and 75, so the total is exactly `hold`.
        s.clock.advance(c.hold / 2);
        s.surface.MouseMove(Qt::LeftButton, {}, 123, 112);
        s.clock.advance(c.hold - c.hold / 2);
        s.surface.MouseUp(Qt::LeftButton, {}, 125, 110);
        QCoreApplication::processEvents();
        EXPECT_EQ(a->Left(), c.expectedLeft);
    }
}

TEST(Surface, PressOnUnselectedObjectSelectsAndDragsInOneGesture)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    s.surface.MouseMove(Qt::NoButton, {}, 110, 110);
    s.surface.MouseDown(Qt::LeftButton, {}, 110, 110);
    EXPECT_EQ(s.handle().SelectedObjects(), Objects{a});
    // The drag begins at the first move more than 10 ms after the press.
    s.clock.advance(5);
    // This move comes only 5 ms after the press, so no drag starts yet.
    s.surface.MouseMove(Qt::LeftButton, {}, 111, 110);
    s.clock.advance(20);
    // At 25 ms the drag starts, with (112, 110) as its origin rather than the press point. The
    // release at (152, 150) then gives an offset of (40, 40), so (100, 100) becomes (140, 140).
    s.surface.MouseMove(Qt::LeftButton, {}, 112, 110);
    s.clock.advance(200);
    s.surface.MouseMove(Qt::LeftButton, {}, 150, 140);
    s.surface.MouseUp(Qt::LeftButton, {}, 152, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->BoundsRect(), QRect(140, 140, 50, 20));
}

TEST(Surface, DragSnapsToTheGridAndClampsAtTheLeftEdge)
{
    Surface s;
    s.surface.SetSnapToGrid(true); // 4 x 4
    TGTestBox* a = s.add(11, 40, 20, 20);
    s.click(15, 45);
    // With the 4-pixel grid, the handle sits 2 pixels outside the box: 11 - 2 = 9.
    ASSERT_EQ(s.handle().Left(), 9);
    s.drag({15, 45}, {20, 45});
    // Dragging 5 to the right would put the handle at 14; it snaps to 12, a multiple of 4. The box
    // keeps its 2-pixel offset, landing at 14.
    EXPECT_EQ(s.handle().Left(), 12);
    EXPECT_EQ(a->Left(), 14);

    // Far past the left edge the pointer stops at x = 0: the handle's new Left is minus the
    // distance between the press and the handle's left edge.
    Surface t;
    TGTestBox* b = t.add(100, 100, 50, 20);
    t.click(110, 110);
    t.drag({130, 110}, {-500, 110});
    EXPECT_EQ(t.handle().Left(), 98 - 130 + 0 + 2 - 2); // 98 + (0 - 130)
    // The box keeps its 2-pixel offset from the handle: -32 + 2 = -30.
    EXPECT_EQ(b->Left(), -30);
}

TEST(Surface, ResizeWithTheBottomRightGrip)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    s.click(110, 110);
    // Handle (98, 98, 55, 25): the grip is at its bottom-right corner.
    s.drag({151, 121}, {161, 131});
    // A 10-pixel drag on the grip grows the box from 50 x 20 to 59 x 29, leaving its top-left
    // corner in place.
    EXPECT_EQ(a->BoundsRect(), QRect(100, 100, 59, 29));
}

TEST(Surface, SeveralSelectedHaveNoGrips)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    TGTestBox* b = s.add(200, 100, 50, 20);
    s.click(110, 110);
    s.click(210, 110, Qt::ShiftModifier);
    const QRect h = s.handle().BoundsRect();
    s.surface.MouseMove(Qt::NoButton, {}, h.right(), h.bottom());
    // With two objects selected, the handle's corner shows the grab cursor rather than a resize
    // cursor.
    EXPECT_EQ(s.surface.AppCursor(), crGrab);
    // The drag from the corner therefore moves both boxes by (10, 10) instead of resizing either.
    s.drag({h.right(), h.bottom()}, {h.right() + 10, h.bottom() + 10});
    EXPECT_EQ(a->BoundsRect(), QRect(110, 110, 50, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(210, 110, 50, 20));

    // A click inside the selection keeps both; with one selected the corner shows the
    // resize cursor.
    s.click(115, 115);
    EXPECT_EQ(s.handle().Count(), 2);
    // The empty click clears the selection, and the next click selects `a` alone, whose corner
    // then offers the resize cursor.
    s.click(700, 500);
    s.click(115, 115);
    const QRect g = s.handle().BoundsRect();
    s.surface.MouseMove(Qt::NoButton, {}, g.right(), g.bottom());
    EXPECT_EQ(s.surface.AppCursor(), crSizeNWSE);
}

TEST(Surface, LockedObjectsStayWhenTheSelectionMoves)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 50, 20);
    TGTestBox* b = s.add(200, 100, 50, 20);
    b->SetLocked(true);
    s.click(110, 110);
    s.click(210, 110, Qt::ShiftModifier);
    // The drag moves `a` by (10, 10) and leaves the locked `b` at (200, 100). The Down key moves
    // `a` one pixel and skips `b` as well.
    s.drag({120, 110}, {130, 120});
    EXPECT_EQ(a->BoundsRect(), QRect(110, 110, 50, 20));
    EXPECT_EQ(b->BoundsRect(), QRect(200, 100, 50, 20));
    s.key(Qt::Key_Down);
    EXPECT_EQ(a->Top(), 111);
    EXPECT_EQ(b->Top(), 100);
}

TEST(Surface, RightClicksShowTheRightMenu)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    s.click(20, 20);
    // The right click on `b` selects it alone and shows its object menu.
    s.click(120, 20, {}, Qt::RightButton);
    EXPECT_EQ(s.handle().SelectedObjects(), Objects{b});
    EXPECT_EQ(s.shownMenu, b->ObjectMenu());

    // A right click on the empty page shows the surface menu and keeps the current selection.
    s.click(500, 500, {}, Qt::RightButton);
    EXPECT_EQ(s.shownMenu, s.surface.SurfaceMenu());
    EXPECT_EQ(s.handle().SelectedObjects(), Objects{b});

    // Right press over the gap inside a selection of two shows the surface menu; over one of
    // them, also the surface menu (the object menu is for a single selection).
    s.click(20, 20, Qt::ShiftModifier);
    s.shownMenu = nullptr;
    s.click(75, 30, {}, Qt::RightButton);
    EXPECT_EQ(s.shownMenu, s.surface.SurfaceMenu());
    s.shownMenu = nullptr;
    s.click(30, 30, {}, Qt::RightButton);
    EXPECT_EQ(s.shownMenu, s.surface.SurfaceMenu());
    EXPECT_EQ(s.handle().Count(), 2);
    (void)a;
}

TEST(Surface, MenuCaptionsAndEnabling)
{
    QTemporaryDir dir;
    Surface s;
    // The clipboard file goes into a temporary folder; QTemporaryDir removes that folder when the
    // test ends.
    s.surface.SetFileFolder(dir.path());
    TPopupMenu* m = s.surface.SurfaceMenu();
    EXPECT_EQ(Captions(m), QStringList({"Bring To Front",
                                        "Send To Back",
                                        "-",
                                        "Cut",
                                        "Copy",
                                        "Paste",
                                        "-",
                                        "Delete",
                                        "-",
                                        "Align Left",
                                        "Align Right",
                                        "Align Tops",
                                        "Align Bottoms",
                                        "-",
                                        "Center Vertically",
                                        "Center Horizontally",
                                        "-",
                                        "Lock All",
                                        "Unlock All",
                                        "-",
                                        "Mark All Selectable",
                                        "Mark All Unselectable",
                                        "Select All",
                                        "-",
                                        "Font"}));
    // Prepare refreshes the items' enabled state. The lambda then collects the captions of enabled
    // items, skipping separators.
    auto enabled = [&] {
        m->Prepare();
        QStringList on;
        for (int i = 0; i < m->Count(); ++i)
            if (!m->Items(i)->isSeparator() && m->Items(i)->isEnabled())
                on << m->Items(i)->text();
        return on;
    };
    const QStringList always = {"Mark All Selectable", "Mark All Unselectable", "Select All"};
    // With no objects, only the three items in `always` are enabled.
    EXPECT_EQ(enabled(), always);

    s.add(10, 10, 40, 40);
    // With one object but no selection, Lock All and Unlock All join them.
    EXPECT_EQ(enabled(), QStringList({"Lock All", "Unlock All"}) + always);

    s.click(20, 20);
    const QStringList withSelection = {"Bring To Front",
                                       "Send To Back",
                                       "Cut",
                                       "Copy",
                                       "Delete",
                                       "Align Left",
                                       "Align Right",
                                       "Align Tops",
                                       "Align Bottoms",
                                       "Center Vertically",
                                       "Center Horizontally",
                                       "Lock All",
                                       "Unlock All",
                                       "Mark All Selectable",
                                       "Mark All Unselectable",
                                       "Select All",
                                       "Font"};
    // With a selection, everything except Paste is enabled, since nothing has been copied yet.
    EXPECT_EQ(enabled(), withSelection);
    s.key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(s.surface.ClipboardFileName()));
    // Ctrl+C wrote the clipboard file. The comma expression calls Prepare once more only when
    // Paste is not yet enabled, then checks it again.
    EXPECT_TRUE(FindItem(m, "Paste")->isEnabled() ||
                (m->Prepare(), FindItem(m, "Paste")->isEnabled()));
}

TEST(Surface, Alignment)
{
    struct Case
    {
        // A pointer to a member command of the surface, called on each case's fresh surface.
        void (TGBasePanel::*command)();
        QPoint a, b;
    } cases[] = {
        {&TGBasePanel::AlignLeft, {30, 10}, {30, 50}},
        {&TGBasePanel::AlignRight, {70, 10}, {70, 50}},
        {&TGBasePanel::AlignTops, {30, 10}, {70, 10}},
        {&TGBasePanel::AlignBottoms, {30, 50}, {70, 50}},
    };
    for (const Case& c : cases) {
        Surface s;
        // Right edges at 100 and 140, bottoms at 30 and 70.
        TGTestBox* a = s.add(30, 10, 70, 20);
        TGTestBox* b = s.add(70, 50, 70, 20);
        TGTestBox* far = s.add(500, 500, 10, 10);
        s.handle().AddToSelection(a);
        s.handle().AddToSelection(b);
        s.changes = 0;
        (s.surface.*c.command)();
        EXPECT_EQ(a->BoundsRect(), QRect(c.a, QSize(70, 20)));
        EXPECT_EQ(b->BoundsRect(), QRect(c.b, QSize(70, 20)));
        // The unselected `far` box never moves.
        EXPECT_EQ(far->BoundsRect(), QRect(500, 500, 10, 10));
        EXPECT_GE(s.changes, 1);
    }
    // An empty selection aligns nothing and reports nothing.
    Surface s;
    s.add(30, 10, 70, 20);
    s.surface.AlignLeft();
    EXPECT_EQ(s.changes, 0);
}

TEST(Surface, AlignRightOfTwoObjects)
{
    Surface s;
    // Align Right takes the larger right edge, 140: `a` moves to Left 100 and `b` stays at 90.
    TGTestBox* a = s.add(60, 10, 40, 20); // right edge 100
    TGTestBox* b = s.add(90, 50, 50, 20); // right edge 140
    s.handle().AddToSelection(a);
    s.handle().AddToSelection(b);
    FindItem(s.surface.SurfaceMenu(), "Align Right")->trigger();
    EXPECT_EQ(a->Left() + a->Width(), 140);
    EXPECT_EQ(b->Left(), 90);
}

TEST(Surface, DeleteKeyAndSurfaceMenuZOrder)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(30, 30, 40, 40);
    TGTestBox* c = s.add(300, 30, 40, 40);
    // `b` starts at x 30, so (15, 15) hits only `a`. Bring To Front moves `a` to the end, giving
    // b, c, a.
    s.click(15, 15);
    FindItem(s.surface.SurfaceMenu(), "Bring To Front")->trigger();
    EXPECT_EQ(s.surface.Objects(), (Objects{b, c, a}));
    s.click(320, 40);
    FindItem(s.surface.SurfaceMenu(), "Send To Back")->trigger();
    EXPECT_EQ(s.surface.Objects(), (Objects{c, b, a}));
    // After Send To Back, the test expects the selection to be empty.
    EXPECT_EQ(s.handle().Count(), 0);

    s.click(320, 40);
    // (60, 60) lies in `b` only, since `a` ends at x 50. The Delete key removes `c` and `b` as one
    // change and hides the handle.
    s.click(60, 60, Qt::ShiftModifier);
    s.changes = 0;
    s.key(Qt::Key_Delete);
    EXPECT_EQ(s.surface.Objects(), Objects{a});
    EXPECT_EQ(s.changes, 1);
    EXPECT_FALSE(s.handle().Visible());
    // Ctrl+Delete is not Delete.
    s.click(15, 15);
    s.key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(s.surface.Objects(), Objects{a});
}

TEST(Surface, LockAllUnlockAllSelectAll)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    b->SetUnselectable(true);
    // Lock All also locks `b`, even though it is unselectable. Select All then skips `b`, and Mark
    // All Unselectable empties the selection.
    FindItem(s.surface.SurfaceMenu(), "Lock All")->trigger();
    EXPECT_TRUE(a->Locked() && b->Locked());
    EXPECT_TRUE(a->LockedMenuItem()->isChecked());
    FindItem(s.surface.SurfaceMenu(), "Unlock All")->trigger();
    EXPECT_FALSE(a->Locked() || b->Locked());
    FindItem(s.surface.SurfaceMenu(), "Select All")->trigger();
    EXPECT_EQ(s.handle().SelectedObjects(), Objects{a});
    FindItem(s.surface.SurfaceMenu(), "Mark All Unselectable")->trigger();
    EXPECT_EQ(s.handle().Count(), 0);
}

TEST(Surface, FontGoesToEverySelectedObjectFromTheSurfaceFont)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    TGTestBox* b = s.add(100, 10, 40, 40);
    TGTestBox* c = s.add(200, 10, 40, 40);
    s.handle().AddToSelection(a);
    s.handle().AddToSelection(c);
    s.surface.Font().SetName("Times New Roman");
    QString offered;
    // The callback is offered the surface font and changes its name. Returning true applies the
    // chosen font to the selected `a` and `c` only; the unselected `b` gets nothing.
    s.surface.ChooseFontEvent = [&](TFont& f) {
        offered = f.Name();
        f.SetName("Courier New");
        return true;
    };
    FindItem(s.surface.SurfaceMenu(), "Font")->trigger();
    EXPECT_EQ(offered, "Times New Roman");
    EXPECT_EQ(a->Fonts, QStringList{"Courier New"});
    EXPECT_EQ(c->Fonts, QStringList{"Courier New"});
    EXPECT_TRUE(b->Fonts.isEmpty());
    // Returning false applies nothing, so `a` still has exactly one entry.
    s.surface.ChooseFontEvent = [](TFont&) { return false; };
    FindItem(s.surface.SurfaceMenu(), "Font")->trigger();
    EXPECT_EQ(a->Fonts.size(), 1);
}

TEST(Surface, CopyPasteAndThePasteInterval)
{
    QTemporaryDir dir;
    Surface s;
    s.surface.SetFileFolder(dir.path());
    TGTestBox* a = s.add(10, 10, 40, 40);
    s.click(20, 20);
    s.key(Qt::Key_C, Qt::ControlModifier);
    s.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(s.surface.Objects().size(), 2);
    TGGraphicControl* copy = s.surface.Objects().last();
    // The pasted copy sits 15 pixels below and to the right of `a`: (10, 10) becomes (25, 25).
    EXPECT_EQ(copy->BoundsRect(), QRect(25, 25, 40, 40));
    EXPECT_TRUE(copy->Hooked());
    // The previous selection stays.
    EXPECT_EQ(s.handle().SelectedObjects(), Objects{a});
    // A second paste within a second is ignored; later ones land on the first copy.
    s.clock.advance(200);
    s.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.surface.Objects().size(), 2);
    s.clock.advance(1500);
    // This paste comes 1,700 ms after the first, outside the one-second interval, so it counts.
    s.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(s.surface.Objects().size(), 3);
    EXPECT_EQ(s.surface.Objects().last()->BoundsRect(), QRect(25, 25, 40, 40));

    // Cut removes the selection after writing it.
    s.clock.advance(1500);
    // The cut comes 3,200 ms after the first paste. It removes `a` and keeps the two copies.
    s.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(s.surface.Objects().size(), 2);
    EXPECT_FALSE(s.surface.Objects().contains(a));
}

TEST(Surface, TemporaryFilesGoWithTheSurface)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("Clipbrd.tmp");
    const QString temp = dir.filePath("TempFile.tmp");
    {
        TGBasePanel surface;
        surface.SetFileFolder(dir.path());
        // The clipboard file is "Clipbrd.tmp" in the file folder. When the surface goes out of
        // scope at the end of the block, both it and "TempFile.tmp" are gone.
        EXPECT_EQ(surface.ClipboardFileName(), clip);
        for (const QString& name : {clip, temp}) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    EXPECT_FALSE(QFile::exists(clip));
    EXPECT_FALSE(QFile::exists(temp));
}

TEST(Surface, PlaceObjectNamesAndSizes)
{
    Surface s;
    auto* a = new TGTestBox(s.surface.ObjectOwner());
    // A 3 x 4 rectangle comes out as 10 x 15, while the 30 x 40 one below is kept. Names are
    // numbered in placement order: Special1, Special2.
    s.surface.PlaceObject(a, QRect(5, 6, 3, 4));
    EXPECT_EQ(a->BoundsRect(), QRect(5, 6, 10, 15));
    EXPECT_EQ(a->Name(), "Special1");
    EXPECT_TRUE(a->Hooked());
    EXPECT_TRUE(a->Visible());
    auto* b = new TGTestBox(s.surface.ObjectOwner());
    s.surface.PlaceObject(b, QRect(50, 60, 30, 40));
    EXPECT_EQ(b->Name(), "Special2");
    EXPECT_EQ(b->BoundsRect(), QRect(50, 60, 30, 40));
    EXPECT_GE(s.changes, 2);
}

TEST(Surface, DoubleClickOnTheHandleEditsOrShowsTheMenu)
{
    Surface s;
    TGTestBox* a = s.add(10, 10, 40, 40);
    s.click(20, 20);
    QObject* editSender = nullptr;
    a->OnEdit = [&](QObject* sender) { editSender = sender; };
    // Press, release, then a double click that also starts a press. The move 300 ms later ends
    // that press's drag. OnEdit receives the surface as sender, and the box does not move.
    s.surface.MouseDown(Qt::LeftButton, {}, 20, 20);
    s.surface.MouseUp(Qt::LeftButton, {}, 20, 20);
    s.surface.DoubleClick(Qt::LeftButton, {}, 20, 20);
    s.clock.advance(300);
    s.surface.MouseMove(Qt::LeftButton, {}, 40, 40); // ends the drag the press began
    s.surface.MouseUp(Qt::LeftButton, {}, 40, 40);
    EXPECT_EQ(editSender, &s.surface);
    EXPECT_EQ(a->Left(), 10);

    a->OnEdit = nullptr;
    s.clock.advance(1000);
    // With no OnEdit set, the same double click shows the box's object menu instead.
    s.surface.DoubleClick(Qt::LeftButton, {}, 20, 20);
    s.surface.MouseUp(Qt::LeftButton, {}, 20, 20);
    EXPECT_EQ(s.shownMenu, a->ObjectMenu());
}

// --- placing objects with a tool on the calendar page ------------------------------------

struct Page
{
    FakeClock clock;
    TCalendarPanel32 page;
    QList<QRect> dropped;
    // Calendar page fixture in which the label tool creates test boxes. It records every band
    // passed to DroppedObjectEvent.
    Page()
    {
        RegisterTestBox();
        RegisterToolFactory(psLabel, [](QObject* owner) { return new TGTestBox(owner); });
        page.SetSize(800, 600);
        page.DroppedObjectEvent = [this](QRect& r) { dropped << r; };
    }
    // The label factory is cleared again with an empty function, so later tests do not see this
    // one.
    ~Page() { RegisterToolFactory(psLabel, {}); }
    void drag(QPoint from, QPoint to)
    {
        page.MouseMove(Qt::NoButton, {}, from.x(), from.y());
        page.MouseDown(Qt::LeftButton, {}, from.x(), from.y());
        // 300 ms keeps the press above the 150 ms press rule. The extra second after the release
        // separates this gesture from the next.
        clock.advance(300);
        page.MouseMove(Qt::LeftButton, {}, to.x(), to.y());
        page.MouseUp(Qt::LeftButton, {}, to.x(), to.y());
        clock.advance(1000);
    }
};

TEST(ToolPlacement, BandRulesOnTheCalendarPage)
{
    // The cases show the placed rectangle need not equal the band. A click gives 50 x 15, a 30 x
    // 10 band gives 30 x 15, and a 20 x 40 band gives 50 x 40. A band dragged right-to-left is
    // taken from its top-left corner.
    struct Case
    {
        QPoint from, to;
        QRect placed;
    } cases[] = {
        {{100, 100}, {100, 100}, {100, 100, 50, 15}}, // a click
        {{100, 100}, {130, 110}, {100, 100, 30, 15}}, {{130, 110}, {100, 100}, {100, 100, 30, 15}},
        {{100, 100}, {120, 140}, {100, 100, 50, 40}}, {{100, 100}, {300, 160}, {100, 100, 200, 60}},
    };
    for (const Case& c : cases) {
        Page p;
        p.page.SetPanelState(psLabel);
        // While a tool is active, the page shows the drag cursor.
        EXPECT_EQ(p.page.AppCursor(), crDrag);
        p.drag(c.from, c.to);
        ASSERT_EQ(p.page.Objects().size(), 1);
        auto* o = static_cast<TGTestBox*>(p.page.Objects().first());
        EXPECT_EQ(o->BoundsRect(), c.placed);
        // The placed object goes through prepare, finish and edit, in that order. The page then
        // returns to pointing.
        EXPECT_EQ(o->Steps, QStringList({"prepare", "finish", "edit"}));
        EXPECT_EQ(p.page.PanelState(), psPointing);
        EXPECT_TRUE(p.page.Pointing);
        ASSERT_EQ(p.dropped.size(), 1);
        // The notice gets the band as dragged, not the adjusted rectangle.
        EXPECT_EQ(p.dropped.first().topLeft(), c.placed.topLeft());
        EXPECT_EQ(p.dropped.first().width(), std::abs(c.to.x() - c.from.x()));
        p.page.DeleteAllObjects();
    }
}

TEST(ToolPlacement, ADragStartingOnAnObjectCreatesAnother)
{
    Page p;
    p.page.SetPanelState(psLabel);
    p.drag({100, 100}, {200, 200});
    ASSERT_EQ(p.page.Objects().size(), 1);
    p.page.SetPanelState(psLabel);
    // This drag starts at (150, 150), inside the first object (100..200), yet it places a new
    // object rather than moving the first one.
    p.drag({150, 150}, {250, 250});
    ASSERT_EQ(p.page.Objects().size(), 2);
    EXPECT_EQ(p.page.Objects().last()->BoundsRect(), QRect(150, 150, 100, 100));
    // Also when the drag starts on the selection handle lying over a selected object.
    p.page.SelectionHandle()->AddToSelection(p.page.Objects().first());
    p.page.SetPanelState(psLabel);
    p.drag({120, 120}, {180, 140});
    ASSERT_EQ(p.page.Objects().size(), 3);
    EXPECT_EQ(p.page.Objects().last()->BoundsRect(), QRect(120, 120, 60, 20));
    EXPECT_EQ(p.page.Objects().first()->BoundsRect(), QRect(100, 100, 100, 100));
    p.page.DeleteAllObjects();
}

TEST(ToolPlacement, AToolWithoutAnObjectKindPlacesNothing)
{
    Page p;
    // No factory is registered for psImage, so nothing is created and the tool stays active.
    p.page.SetPanelState(psImage);
    p.drag({100, 100}, {200, 200});
    EXPECT_TRUE(p.page.Objects().isEmpty());
    EXPECT_EQ(p.page.PanelState(), psImage);
    // Nothing was placed, so nothing was dropped (the document stays unmodified).
    EXPECT_TRUE(p.dropped.isEmpty());
}

// Editing at zoom 0.6 works in window pixels and lands on the zoom-1.0 bounds; objects not
// touched come back exactly, however often the page is zoomed.
TEST(Surface, EditingAtZoomPointSix)
{
    Surface s;
    TGTestBox* a = s.add(100, 100, 100, 50);
    TGTestBox* b = s.add(300, 101, 33, 17);
    TGTestBox* c = s.add(500, 333, 17, 33);
    s.surface.SetZoom(0.6f);
    // At zoom 0.6, (100, 100, 100, 50) shows as (60, 60, 60, 30).
    ASSERT_EQ(a->BoundsRect(), QRect(60, 60, 60, 30));

    s.click(90, 75);
    // The drag moves `a` by 30 window pixels, to (90, 90).
    s.drag({90, 75}, {120, 105}); // moved by 30 window pixels, 50 page pixels
    EXPECT_EQ(a->BoundsRect(), QRect(90, 90, 60, 30));
    const QRect h = s.handle().BoundsRect();
    s.drag({h.right() - 1, h.bottom() - 1}, {h.right() + 9, h.bottom() + 9});
    EXPECT_EQ(a->BoundsRect(), QRect(90, 90, 69, 39));
    s.key(Qt::Key_Right);
    EXPECT_EQ(a->Left(), 91);

    s.surface.SetZoom(1.0f);
    // Back at zoom 1.0 the edits are scaled: 91 / 0.6 rounds to 152, 90 / 0.6 = 150, 69 / 0.6 =
    // 115 and 39 / 0.6 = 65. The untouched `b` and `c` keep their exact odd sizes.
    EXPECT_EQ(a->BoundsRect(), QRect(152, 150, 115, 65));
    EXPECT_EQ(b->BoundsRect(), QRect(300, 101, 33, 17));
    EXPECT_EQ(c->BoundsRect(), QRect(500, 333, 17, 33));
    for (int i = 0; i < 5; ++i) {
        s.surface.SetZoom(0.6f);
        s.surface.SetZoom(1.0f);
    }
    EXPECT_EQ(a->BoundsRect(), QRect(152, 150, 115, 65));
    EXPECT_EQ(b->BoundsRect(), QRect(300, 101, 33, 17));
    // The handle follows the zoom.
    EXPECT_EQ(s.handle().BoundsRect(), QRect(150, 148, 121, 71));
}

TEST(Surface, DoubleClickOnThePage)
{
    Surface s;
    int raised = 0;
    s.surface.OnDblClick = [&](QObject*) { ++raised; };
    s.surface.MouseDown(Qt::LeftButton, {}, 300, 300);
    s.surface.MouseUp(Qt::LeftButton, {}, 300, 300);
    // On the plain surface, a press and release followed by a double click raise OnDblClick once.
    s.surface.DoubleClick(Qt::LeftButton, {}, 300, 300);
    s.surface.MouseUp(Qt::LeftButton, {}, 300, 300);
    EXPECT_EQ(raised, 1);

    // The calendar page turns it off: the second press is one more click on the page.
    Page p;
    int clicks = 0;
    p.page.OnDblClick = [&](QObject*) { ++raised; };
    p.page.OnClick = [&](QObject*) { ++clicks; };
    // In the margin, outside every cell.
    p.page.MouseDown(Qt::LeftButton, {}, 5, 5);
    p.page.MouseUp(Qt::LeftButton, {}, 5, 5);
    p.page.DoubleClick(Qt::LeftButton, {}, 5, 5);
    p.page.MouseUp(Qt::LeftButton, {}, 5, 5);
    // On the calendar page OnDblClick is not raised. `raised` stays 1, and the two presses count
    // as two clicks.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(clicks, 2);
}

TEST(Surface, CursorsFollowTheMouse)
{
    Surface s;
    s.add(100, 100, 100, 50);
    struct Step
    {
        QPoint at;
        TCursor cursor;
    };
    // Each step moves the mouse with no button held and checks the cursor at that point.
    auto walk = [&](std::initializer_list<Step> steps) {
        for (const Step& st : steps) {
            SCOPED_TRACE(testing::Message() << st.at.x() << "," << st.at.y());
            s.surface.MouseMove(Qt::NoButton, {}, st.at.x(), st.at.y());
            EXPECT_EQ(s.surface.CurrentCursor(), st.cursor);
        }
    };
    walk({{{150, 120}, crHandPoint}, {{400, 400}, crDefault}});
    s.click(150, 120);
    // Handle (98, 98, 105, 55).
    walk({{{150, 120}, crGrab},
          {{99, 99}, crSizeNWSE},
          {{202, 150}, crSizeNWSE},
          {{150, 99}, crSizeNS},
          {{99, 125}, crSizeWE},
          {{400, 400}, crDefault}});
    // With a tool active the handle shows the drag cursor.
    s.surface.Pointing = false;
    // With `Pointing` set to false, as when a tool is active, the inside of the handle shows the
    // drag cursor instead of grab.
    walk({{{150, 120}, crDrag}});
}

// The surface widget end to end: synthesized mouse and keys reach the model, the off-screen
// image shows objects and marks, menus become QMenus whose actions run the model's commands.
#include "testbox.h"

#include "surface/tghandle.h"
#include "surface/ui/surfacewidget.h"
#include "tests/support/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Keeps the model's real menu handler (the fixture's recorder is replaced by the widget's).
struct RealMenus : Surface
{
    // Destroyed before the base Surface, whose destructor then deletes the page objects.
    std::unique_ptr<SurfaceWidget> widget;
    RealMenus() { widget = std::make_unique<SurfaceWidget>(&surface); }
};

} // namespace

TEST(SurfaceWidget, ClickSelectsAndTheFrameShowsTheMarks)
{
    RealMenus s;
    TGTestBox* a = s.add(40, 40, 60, 30);
    // With a white fill, a black pixel near the box can only come from the selection marks.
    a->Fill = Qt::white;
    SurfaceWidget& w = *s.widget;
    // At zoom 1 the widget takes the surface's 800 x 600 size.
    EXPECT_EQ(w.size(), QSize(800, 600));
    // At zoom 1 widget and page coordinates coincide, so (50, 50) lies inside the box covering x
    // 40..99 and y 40..69.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{a});
    w.RenderFrame();
    const QImage& img = w.Frame();
    // The marks sit just outside the corners: (38, 38) is two pixels above and left of (40, 40),
    // and (101, 71) is two pixels past the last box pixel (99, 69).
    EXPECT_EQ(img.pixelColor(38, 38), QColor(Qt::black));   // top-left mark
    EXPECT_EQ(img.pixelColor(101, 71), QColor(Qt::black));  // bottom-right mark
    EXPECT_EQ(img.pixelColor(70, 55), QColor(Qt::white));   // inside
    EXPECT_EQ(img.pixelColor(300, 300), QColor(Qt::white)); // page
}

TEST(SurfaceWidget, FrameFollowsTheDevicePixelRatioAndZoom)
{
    RealMenus s;
    s.add(40, 40, 60, 30);
    s.surface.SetZoom(0.5f);
    EXPECT_EQ(s.widget->size(), QSize(400, 300));
    s.widget->RenderFrame();
    const QImage& img = s.widget->Frame();
    // The image is sized in device pixels, so at a ratio of 2 it would be 800 x 600 for the 400 x
    // 300 widget.
    EXPECT_EQ(img.size(), QSize(400, 300) * s.widget->devicePixelRatioF());
    // At zoom 0.5 the box at 40, 40 covers 20..49 on screen, so (25, 25) shows its default blue
    // fill and (19, 19) the page just outside it.
    EXPECT_EQ(img.pixelColor(25, 25), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(19, 19), QColor(Qt::white));
}

TEST(SurfaceWidget, DragMovesTheObject)
{
    RealMenus s;
    TGTestBox* a = s.add(40, 40, 60, 30);
    SurfaceWidget& w = *s.widget;
    // The first click selects the box, so the following press starts a drag on a selected object.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(60, 50));
    // The surface reads time through the fake clock's tick source, so the gesture's timing comes
    // only from these advances.
    s.clock.advance(50);
    // Built by hand so that the move reports the left button as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 70), w.mapToGlobal(QPointF(80, 70)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    s.clock.advance(300);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(90, 80));
    QCoreApplication::processEvents();
    // The release point sets the offset: (90, 80) minus the press at (60, 50) is 30, 30, which
    // moves 40, 40 to 70, 70, further than the intermediate move to (80, 70).
    EXPECT_EQ(a->BoundsRect(), QRect(70, 70, 60, 30));
}

TEST(SurfaceWidget, RightClickShowsAMenuWhoseActionsRunTheCommands)
{
    RealMenus s;
    TGTestBox* a = s.add(40, 40, 60, 30);
    s.add(200, 40, 60, 30);
    SurfaceWidget& w = *s.widget;
    // A right-click on the first box opens its object menu.
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(50, 50));
    QMenu* menu = w.ActiveMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    QAction* deleteAction = nullptr;
    for (QAction* act : menu->actions()) {
        captions << (act->isSeparator() ? QStringLiteral("-") : act->text());
        if (act->text() == "Delete")
            deleteAction = act;
    }
    // Separators are turned into "-" so the captions can be compared with the model's menu through
    // Captions.
    EXPECT_EQ(captions, Captions(a->ObjectMenu()));
    ASSERT_NE(deleteAction, nullptr);
    deleteAction->trigger();
    // Delete removed the selected box and left the selection empty.
    EXPECT_EQ(s.surface.Objects().size(), 1);
    EXPECT_EQ(s.handle().Count(), 0);

    // The surface menu on the empty page, with its enabling.
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(500, 500));
    menu = w.ActiveMenu();
    ASSERT_NE(menu, nullptr);
    QStringList enabled;
    for (QAction* act : menu->actions())
        if (!act->isSeparator() && act->isEnabled())
            enabled << act->text();
    // With one unselected box left, only these five stay enabled, in menu order.
    EXPECT_EQ(enabled, QStringList({"Lock All", "Unlock All", "Mark All Selectable",
                                    "Mark All Unselectable", "Select All"}));
}

TEST(SurfaceWidget, KeysReachTheHandleAndTheSurface)
{
    RealMenus s;
    TGTestBox* a = s.add(40, 40, 60, 30);
    s.add(200, 40, 60, 30);
    SurfaceWidget& w = *s.widget;
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
    // Each arrow press moves the selected box one unit: two presses take Left from 40 to 42.
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Right);
    // Lets queued work from the key presses finish before the position is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(a->Left(), 42);
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(s.surface.Objects().size(), 1);
}

TEST(SurfaceWidget, RubberBandIsADottedInvertedFrameThatLeavesNothingBehind)
{
    RealMenus s;
    SurfaceWidget& w = *s.widget;
    // The press lands on the empty page, so dragging with the button held draws a rubber band
    // instead of moving an object.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(360, 340), w.mapToGlobal(QPointF(360, 340)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    w.RenderFrame();
    int black = 0, white = 0;
    // Walks the band's top edge along y = 300 from x 300 to 359: all 60 pixels must be opaque and
    // either black or white, with more than ten of each, which is the dotted inverted pattern over
    // a white page.
    for (int x = 300; x < 360; ++x) {
        const QColor c = w.Frame().pixelColor(x, 300);
        EXPECT_EQ(c.alpha(), 255);
        black += c == QColor(Qt::black);
        white += c == QColor(Qt::white);
    }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
    EXPECT_EQ(black + white, 60);
    // (330, 320) lies inside the band, which is only a frame.
    EXPECT_EQ(w.Frame().pixelColor(330, 320), QColor(Qt::white));

    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(360, 340));
    w.RenderFrame();
    // Giving the expected image the frame's size, format and ratio means the comparison rests on
    // the pixels alone, which must all be white after the release.
    QImage page(w.Frame().size(), w.Frame().format());
    page.fill(Qt::white);
    page.setDevicePixelRatio(w.Frame().devicePixelRatio());
    EXPECT_EQ(w.Frame(), page);
}

TEST(SurfaceWidget, SubmenusCascade)
{
    RealMenus s;
    // The menus are built directly and shown through PopupMenuAt, without any mouse input.
    TPopupMenu menu;
    TPopupMenu sub;
    int chosen = 0;
    sub.Add(QStringLiteral("Left"), [&] { ++chosen; });
    bool prepared = false;
    sub.OnPopup = [&] { prepared = true; };
    menu.AddSubMenu(QStringLiteral("Alignment"), &sub);
    s.surface.PopupMenuAt(&menu, QPoint(10, 10));
    QMenu* shown = s.widget->ActiveMenu();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 1);
    QMenu* cascade = shown->actions().first()->menu();
    ASSERT_NE(cascade, nullptr);
    // The submenu's OnPopup has already run once the cascade exists, without the cascade being
    // opened.
    EXPECT_TRUE(prepared);
    cascade->actions().first()->trigger();
    EXPECT_EQ(chosen, 1);
    // Closes the menu so it does not stay open after the test.
    shown->close();
}

// A menu opened by a press takes the mouse, so the press's release never reaches the page;
// the next press goes to what lies under it, not to the object the last press opened.
TEST(SurfaceWidget, APressAfterAMenuGoesToWhatIsUnderIt)
{
    RealMenus s;
    TGTestBox* a = s.add(40, 40, 60, 30);
    TGTestBox* b = s.add(200, 40, 60, 30);
    SurfaceWidget& w = *s.widget;
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_NE(w.ActiveMenu(), nullptr);
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{a});
    w.ActiveMenu()->close(); // the release went to the menu
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(210, 50));
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{b});
    ASSERT_NE(w.ActiveMenu(), nullptr);
    w.ActiveMenu()->close();
    // A left click back on the first box selects it again, showing that the press went to the
    // object under it.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(s.handle().SelectedObjects(), QList<TGGraphicControl*>{a});
}

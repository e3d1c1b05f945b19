// Commands of the surface and its objects run to their end before anything queued runs. A
// command that let queued events run would let the deferred delete of the menu that started
// it free that menu while the menu's own mouse handler is still on the stack.
#include "testbox.h"

#include "surface/tghandle.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

// Each case gets a fresh surface with two selected boxes. A lambda is posted to the event queue
// just before the command runs; it must still be pending when the command returns and must run at
// the next processEvents.
TEST(Reentry, CommandsLeaveQueuedWorkQueued)
{
    QTemporaryDir dir;
    // `name` labels the trace and `run` performs the command once on box `a`.
    struct Case
    {
        const char* name;
        std::function<void(Surface&, TGTestBox* a)> run;
        // What the command did, seen once it returned.
        std::function<bool(Surface&, TGTestBox* a)> done;
    };
    // The expected values rest on the fixture: two boxes, `a` at (10, 10, 40, 40) and `b` at (100,
    // 10, 40, 40). Clone and PlaceObject add one object (3), and pasting both selected boxes adds
    // two (4).
    const Case cases[] = {
        {"Clone",
         [](Surface&, TGTestBox* a) {
             FindItem(a->ObjectMenu(), QStringLiteral("Clone"))->trigger();
         },
         [](Surface& s, TGTestBox*) { return s.surface.Objects().size() == 3; }},
        {"CenterVertically", [](Surface&, TGTestBox* a) { a->CenterVertically(); },
         [](Surface&, TGTestBox* a) { return a->Top() == 280; }},
        {"CenterHorizontally", [](Surface&, TGTestBox* a) { a->CenterHorizontally(); },
         [](Surface&, TGTestBox* a) { return a->Left() == 380; }},
        {"SetZoom", [](Surface& s, TGTestBox*) { s.surface.SetZoom(0.5f); },
         [](Surface&, TGTestBox* a) { return a->Width() == 20; }},
        {"PlaceObject",
         [](Surface& s, TGTestBox*) {
             auto* box = new TGTestBox(s.surface.ObjectOwner());
             box->Loaded();
             s.surface.PlaceObject(box, QRect(300, 300, 40, 40));
         },
         [](Surface& s, TGTestBox*) { return s.surface.Objects().size() == 3; }},
        {"Paste",
         [](Surface& s, TGTestBox*) {
             // A copy, two seconds on the clock, then a paste of the two selected boxes.
             s.surface.SelectionAction(oaCopy);
             s.clock.advance(2000);
             s.surface.SelectionAction(oaPaste);
         },
         [](Surface& s, TGTestBox*) { return s.surface.Objects().size() == 4; }},
        {"Shift-press on the selection",
         [](Surface& s, TGTestBox*) {
             // The Shift press at (120, 20) lands on `b`, which is selected, so the gesture takes
             // `b` out and leaves `a` alone.
             s.surface.MouseMove(Qt::NoButton, Qt::ShiftModifier, 120, 20);
             s.surface.MouseDown(Qt::LeftButton, Qt::ShiftModifier, 120, 20);
             s.surface.MouseUp(Qt::LeftButton, Qt::ShiftModifier, 120, 20);
         },
         [](Surface& s, TGTestBox* a) {
             return s.handle().SelectedObjects() == QList<TGGraphicControl*>{a};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        s.surface.SetFileFolder(dir.path());
        TGTestBox* a = s.add(10, 10, 40, 40);
        TGTestBox* b = s.add(100, 10, 40, 40);
        s.handle().AddToSelection(a);
        s.handle().AddToSelection(b);
        // Anything the setup queued is drained here, so only what the command itself does can
        // affect the flag.
        QCoreApplication::processEvents();

        bool queuedRan = false;
        // Qt::QueuedConnection defers the lambda until the event loop next processes events;
        // `queuedRan` stays false until then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
        c.run(s, a);
        // Still false: the command returned without processing queued events.
        EXPECT_FALSE(queuedRan);
        QCoreApplication::processEvents();
        EXPECT_TRUE(queuedRan);
        // The effect is checked only after the queue ran, as the last step of each case.
        EXPECT_TRUE(c.done(s, a));
    }
}

// Every gesture a user makes on the page objects, through the mouse, the keys and the menus:
// one step each, whose undo gives back the saved bytes of the document before it and whose
// redo gives the bytes after it.
#include "calendar/calpanel32.h"
#include "objects/label/tgplabel.h"
#include "surface/history.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"
#include "tests/surface/testbox.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::FakeClock;
using orv::test::FindItem;

namespace {

struct Page
{
    FakeClock clock;
    QTemporaryDir folder;
    QObject owner;
    TCalendarPanel32 page{&owner};
    QList<TGPLabel*> labels;
    int notices = 0;

    explicit Page(float zoom)
    {
        RegisterLabelClasses();
        page.SetFileFolder(folder.path());
        page.SetZoom(zoom);
        for (int i = 0; i < 3; ++i) {
            auto* l = new TGPLabel(page.ObjectOwner());
            l->Loaded();
            page.PlaceObject(l, QRect(40 + 150 * i, 60 + 50 * i, 121, 27));
            l->SetCaption(QStringLiteral("Label %1").arg(i));
            labels << l;
        }
        page.History().clear();
        page.MarkSaved();
        page.LabelChangedEvent = [this](QObject*) { ++notices; };
        page.ChooseFontEvent = [](TFont& f) {
            f.SetName(QStringLiteral("Courier New"));
            f.SetSize(14);
            return true;
        };
        TGPLabel::EditTextHook = [](TGPLabel&, QString& text) {
            text = QStringLiteral("Typed");
            return true;
        };
        TGBaseLabel::ChooseFontHook = [](TGBaseLabel&, TFont& f) {
            f.SetSize(18);
            f.SetStyle(fsItalic);
            return true;
        };
        TGBaseLabel::Edit3DEffectsHook = [](TGBaseLabel& l) {
            l.SetDepthShadow(3);
            l.SetcolorShadow(clNavy);
            return true;
        };
        TGBaseLabel::ChooseColorHook = [](TGBaseLabel&, TColor& c) {
            c = clYellow;
            return true;
        };
    }
    ~Page()
    {
        TGPLabel::EditTextHook = {};
        TGBaseLabel::ChooseFontHook = {};
        TGBaseLabel::Edit3DEffectsHook = {};
        TGBaseLabel::ChooseColorHook = {};
        page.History().clear();
    }

    QByteArray saved()
    {
        const float zoom = page.Zoom();
        page.SetZoom(1.0f);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        page.WriteDocument(&buffer);
        page.SetZoom(zoom);
        return buffer.data();
    }

    QPoint centre(const TGGraphicControl* o) const { return o->BoundsRect().center(); }
    void click(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        page.MouseMove(Qt::NoButton, mods, p.x(), p.y());
        page.MouseDown(b, mods, p.x(), p.y());
        clock.advance(50);
        page.MouseUp(b, mods, p.x(), p.y());
        clock.advance(500);
    }
    void select(const QList<TGPLabel*>& objects)
    {
        page.SelectionHandle()->ClearSelection();
        bool first = true;
        for (TGPLabel* o : objects) {
            click(centre(o), first ? Qt::KeyboardModifiers() : Qt::ShiftModifier);
            first = false;
        }
    }
    void drag(QPoint from, QPoint to)
    {
        page.MouseMove(Qt::NoButton, {}, from.x(), from.y());
        page.MouseDown(Qt::LeftButton, {}, from.x(), from.y());
        for (int i = 1; i <= 4; ++i) {
            clock.advance(100);
            const QPoint p = from + (to - from) * i / 4;
            page.MouseMove(Qt::LeftButton, {}, p.x(), p.y());
        }
        page.MouseUp(Qt::LeftButton, {}, to.x(), to.y());
        clock.advance(500);
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        page.KeyDown(k, mods);
        page.KeyUp(k, mods);
    }
    void surfaceCommand(const char* caption) { FindItem(page.SurfaceMenu(), caption)->trigger(); }
    void objectCommand(TGPLabel* l, const char* caption)
    {
        FindItem(l->ObjectMenu(), caption)->trigger();
    }
};

struct Gesture
{
    const char* name;
    const char* step;
    // Selects what the gesture needs; not part of the step.
    std::function<void(Page&)> prepare;
    std::function<void(Page&)> run;
    // Each arrow key moves at once and tells so, though the run of them is one step.
    int notices = 1;
};

const Gesture kGestures[] = {
    {"drag of three objects", "Move", [](Page& p) { p.select(p.labels); },
     [](Page& p) { p.drag(p.centre(p.labels[1]), p.centre(p.labels[1]) + QPoint(37, 23)); }},
    {"resize by the bottom right grip", "Resize", [](Page& p) { p.select({p.labels[2]}); },
     [](Page& p) {
         const QRect h = p.page.SelectionHandle()->BoundsRect();
         const QPoint grip(h.left() + h.width() - 2, h.top() + h.height() - 2);
         p.drag(grip, grip + QPoint(30, 12));
     }},
    {"arrow keys, three presses", "Move",
     [](Page& p) {
         p.select({p.labels[0], p.labels[1]});
     },
     [](Page& p) {
         p.key(Qt::Key_Right);
         p.key(Qt::Key_Right);
         p.key(Qt::Key_Down);
     },
     3},
    {"Shift and arrow keys", "Resize", [](Page& p) { p.select({p.labels[0]}); },
     [](Page& p) {
         p.key(Qt::Key_Right, Qt::ShiftModifier);
         // Up: a label is never taller than its text line allows.
         p.key(Qt::Key_Up, Qt::ShiftModifier);
     },
     2},
    {"Align Left", "Align Left", [](Page& p) { p.select(p.labels); },
     [](Page& p) { p.surfaceCommand("Align Left"); }},
    {"Align Bottoms", "Align Bottoms", [](Page& p) { p.select(p.labels); },
     [](Page& p) { p.surfaceCommand("Align Bottoms"); }},
    {"Bring To Front", "Bring To Front", [](Page& p) { p.select({p.labels[0]}); },
     [](Page& p) { p.surfaceCommand("Bring To Front"); }},
    {"Send To Back", "Send To Back",
     [](Page& p) {
         p.select({p.labels[2], p.labels[1]});
     },
     [](Page& p) { p.surfaceCommand("Send To Back"); }},
    {"Center Vertically", "Center Vertically", [](Page& p) { p.select(p.labels); },
     [](Page& p) { p.surfaceCommand("Center Vertically"); }},
    {"Lock All", "Lock All", [](Page&) {}, [](Page& p) { p.surfaceCommand("Lock All"); }},
    {"Mark All Unselectable", "Mark All Unselectable", [](Page& p) { p.select({p.labels[1]}); },
     [](Page& p) { p.surfaceCommand("Mark All Unselectable"); }},
    {"surface Font", "Font",
     [](Page& p) {
         p.select({p.labels[0], p.labels[2]});
     },
     [](Page& p) { p.surfaceCommand("Font"); }},
    {"Delete key", "Delete",
     [](Page& p) {
         p.select({p.labels[0], p.labels[2]});
     },
     [](Page& p) { p.key(Qt::Key_Delete); }},
    {"Ctrl+X", "Cut", [](Page& p) { p.select({p.labels[1]}); },
     [](Page& p) { p.key(Qt::Key_X, Qt::ControlModifier); }},
    {"Ctrl+V", "Paste",
     [](Page& p) {
         p.select({p.labels[0], p.labels[1]});
         p.key(Qt::Key_C, Qt::ControlModifier);
     },
     [](Page& p) { p.key(Qt::Key_V, Qt::ControlModifier); }},
    {"object Clone", "Clone", [](Page& p) { p.select({p.labels[1]}); },
     [](Page& p) { p.objectCommand(p.labels[1], "Clone"); }},
    {"object Delete", "Delete", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[2], "Delete"); }},
    {"object Send To Back", "Send To Back", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[2], "Send To Back"); }},
    {"object Locked", "Locked", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[0], "Locked"); }},
    {"object Unselectable", "Unselectable", [](Page& p) { p.select({p.labels[0]}); },
     [](Page& p) { p.objectCommand(p.labels[0], "Unselectable"); }},
    {"object Center Horizontally", "Center Horizontally", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[1], "Center Horizontally"); }},
    {"label Font", "Font", [](Page&) {}, [](Page& p) { p.objectCommand(p.labels[1], "Font"); }},
    {"label 3D Effects", "3D Effects", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[1], "3D Effects"); }},
    {"label Transparent", "Transparent", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[1], "Transparent"); }},
    {"label Background Color", "Background Color", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[1], "Background Color"); }},
    {"label Border", "Border", [](Page&) {},
     [](Page& p) { p.objectCommand(p.labels[1], "Border"); }},
    {"label Text", "Text", [](Page&) {}, [](Page& p) { p.objectCommand(p.labels[1], "Text"); }},
    {"label Alignment", "Alignment", [](Page&) {},
     [](Page& p) { FindItem(p.labels[1]->AlignmentMenu(), "Center")->trigger(); }},
    {"label Rotation", "Rotation", [](Page&) {},
     [](Page& p) { FindItem(p.labels[1]->RotationMenu(), "90 Degrees")->trigger(); }},
    {"text tool", "Place", [](Page& p) { p.page.SetPanelState(psLabel); },
     [](Page& p) { p.drag(QPoint(300, 420), QPoint(380, 450)); }},
};

} // namespace

TEST(Gestures, EachIsOneStepThatUndoesAndRedoesToTheSavedBytes)
{
    for (const float zoom : {1.0f, 0.6f}) {
        for (const Gesture& g : kGestures) {
            SCOPED_TRACE(std::string(g.name) + " at zoom " + std::to_string(zoom));
            Page p(zoom);
            g.prepare(p);
            const QByteArray before = p.saved();
            ASSERT_EQ(p.page.History().count(), 0);
            g.run(p);
            const QByteArray after = p.saved();
            EXPECT_NE(before, after);
            ASSERT_EQ(p.page.History().count(), 1);
            EXPECT_EQ(p.page.History().undoText(), QString::fromLatin1(g.step));
            EXPECT_EQ(p.notices, g.notices);
            EXPECT_FALSE(p.page.ChangedOutsideHistory());

            p.page.History().undo();
            EXPECT_EQ(p.saved(), before);
            EXPECT_FALSE(p.page.Modified());
            p.page.History().redo();
            EXPECT_EQ(p.saved(), after);
            p.page.History().undo();
            EXPECT_EQ(p.saved(), before);
        }
    }
}

TEST(Gestures, UndoOfADragKeepsTheSelectionAroundItsObjects)
{
    Page p(0.6f);
    p.select(p.labels);
    const QRect handle = p.page.SelectionHandle()->BoundsRect();
    p.drag(p.centre(p.labels[0]), p.centre(p.labels[0]) + QPoint(40, 30));
    EXPECT_NE(p.page.SelectionHandle()->BoundsRect(), handle);
    p.page.History().undo();
    EXPECT_EQ(p.page.SelectionHandle()->Count(), 3);
    EXPECT_EQ(p.page.SelectionHandle()->BoundsRect().topLeft(), handle.topLeft());
}

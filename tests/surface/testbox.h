#pragma once
// A page object kind that exists only in the tests: a filled box that records what the
// surface asks of it.
#include "surface/registry.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tickclock.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>

namespace orv::test {

class TGTestBox : public TGGraphicControl
{
public:
    using TGGraphicControl::TGGraphicControl;
    QByteArray ClassName() const override { return QByteArrayLiteral("TGTestBox"); }
    void Paint(QPainter& painter) override
    {
        if (Parent() && Parent()->PaintSuspended)
            return;
        painter.fillRect(BoundsRect(), Fill);
        DrawHandles(painter);
    }
    void ApplyFont(const TFont& font) override { Fonts << font.Name(); }
    void PrepareToolObject(TGBasePanel&) override { Steps << QStringLiteral("prepare"); }
    void FinishToolObject() override { Steps << QStringLiteral("finish"); }
    void EditNewObject() override { Steps << QStringLiteral("edit"); }

    QColor Fill = QColor(0, 0, 255);
    QStringList Fonts;
    QStringList Steps;
};

inline void RegisterTestBox()
{
    RegisterObjectClass("TGTestBox", [](QObject* owner) { return new TGTestBox(owner); });
}

// A clock the tests move by hand.
struct FakeClock
{
    static inline quint32 now = 100000;
    FakeClock()
    {
        SetTickSource([] { return now; });
    }
    ~FakeClock() { SetTickSource({}); }
    void advance(quint32 ms) { now += ms; }
};

// A surface of 800 x 600 with a fake clock, a change counter and a record of shown menus.
struct Surface
{
    FakeClock clock;
    TGBasePanel surface;
    int changes = 0;
    TPopupMenu* shownMenu = nullptr;

    Surface()
    {
        RegisterTestBox();
        surface.SetSize(800, 600);
        surface.LabelChangedEvent = [this](QObject*) { ++changes; };
        surface.PopupMenuEvent = [this](TPopupMenu* m, QPoint) { shownMenu = m; };
    }
    ~Surface() { surface.DeleteAllObjects(); }

    TGTestBox* add(int l, int t, int w, int h)
    {
        auto* b = new TGTestBox(surface.ObjectOwner());
        b->Loaded();
        b->SetParent(&surface);
        b->SetBounds(l, t, w, h);
        surface.HookObject(b);
        b->SetZoomValue(surface.Zoom());
        QCoreApplication::processEvents();
        return b;
    }
    TGHandle& handle() { return *surface.SelectionHandle(); }

    // A click: press and release `hold` ms apart, without moving.
    void click(int x, int y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton,
               quint32 hold = 50)
    {
        surface.MouseMove(Qt::NoButton, mods, x, y);
        surface.MouseDown(b, mods, x, y);
        clock.advance(hold);
        surface.MouseUp(b, mods, x, y);
        clock.advance(500);
        QCoreApplication::processEvents();
    }
    // A left drag in `steps` moves spread over `ms` milliseconds.
    void drag(QPoint from, QPoint to, quint32 ms = 400, Qt::KeyboardModifiers mods = {},
              int steps = 4)
    {
        surface.MouseMove(Qt::NoButton, mods, from.x(), from.y());
        surface.MouseDown(Qt::LeftButton, mods, from.x(), from.y());
        for (int i = 1; i <= steps; ++i) {
            clock.advance(ms / quint32(steps));
            const QPoint p = from + (to - from) * i / steps;
            surface.MouseMove(Qt::LeftButton, mods, p.x(), p.y());
        }
        surface.MouseUp(Qt::LeftButton, mods, to.x(), to.y());
        clock.advance(500);
        QCoreApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        surface.KeyDown(k, mods);
        surface.KeyUp(k, mods);
        QCoreApplication::processEvents();
    }
};

} // namespace orv::test

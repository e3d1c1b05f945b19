/*
 * Implements the free objects placed on a page document: bounds that can be rescaled to any zoom
 * without drift, visibility and lock/unselectable flags, the selection marks, the context menu and
 * the clone and centering commands. Bounds changes go through SetBounds, which repaints the
 * document and then calls BoundsChanged. BoundsChanged notifies the surface and queues a refit of
 * the selection handle. Zoom-1.0 bounds live in m_base and are kept in step lazily by
 * syncUnzoomed, which compares the current bounds with m_derived. Every menu command and edit is
 * wrapped in a DocumentChange, so each one becomes a single history step.
 */
#include "surface/tggraphiccontrol.h"

#include <algorithm>

#include "surface/change.h"
#include "surface/objectfiler.h"
#include "surface/stream.h"
#include "surface/tgbasepanel.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"

#include <QPainter>
#include <cmath>

namespace orv {

namespace {

// Rounds to the nearest integer, halves to even.
int roundEven(double v)
{
    // std::nearbyint uses the current rounding mode, which is round-to-nearest-even by default.
    // For example, 2.5 becomes 2 and 3.5 becomes 4.
    return int(std::nearbyint(v));
}

} // namespace

TGGraphicControl::TGGraphicControl(QObject* owner) : QObject(owner) {}

TGGraphicControl::~TGGraphicControl()
{
    // Unlinks the object so the document never keeps a pointer to a destroyed object.
    if (m_parent)
        m_parent->detach(this);
}

void TGGraphicControl::SetParent(PageDocument* document)
{
    if (document == m_parent)
        return;
    if (m_parent)
        m_parent->detach(this);
    m_parent = document;
    if (m_parent)
        m_parent->attach(this);
}

TGBasePanel* TGGraphicControl::Surface() const
{
    return m_parent ? m_parent->Surface() : nullptr;
}

void TGGraphicControl::SetBounds(int left, int top, int width, int height)
{
    // Values from a damaged file can be anything; far beyond any page they only overflow.
    static constexpr int kLimit = 1000000;
    // Each value, width and height included, is clamped to ±1000000 before it is stored.
    const auto clamp = [](int v) { return std::clamp(v, -kLimit, kLimit); };
    const QRect r(clamp(left), clamp(top), clamp(width), clamp(height));
    if (r == m_bounds)
        return;
    Invalidate();
    m_bounds = r;
    Invalidate();
    if (!m_loading)
        BoundsChanged();
}

void TGGraphicControl::syncUnzoomed() const
{
    const int now[4] = {m_bounds.left(), m_bounds.top(), m_bounds.width(), m_bounds.height()};
    // A zoom of zero is treated as 1.0, which avoids dividing by zero.
    const double z = m_zoom * 10 == 0 ? 1.0 : double(m_zoom);
    for (int i = 0; i < 4; ++i) {
        // Only edges that changed are re-derived. For example, with a zoom of 2.0, a left edge
        // moved to 101 gives a base of 50 (50.5 rounded to even), while untouched edges keep their
        // exact base.
        if (now[i] != m_derived[i]) {
            m_base[i] = roundEven(now[i] / z);
            m_derived[i] = now[i];
        }
    }
}

QRect TGGraphicControl::UnzoomedBounds() const
{
    syncUnzoomed();
    return QRect(m_base[0], m_base[1], m_base[2], m_base[3]);
}

void TGGraphicControl::SetVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    Invalidate();
}

void TGGraphicControl::SetZoomValue(float factor)
{
    if (factor == m_zoom)
        return;
    // Catches any edits made at the old zoom first. Setting m_derived to INT_MIN below then forces
    // every edge to be re-read at the new zoom. For example, a left edge of 100 at a new zoom of
    // 2.0 gets a base of 50.
    syncUnzoomed();
    m_zoom = factor;
    // The current bounds now count as bounds at the new zoom.
    for (int& d : m_derived)
        d = INT_MIN;
    syncUnzoomed();
    ZoomValueChanged();
}

// The zoomed bounds are derived from the zoom-1.0 bounds, never from the previous zoomed
// ones, so no rounding error builds up from one zoom step to the next.
void TGGraphicControl::ApplyZoom(float factor)
{
    if (factor == m_zoom)
        return;
    syncUnzoomed();
    // For example, a base left of 50 scaled to 1.5 gives 75.
    const int b[4] = {roundEven(m_base[0] * double(factor)), roundEven(m_base[1] * double(factor)),
                      roundEven(m_base[2] * double(factor)), roundEven(m_base[3] * double(factor))};
    m_zoom = factor;
    // m_derived is filled before SetBounds, so a later syncUnzoomed sees nothing changed and keeps
    // the exact base instead of dividing the rounded result back.
    for (int i = 0; i < 4; ++i)
        m_derived[i] = b[i];
    SetBounds(b[0], b[1], b[2], b[3]);
    // Called here directly because SetBounds skips it while loading or when the rounded bounds did
    // not change.
    BoundsChanged();
}

void TGGraphicControl::SetLocked(bool v)
{
    if (v == m_locked)
        return;
    m_locked = v;
    if (m_loading)
        return;
    if (m_lockedMenuItem)
        m_lockedMenuItem->setChecked(v);
    NotifyChanged();
}

void TGGraphicControl::SetUnselectable(bool v)
{
    if (v == m_unselectable)
        return;
    m_unselectable = v;
    if (m_loading)
        return;
    // The object leaves the selection only when it becomes unselectable and a surface exists.
    if (TGBasePanel* surface = v ? Surface() : nullptr)
        surface->SelectionHandle()->RemoveFromSelection(this);
    NotifyChanged();
}

void TGGraphicControl::BoundsChanged()
{
    // Guards against re-entry while the change is being reported.
    if (m_boundsGuard)
        return;
    m_boundsGuard = true;
    const TRect now(Left(), Top(), Left() + Width(), Top() + Height());
    // An all-zero last value is taken as "never seen". The first call records the bounds without
    // reporting a change.
    if (m_lastBounds.IsZero())
        m_lastBounds = now;
    if (!(now == m_lastBounds)) {
        NotifyChanged();
        m_lastBounds = now;
        RequestHandleRefit();
    }
    m_boundsGuard = false;
}

void TGGraphicControl::ApplyFont(const TFont&) {}

void TGGraphicControl::PrintTo(TBaseReport*, double, double) {}

void TGGraphicControl::Paint(QPainter& painter)
{
    if (m_parent && m_parent->PaintSuspended)
        return;
    DrawHandles(painter);
}

void TGGraphicControl::PrepareToolObject(TGBasePanel&) {}

void TGGraphicControl::NotifyChanged()
{
    if (m_parent && !m_parent->Printing)
        m_parent->FireLabelChanged();
}

void TGGraphicControl::RequestHandleRefit()
{
    if (!m_parent)
        return;
    // The guarded pointer lets the queued call do nothing if the document is gone by the time it
    // runs. Queuing it coalesces the refit after the current events.
    QPointer<PageDocument> document(m_parent);
    QMetaObject::invokeMethod(
        m_parent,
        [document] {
            if (TGBasePanel* surface = document ? document->Surface() : nullptr)
                surface->RefitHandle();
        },
        Qt::QueuedConnection);
}

void TGGraphicControl::DrawHandles(QPainter& painter)
{
    const TGBasePanel* surface = Surface();
    if (!surface || !surface->ShowSelectionMarks)
        return;
    const TGHandle* handle = surface->SelectionHandle();
    if (handle->IndexOf(this) < 0)
        return;
    const bool single = handle->Count() == 1;
    const QColor colour = ColorToQColor(single ? handle->Color() : handle->SecondaryColor());
    // The mark frame extends 2 pixels beyond the object. For example, left 10 and width 20 give a
    // frame from 8 to 32, with 5 x 5 corner squares at its corners.
    const TRect f(Left() - 2, Top() - 2, Left() + Width() + 2, Top() + Height() + 2);
    auto square = [&](int l, int t, int r, int b) {
        painter.fillRect(QRect(l, t, r - l, b - t), colour);
    };
    square(f.Left, f.Top, f.Left + 5, f.Top + 5);
    square(f.Right - 5, f.Top, f.Right, f.Top + 5);
    square(f.Right - 5, f.Bottom - 5, f.Right, f.Bottom);
    square(f.Left, f.Bottom - 5, f.Left + 5, f.Bottom);
    if (!single)
        return;
    // Midpoints of the frame. For the 8 to 32 frame, hx is 12, so the top and bottom squares run
    // from 18 to 23.
    const int hx = int((f.Right - f.Left) * 0.5);
    const int hy = int((f.Bottom - f.Top) * 0.5);
    square(f.Left + hx - 2, f.Top, f.Left + hx + 3, f.Top + 5);
    square(f.Left + hx - 2, f.Bottom - 5, f.Left + hx + 3, f.Bottom);
    square(f.Left, f.Top + hy - 2, f.Left + 5, f.Top + hy + 3);
    square(f.Right - 5, f.Top + hy - 2, f.Right, f.Top + hy + 3);
}

void TGGraphicControl::CenterVertically()
{
    if (!m_parent)
        return;
    DocumentChange change(*this, QStringLiteral("Center Vertically"));
    // Integer halves. For example, a document height of 600 and an object height of 101 give a top
    // of 300 - 50 = 250.
    SetTop(m_parent->Height() / 2 - Height() / 2);
}

void TGGraphicControl::CenterHorizontally()
{
    if (!m_parent)
        return;
    DocumentChange change(*this, QStringLiteral("Center Horizontally"));
    SetLeft(m_parent->Width() / 2 - Width() / 2);
}

void TGGraphicControl::Clone()
{
    PageDocument* document = m_parent;
    TGBasePanel* surface = Surface();
    // The copy joins the step as it lands on the page.
    DocumentChange change(*this, QStringLiteral("Clone"));
    TGGraphicControl* copy = nullptr;
    try {
        QObject* owner = Owner() ? Owner() : (document ? document->ObjectOwner() : nullptr);
        copy = TGLabelObjectFiler().CloneObject(this, owner, document);
    } catch (const EStreamError& e) {
        if (surface)
            surface->ReportError(e.message());
        return;
    }
    if (!copy)
        return;
    copy->SetTop(Top() + 25);
    if (document)
        document->BringToFront(copy);
    if (surface) {
        TGHandle* handle = surface->SelectionHandle();
        if (handle->IndexOf(this) >= 0) {
            handle->RemoveFromSelection(this);
            handle->AddToSelection(copy);
        }
        // Re-hooking attaches the mouse handlers to the new copy.
        surface->HookAllObjects();
    }
}

void TGGraphicControl::Loaded()
{
    // Returns early so a second call does not add every item twice.
    if (m_objectMenu)
        return;
    // The menu lives as long as the object: the object owns it.
    m_objectMenu = new TPopupMenu(this);
    TPopupMenu* m = m_objectMenu;
    // The Locked check mark is synced each time the menu opens, because the flag can change
    // without going through the menu, for example while loading.
    m->OnPopup = [this] {
        if (m_lockedMenuItem)
            m_lockedMenuItem->setChecked(m_locked);
        PopupOpening();
    };
    // Installed before the items are added; it wraps every command of this menu in a history step
    // named by the command's caption.
    RecordCommands(m);
    m->Add(QStringLiteral("Bring To Front"), [this] {
        if (m_parent)
            m_parent->BringToFront(this);
    });
    m->Add(QStringLiteral("Send To Back"), [this] {
        if (m_parent)
            m_parent->SendToBack(this);
        if (TGBasePanel* surface = Surface())
            surface->SelectionHandle()->ClearSelection();
    });
    m->Add(QStringLiteral("Cut"), [this] {
        if (TGBasePanel* surface = Surface())
            surface->ObjectAction(this, oaCut);
    });
    m->Add(QStringLiteral("Copy"), [this] {
        if (TGBasePanel* surface = Surface())
            surface->ObjectAction(this, oaCopy);
    });
    m->Add(QStringLiteral("Delete"), [this] {
        if (TGBasePanel* surface = Surface())
            surface->ObjectAction(this, oaDelete);
    });
    m->Add(QStringLiteral("Clone"), [this] { Clone(); });
    m->AddSeparator();
    m_lockedMenuItem = m->Add(QStringLiteral("Locked"), [this] { SetLocked(!m_locked); });
    m_lockedMenuItem->setCheckable(true);
    m_lockedMenuItem->setChecked(m_locked);
    m->Add(QStringLiteral("Unselectable"), [this] { SetUnselectable(true); });
    m->AddSeparator();
    m->Add(QStringLiteral("Center Vertically"), [this] { CenterVertically(); });
    m->Add(QStringLiteral("Center Horizontally"), [this] { CenterHorizontally(); });
}

void TGGraphicControl::RecordCommands(TPopupMenu* menu, const QString& text)
{
    if (!menu)
        return;
    menu->Around = [this, text](const QString& caption, const std::function<void()>& command) {
        // An empty `text` makes the command's caption the name of the step.
        DocumentChange change(*this, text.isEmpty() ? caption : text);
        command();
    };
}

void TGGraphicControl::Invalidate()
{
    if (m_parent)
        m_parent->Invalidate();
}

} // namespace orv

/*
 * Keeps the ordered selection and a handle frame laid over its bounding box, and turns mouse and
 * key input into changes of the selected objects' bounds. A left drag draws an XOR outline,
 * computed by ComputeDragRect from DragStart, DragZone and the grid, and the release turns it into
 * one DocumentChange plus SetBounds, which shifts every unlocked selected object by the handle's
 * deltas. Arrow keys move a separate XOR KeyFrame, committed on key release as a history step with
 * a merge key. Each XOR frame erases itself when drawn twice, so DragFrame and m_keyFrameShown
 * track what is on screen and each draw is paired with an erase.
 */
#include "surface/tghandle.h"

#include "surface/change.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tickclock.h"
#include "surface/tmenu.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Integer division truncating toward zero, as the snapping rule wants.
int snap(int v, int step)
{
    // Applies to the resulting coordinate, not the offset: snap(13, 8) is 8 and snap(-13, 8) is
    // -8. A step of 1 returns v unchanged.
    return (v / step) * step;
}

// Merge keys of the history steps of arrow-key moves and resizes.
constexpr int kMoveByKeys = 1;
// Distinct values tell a run of key moves apart from a run of key resizes.
constexpr int kResizeByKeys = 2;

// Ticks wrap at 32 bits; the difference stays right across the wrap.
quint32 elapsedSince(quint32 tick)
{
    // For example, a tick of 0xFFFFFFF0 read again at 0x10 gives 0x20, that is 32.
    return TickCount() - tick;
}

} // namespace

TGHandle::TGHandle(TGBasePanel* surface) : QObject(nullptr), m_surface(surface) {}

TGHandle::~TGHandle() = default;

void TGHandle::SetHandleBounds(int left, int top, int width, int height)
{
    // Skipping the unchanged case avoids a needless repaint of the surface.
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    invalidate();
}

void TGHandle::SetBounds(int left, int top, int width, int height)
{
    // The deltas are taken before SetHandleBounds overwrites m_left and the others. A handle at
    // 10,10,50,40 moved to 14,10,50,40 gives dl = 4, so each object moves 4 pixels right. Locked
    // objects keep their bounds even though the handle still moves.
    const int dl = left - m_left;
    const int dt = top - m_top;
    const int dw = width - m_width;
    const int dh = height - m_height;
    // Moving an object may post a refit but never changes the selection itself; iterate
    // over a copy all the same so that a kind reacting to its move cannot upset the loop.
    const auto selected = m_selected;
    for (TGGraphicControl* o : selected) {
        // Skips an object that left the selection during an earlier iteration.
        if (!m_selected.contains(o) || o->Locked())
            continue;
        o->SetBounds(o->Left() + dl, o->Top() + dt, o->Width() + dw, o->Height() + dh);
    }
    SetHandleBounds(left, top, width, height);
}

void TGHandle::SetColor(TColor c)
{
    m_color = c;
    invalidate();
}

void TGHandle::SetSecondaryColor(TColor c)
{
    m_secondaryColor = c;
    invalidate();
}

void TGHandle::SetGridX(int v)
{
    // Stores the step both as the value SetSnapToGrid restores and as the current step. A value
    // equal to the remembered one returns early and leaves the current step as it is.
    v = std::clamp(v, 1, 32);
    if (v == m_rememberedX)
        return;
    m_rememberedX = v;
    m_gridX = v;
    invalidate();
}

void TGHandle::SetGridY(int v)
{
    v = std::clamp(v, 1, 32);
    if (v == m_rememberedY)
        return;
    m_rememberedY = v;
    m_gridY = v;
    invalidate();
}

void TGHandle::SetSnapToGrid(bool v)
{
    // A step of 1 makes snap return its input unchanged, so turning snapping off keeps the
    // remembered steps for later. No repaint is done here.
    m_gridX = v ? m_rememberedX : 1;
    m_gridY = v ? m_rememberedY : 1;
}

TGGraphicControl* TGHandle::Items(int i) const
{
    if (m_selected.isEmpty() || i < 0 || i >= m_selected.size())
        return nullptr;
    return m_selected.at(i);
}

int TGHandle::IndexOf(const TGGraphicControl* obj) const
{
    for (int i = 0; i < m_selected.size(); ++i)
        if (m_selected.at(i) == obj)
            return i;
    return -1;
}

void TGHandle::show(bool visible)
{
    // Visible and enabled always change together here, and the focus and mouse-capture checks
    // elsewhere test both flags.
    m_visible = visible;
    m_enabled = visible;
    if (!visible) {
        // A hidden handle loses the focus, and with it any arrow-key move under way.
        dropKeyFrame();
        KeyMoving = false;
        m_surface->focusHandle(false);
        m_surface->captureMouseForHandle(false);
    }
    invalidate();
}

void TGHandle::AddToSelection(TGGraphicControl* obj)
{
    // The press clock restarts even for a null or already selected object, so MouseMove's 10-tick
    // drag delay counts from this click.
    if (obj && obj->Unselectable())
        return;
    MouseDownTick = TickCount();
    if (!obj || IndexOf(obj) >= 0)
        return;
    m_surface->SetAppCursor(crGrab);
    // The first object's frame is the object grown by 2 on each side. An object at 100,50 sized
    // 20x10 gives a handle of 98,48,25,15. Later objects widen a union in which m_left + m_width -
    // 3 recovers the previous right edge: 98 + 25 - 3 = 120.
    if (m_selected.isEmpty()) {
        dropDragFrame();
        show(true);
        SetHandleBounds(obj->Left() - 2, obj->Top() - 2, obj->Width() + 5, obj->Height() + 5);
    } else {
        const int l = std::min(m_left, obj->Left() - 2);
        const int t = std::min(m_top, obj->Top() - 2);
        const int r = std::max(m_left + m_width - 3, obj->Left() + obj->Width());
        const int b = std::max(m_top + m_height - 3, obj->Top() + obj->Height());
        SetHandleBounds(l, t, r - l + 3, b - t + 3);
    }
    m_selected.append(obj);
    // A new selection starts as a plain move until hovering picks a grip.
    DragZone = 0;
    m_surface->captureMouseForHandle(true);
    if (m_visible && m_enabled)
        m_surface->focusHandle(true);
    invalidate();
}

void TGHandle::RemoveFromSelection(TGGraphicControl* obj)
{
    // removeAll also drops duplicates. The frame is rebuilt from the objects that remain, using
    // the same margins as AddToSelection.
    m_selected.removeAll(obj);
    if (!m_selected.isEmpty()) {
        int minL = INT_MAX, minT = INT_MAX, maxR = INT_MIN, maxB = INT_MIN;
        for (const TGGraphicControl* o : std::as_const(m_selected)) {
            minL = std::min(minL, o->Left());
            minT = std::min(minT, o->Top());
            maxR = std::max(maxR, o->Left() + o->Width());
            maxB = std::max(maxB, o->Top() + o->Height());
        }
        SetHandleBounds(minL - 2, minT - 2, maxR - minL + 5, maxB - minT + 5);
    } else {
        show(false);
        dropDragFrame();
    }
    invalidate();
}

void TGHandle::ClearSelection()
{
    m_selected.clear();
    show(false);
    // The frame keeps its position but goes back to the 24x24 size it has when nothing is
    // selected.
    SetHandleBounds(m_left, m_top, 24, 24);
    dropDragFrame();
}

void TGHandle::FitToSelection()
{
    if (m_selected.isEmpty())
        return;
    int minL = INT_MAX, minT = INT_MAX, maxR = INT_MIN, maxB = INT_MIN;
    for (const TGGraphicControl* o : std::as_const(m_selected)) {
        minL = std::min(minL, o->Left());
        minT = std::min(minT, o->Top());
        maxR = std::max(maxR, o->Left() + o->Width());
        maxB = std::max(maxB, o->Top() + o->Height());
    }
    // Spans every selected object's current bounds, as they may have moved on their own.
    SetHandleBounds(minL - 2, minT - 2, maxR - minL + 6, maxB - minT + 6);
    invalidate();
}

void TGHandle::BringSelectionToFront()
{
    if (m_selected.isEmpty())
        return;
    // Iterates a copy so the loop survives any change to the selection made by the surface calls.
    // The handle then takes the focus again when it is shown.
    const auto selected = m_selected;
    for (TGGraphicControl* o : selected)
        m_surface->BringToFront(o);
    if (m_visible && m_enabled)
        m_surface->focusHandle(true);
}

void TGHandle::SendSelectionToBack()
{
    if (m_selected.isEmpty())
        return;
    const auto selected = m_selected;
    for (TGGraphicControl* o : selected)
        m_surface->SendToBack(o);
    if (m_visible && m_enabled)
        m_surface->focusHandle(true);
}

bool TGHandle::HitTestSelected(QPoint p) const
{
    return SelectedAt(p) != nullptr;
}

TGGraphicControl* TGHandle::SelectedAt(QPoint p) const
{
    // Returns the first object in selection order whose rectangle, grown by 2 pixels, contains p.
    // TRect takes left, top, right and bottom.
    for (TGGraphicControl* o : m_selected) {
        const TRect r(o->Left() - 2, o->Top() - 2, o->Left() + o->Width() + 2,
                      o->Top() + o->Height() + 2);
        if (r.Contains(p.x(), p.y()))
            return o;
    }
    return nullptr;
}

QRect TGHandle::ComputeDragRect(int x, int y) const
{
    const int sx = DragStart.x();
    const int sy = DragStart.y();
    // With m_left 40, DragStart.x 10, x 23 and grid 8, movedL is snap(53, 8) = 48. With width 60
    // the same drag gives sizedW = snap(73, 8) - 1 = 71.
    const int movedL = snap(x + m_left - sx, m_gridX);
    const int movedT = snap(y + m_top - sy, m_gridY);
    const int sizedW = snap(x + m_width - sx, m_gridX) - 1;
    const int sizedH = snap(y + m_height - sy, m_gridY) - 1;
    int l = m_left, t = m_top, w = m_width, h = m_height;
    // The zones follow ZoneAt: 1 to 4 are the corners (top-left, top-right, bottom-left,
    // bottom-right) and 5 to 8 the middles of the top, left, bottom and right edges. A moved top
    // or left edge keeps the opposite edge fixed by growing the size by the same amount.
    switch (DragZone) {
    case 0:
        l = movedL;
        t = movedT;
        break;
    case 1:
        l = movedL;
        t = movedT;
        w = m_width + m_left - l;
        h = m_height + m_top - t;
        break;
    case 2:
        t = movedT;
        w = sizedW;
        h = m_height + m_top - t;
        break;
    case 3:
        l = movedL;
        w = m_width + m_left - l;
        h = sizedH;
        break;
    case 4:
        w = sizedW;
        h = sizedH;
        break;
    case 5:
        t = movedT;
        h = m_height + m_top - t;
        break;
    case 6:
        l = movedL;
        w = m_width + m_left - l;
        break;
    case 7:
        h = sizedH;
        break;
    case 8:
        w = sizedW;
        break;
    default:
        break;
    }
    // The rectangle is never narrower or shorter than 5 pixels.
    if (w < 5)
        w = 5;
    if (h < 5)
        h = 5;
    return QRect(l, t, w, h);
}

void TGHandle::UpdateDragFrame(int x, int y, bool show)
{
    // An all-zero DragFrame means no outline is on screen. Otherwise it is drawn again at its
    // stored rectangle, which erases it under XOR before any new one is drawn.
    if (!(DragFrame.x() == 0 && DragFrame.y() == 0 && DragFrame.width() == 0 &&
          DragFrame.height() == 0)) {
        const QRect& f = DragFrame;
        m_surface->DrawXorFrame(
            TRect(f.x() + 2, f.y() + 2, f.x() + f.width() - 3, f.y() + f.height() - 3));
        DragFrame = QRect(0, 0, 0, 0);
    }
    if (show) {
        const QRect r = ComputeDragRect(x, y);
        // The outline is inset 2 pixels at the left and top and 3 at the right and bottom, as
        // TRect's right and bottom are edges rather than sizes.
        m_surface->DrawXorFrame(
            TRect(r.x() + 2, r.y() + 2, r.x() + r.width() - 3, r.y() + r.height() - 3));
        DragFrame = r;
    }
}

// Zeroing the outline without erasing it would leave an orphan frame on the surface, so the
// frame is erased whenever the outline is dropped.
void TGHandle::dropDragFrame()
{
    UpdateDragFrame(0, 0, false);
}

void TGHandle::dropKeyFrame()
{
    // The flag keeps the XOR frame drawn at most once, since a second draw would erase it.
    if (!m_keyFrameShown)
        return;
    m_surface->DrawXorFrame(KeyFrame);
    m_keyFrameShown = false;
}

void TGHandle::drawKeyFrame()
{
    if (m_keyFrameShown)
        return;
    m_surface->DrawXorFrame(KeyFrame);
    m_keyFrameShown = true;
}

int TGHandle::ZoneAt(int x, int y, int w, int h)
{
    // Later tests override earlier ones. Corners allow 8 pixels, and edge middles allow 6 pixels
    // along the edge. On a handle 10 wide, point (0, 0) first gets zone 1, but |0 - 5| < 6 then
    // makes it zone 5.
    int zone = 0;
    const double hw = w * 0.5;
    const double hh = h * 0.5;
    if (std::abs(x) < 8 && std::abs(y) < 8)
        zone = 1;
    if (std::abs(x - w) < 8 && std::abs(y - h) < 8)
        zone = 4;
    if (std::abs(x - w) < 8 && std::abs(y) < 8)
        zone = 2;
    if (std::abs(x) < 8 && std::abs(y - h) < 8)
        zone = 3;
    if (std::abs(x - hw) < 6 && std::abs(y) < 8)
        zone = 5;
    if (std::abs(x - hw) < 6 && std::abs(y - h) < 8)
        zone = 7;
    if (std::abs(y - hh) < 6 && std::abs(x) < 8)
        zone = 6;
    if (std::abs(y - hh) < 6 && std::abs(x - w) < 8)
        zone = 8;
    return zone;
}

TCursor TGHandle::ZoneCursor(int zone)
{
    // Corners on the same diagonal share a cursor, and opposite edge middles share one.
    switch (zone) {
    case 1:
    case 4:
        return crSizeNWSE;
    case 2:
    case 3:
        return crSizeNESW;
    case 5:
    case 7:
        return crSizeNS;
    case 6:
    case 8:
        return crSizeWE;
    default:
        return crDefault;
    }
}

void TGHandle::clampToSurface(int& x, int& y) const
{
    // Clamps the pointer's surface position to 0 through the surface size, then turns it back into
    // handle pixels. With m_left 100, x = -150 gives a surface position of -50, which clamps to 0,
    // so x becomes -100.
    x = std::clamp(m_left + x, 0, std::max(0, m_surface->Width())) - m_left;
    y = std::clamp(m_top + y, 0, std::max(0, m_surface->Height())) - m_top;
}

void TGHandle::MousePress(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    MouseDownTick = TickCount();
    const QPoint p(x + m_left, y + m_top);
    if (m_surface->Pointing && button == Qt::LeftButton) {
        // In pointing mode, any left press while something is selected arms a drag at once.
        if (HitTestSelected(p) || Count() > 0) {
            DragStart = QPoint(x, y);
            Dragging = true;
            if (OnMouseDown)
                OnMouseDown(button, mods, x, y);
            return;
        }
    }
    if (button == Qt::RightButton) {
        TGGraphicControl* o = SelectedAt(p);
        // An object's own menu appears only for a press on it while it is the single selected
        // object. Otherwise the surface menu appears.
        if (o && Count() == 1 && o->ObjectMenu())
            m_surface->PopupMenuAt(o->ObjectMenu(), p);
        else if (HandleMenu)
            m_surface->PopupMenuAt(HandleMenu, p);
        return;
    }
    m_surface->SetAppCursor(crDefault);
    // Any other press is passed to the surface in surface pixels.
    m_surface->ForwardMouse(true, button, p.x(), p.y());
}

void TGHandle::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y)
{
    if (JustDoubleClicked) {
        // The press of the double-click began a drag that nobody wants.
        Dragging = false;
        dropDragFrame();
    }
    JustDoubleClicked = false;
    const bool leftDown = buttons & Qt::LeftButton;
    if (!m_surface->Pointing) {
        m_surface->SetAppCursor(crDrag);
    } else if (leftDown && !Dragging) {
        // A tick of 0 means no recorded press. A drag starts only after more than 10 ticks have
        // passed since the press.
        if (MouseDownTick > 0 && elapsedSince(MouseDownTick) > 10) {
            DragStart = QPoint(x, y);
            Dragging = true;
        }
    } else {
        if (!leftDown)
            m_surface->captureMouseForHandle(false);
        int zone = 0;
        if (!Dragging)
            m_surface->SetAppCursor(crGrab);
        // Grips exist only for a single selection; with several objects, every point is zone 0, so
        // a drag moves them.
        if (Count() == 1)
            zone = ZoneAt(x, y, m_width, m_height);
        if (zone != 0 && !Dragging)
            m_surface->SetAppCursor(ZoneCursor(zone));
        Cursor = ZoneCursor(zone);
        if (Dragging) {
            clampToSurface(x, y);
            UpdateDragFrame(x, y, true);
        } else {
            // The zone under the pointer while hovering is latched here, so the grip under the
            // pointer at the press decides the kind of drag.
            DragZone = zone;
        }
    }
    if (OnMouseMove)
        OnMouseMove(mods, x, y);
}

void TGHandle::MouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    // A release within 150 ticks of the press moves DragStart to the release point, so a quick
    // click normally changes nothing.
    if (Dragging && elapsedSince(MouseDownTick) < 150)
        DragStart = QPoint(x, y);
    MouseDownTick = 0;
    if (Dragging && button == Qt::LeftButton) {
        clampToSurface(x, y);
        if (QPoint(x, y) != DragStart) {
            invalidate();
            const QRect r = ComputeDragRect(x, y);
            // One step for the whole selection, however many objects it holds.
            DocumentChange change(*m_surface, m_selected,
                                  DragZone == 0 ? QStringLiteral("Move")
                                                : QStringLiteral("Resize"));
            SetBounds(r.x(), r.y(), r.width(), r.height());
        }
        UpdateDragFrame(0, 0, false);
        if (m_visible && m_enabled)
            m_surface->focusHandle(true);
        Dragging = false;
        m_surface->SetAppCursor(crDefault);
        m_surface->captureMouseForHandle(false);
        if (OnMouseUp)
            OnMouseUp(button, mods, x, y);
    } else {
        // A release that does not end a left drag goes to the surface in surface pixels.
        m_surface->ForwardMouse(false, button, x + m_left, y + m_top);
    }
    invalidate();
}

void TGHandle::DoubleClick()
{
    // The flag is consumed by the next MouseMove.
    JustDoubleClicked = true;
    if (OnDblClick)
        OnDblClick(this);
}

void TGHandle::MouseLeave()
{
    if (!Dragging)
        m_surface->SetAppCursor(m_surface->Pointing ? crDefault : crDrag);
}

void TGHandle::KeyPress(int key, Qt::KeyboardModifiers mods)
{
    dropKeyFrame();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && !KeyMoving) {
        KeyMoving = true;
        // The key frame starts at the same inset as the drag outline. The key handler erases it
        // above and redraws it at the end, so only its newest position is on screen.
        KeyFrame = TRect(m_left + 2, m_top + 2, m_left + m_width - 3, m_top + m_height - 3);
    }
    if (arrow) {
        TRect& k = KeyFrame;
        const int w = k.Right - k.Left + 1;
        const int h = k.Bottom - k.Top + 1;
        // Shift resizes only a single selection. Left and Up shrink the frame, down to a width or
        // height of 10, while Right and Down grow it as long as it fits the surface. A move stops
        // at 0 on the left and top.
        const bool resize = (mods & Qt::ShiftModifier) && Count() == 1;
        const int sw = m_surface->Width();
        const int sh = m_surface->Height();
        switch (key) {
        case Qt::Key_Left:
            if (resize) {
                if (w > 10)
                    k.Right -= 1;
            } else if (k.Left > 0) {
                k.Left -= 1;
                k.Right -= 1;
            }
            break;
        case Qt::Key_Up:
            if (resize) {
                if (h > 10)
                    k.Bottom -= 1;
            } else if (k.Top > 0) {
                k.Top -= 1;
                k.Bottom -= 1;
            }
            break;
        case Qt::Key_Right:
            if (sw >= w + k.Left) {
                if (!resize)
                    k.Left += 1;
                k.Right += 1;
            }
            break;
        case Qt::Key_Down:
            if (sh >= h + k.Top) {
                if (!resize)
                    k.Top += 1;
                k.Bottom += 1;
            }
            break;
        default:
            break;
        }
    }
    if (OnKeyDown)
        OnKeyDown(key, mods);
    if (KeyMoving && m_visible)
        drawKeyFrame();
}

void TGHandle::KeyRelease(int, Qt::KeyboardModifiers)
{
    if (!KeyMoving)
        return;
    dropKeyFrame();
    KeyMoving = false;
    const TRect k = KeyFrame;
    // A run of arrow-key moves of one selection is one step.
    const bool resize = k.Right - k.Left != m_width - 5 || k.Bottom - k.Top != m_height - 5;
    DocumentChange change(*m_surface, m_selected,
                          resize ? QStringLiteral("Resize") : QStringLiteral("Move"));
    change.setMergeKey(resize ? kResizeByKeys : kMoveByKeys);
    SetBounds(k.Left - 2, k.Top - 2, k.Right - k.Left + 5, k.Bottom - k.Top + 5);
    invalidate();
    m_surface->Invalidate();
}

void TGHandle::Paint(QPainter& painter)
{
    // Iterates a copy so that drawing an object's marks cannot disturb the loop.
    const auto selected = m_selected;
    for (TGGraphicControl* o : selected)
        o->DrawHandles(painter);
}

void TGHandle::invalidate()
{
    m_surface->Invalidate();
}

} // namespace orv

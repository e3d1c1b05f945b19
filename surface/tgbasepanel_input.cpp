// Mouse and key routing of the design surface: what receives a press, a move or a release,
// the rubber band, the handlers hooked to every object and to the selection handle.
#include "surface/change.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>

namespace orv {

// Hit-tests in a fixed order: the handle counts only while it is visible and enabled, and it wins
// over any object beneath it; an object found by ObjectAtPoint wins over the bare surface.
// `*object` is set only for Target::Object.
TGBasePanel::Target TGBasePanel::targetAt(int x, int y, TGGraphicControl** object) const
{
    *object = nullptr;
    if (m_handle->Visible() && m_handle->Enabled() && m_handle->BoundsRect().contains(x, y))
        return Target::Handle;
    if (TGGraphicControl* o = ObjectAtPoint(x, y)) {
        *object = o;
        return Target::Object;
    }
    return Target::Surface;
}

// Key routing uses this. A handle that was focused but is now hidden or disabled no longer counts
// as focused, so keys fall back to the surface.
bool TGBasePanel::HandleFocused() const
{
    return m_handleFocused && m_handle->Visible() && m_handle->Enabled();
}

void TGBasePanel::captureMouseForHandle(bool capture)
{
    m_handleCapture = capture;
}

void TGBasePanel::focusHandle(bool focus)
{
    m_handleFocused = focus;
}

// The mouse leaving the handle or an object resets the application cursor.
void TGBasePanel::trackHover(int x, int y)
{
    // Runs only when no press is in progress. It sends a leave notice to whatever the pointer was
    // over before it moved here.
    TGGraphicControl* object = nullptr;
    const Target t = targetAt(x, y, &object);
    if (m_hoverTarget == Target::Handle && t != Target::Handle)
        m_handle->MouseLeave();
    // Moving from one object straight onto another also resets the cursor, because the hovered
    // object changed even though the target kind stayed Object.
    if (m_hoverTarget == Target::Object && m_hoverObject && m_hoverObject != object)
        SetAppCursor(Pointing ? crDefault : crDrag);
    m_hoverTarget = t;
    m_hoverObject = object;
}

// What a press goes to: the handle while it holds the mouse, else what another button's
// press went to, else what lies under the point. The release goes to the same place.
TGBasePanel::Target TGBasePanel::pressTarget(int x, int y, TGGraphicControl** object, bool fresh)
{
    *object = nullptr;
    // While the handle holds the mouse, every press goes to it, and it becomes the press target
    // for the moves and the release that follow.
    if (m_handleCapture) {
        m_pressTarget = Target::Handle;
        m_pressObject = nullptr;
        return Target::Handle;
    }
    // A second button pressed while another is held goes to the first press's target, so one drag
    // is never split between two receivers. A double-click (`fresh`) hit-tests again.
    if (m_pressTarget != Target::None && !fresh) {
        *object = m_pressObject;
        return m_pressTarget;
    }
    m_pressTarget = targetAt(x, y, object);
    m_pressObject = *object;
    return m_pressTarget;
}

void TGBasePanel::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    // The mouse reaches a new place through a move before it presses there.
    if (QPoint(x, y) != m_mousePos)
        MouseMove(m_buttons, mods, x, y);
    m_mods = mods;
    m_mousePos = QPoint(x, y);
    // Buttons accumulate here; MouseUp removes them one at a time, and the press target is kept
    // until none is left.
    m_buttons |= button;
    TGGraphicControl* object = nullptr;
    const Target t = pressTarget(x, y, &object, false);
    pressOn(t, object, button, mods, x, y, false);
}

void TGBasePanel::DoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    if (QPoint(x, y) != m_mousePos)
        MouseMove(m_buttons, mods, x, y);
    m_mods = mods;
    m_mousePos = QPoint(x, y);
    m_buttons |= button;
    TGGraphicControl* object = nullptr;
    // `fresh` is true here, so the double-click hit-tests again instead of reusing the target of a
    // press still held. Only a left double-click is treated as one.
    const Target t = pressTarget(x, y, &object, true);
    pressOn(t, object, button, mods, x, y, button == Qt::LeftButton);
}

void TGBasePanel::pressOn(Target t, TGGraphicControl* object, Qt::MouseButton button,
                          Qt::KeyboardModifiers mods, int x, int y, bool doubleClick)
{
    switch (t) {
    case Target::Handle:
        if (doubleClick)
            m_handle->DoubleClick();
        m_handle->MousePress(button, mods, x - m_handle->Left(), y - m_handle->Top());
        break;
    case Target::Object:
        // Objects the surface never hooked take no presses, not even the double-click.
        if (!object || !object->Hooked())
            break;
        if (doubleClick)
            ObjectDblClick(object);
        // The object is checked again after the double-click handling, which can open a menu or
        // run an edit command before the press is delivered.
        if (object && object->Hooked())
            ObjectMouseDown(object, button, mods, x - object->Left(), y - object->Top());
        break;
    case Target::Surface:
        if (doubleClick && WantsDoubleClicks()) {
            if (OnDblClick)
                OnDblClick(this);
        }
        // Only a left press on the surface can turn into a click. SurfaceMouseMove drops the flag
        // once the pointer moves far enough.
        m_surfaceClicked = button == Qt::LeftButton;
        SurfaceMouseDown(button, mods, x, y);
        break;
    case Target::None:
        break;
    }
}

void TGBasePanel::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y)
{
    m_mods = mods;
    m_mousePos = QPoint(x, y);
    m_buttons = buttons;
    TGGraphicControl* object = nullptr;
    Target t;
    // While a press is in progress, moves go to the press target even when the pointer has left
    // it. Hover tracking runs only when no press is in progress.
    if (m_handleCapture) {
        t = Target::Handle;
    } else if (m_pressTarget != Target::None) {
        t = m_pressTarget;
        object = m_pressObject;
    } else {
        trackHover(x, y);
        t = targetAt(x, y, &object);
    }
    moveOn(t, object, buttons, mods, x, y);
    // Emitted after every move, since any of the handlers may have changed the application cursor.
    emit cursorChanged();
}

void TGBasePanel::moveOn(Target t, TGGraphicControl* object, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers mods, int x, int y)
{
    switch (t) {
    case Target::Handle:
        m_handle->MouseMove(buttons, mods, x - m_handle->Left(), y - m_handle->Top());
        break;
    case Target::Object:
        if (object && object->Hooked())
            objectMouseMove(object, mods, x - object->Left(), y - object->Top());
        break;
    case Target::Surface:
        SurfaceMouseMove(mods, x, y);
        break;
    case Target::None:
        break;
    }
}

void TGBasePanel::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    m_mods = mods;
    m_mousePos = QPoint(x, y);
    m_buttons &= ~Qt::MouseButtons(button);
    TGGraphicControl* object = nullptr;
    // The target is worked out before the press state is cleared, so the release reaches the
    // receiver that got the press.
    Target t;
    if (m_handleCapture) {
        t = Target::Handle;
    } else if (m_pressTarget != Target::None) {
        t = m_pressTarget;
        object = m_pressObject;
    } else {
        t = targetAt(x, y, &object);
    }
    // The press target outlives this release while another button is still held. For example,
    // releasing the right button while the left is down keeps the left drag's target.
    if (m_buttons == Qt::NoButton) {
        m_pressTarget = Target::None;
        m_pressObject = nullptr;
    }
    releaseOn(t, object, button, mods, x, y);
    emit cursorChanged();
}

void TGBasePanel::releaseOn(Target t, TGGraphicControl* object, Qt::MouseButton button,
                            Qt::KeyboardModifiers mods, int x, int y)
{
    switch (t) {
    case Target::Handle:
        m_handle->MouseRelease(button, mods, x - m_handle->Left(), y - m_handle->Top());
        break;
    case Target::Object:
        if (object && object->Hooked())
            objectMouseUp(object, button, mods, x - object->Left(), y - object->Top());
        break;
    case Target::Surface:
        // A left press and release on the surface itself is the platform's click, which
        // comes before the release handling.
        if (button == Qt::LeftButton && m_surfaceClicked) {
            m_surfaceClicked = false;
            // The bounds test is half-open. A release at x == Width() is outside the panel and
            // gives no Click, although the release itself is still handled.
            if (x >= 0 && y >= 0 && x < Width() && y < Height())
                Click(x, y);
        }
        SurfaceMouseUp(button, mods, x, y);
        break;
    case Target::None:
        break;
    }
}

void TGBasePanel::MouseTakenAway()
{
    // Called when the mouse is taken away mid-press. Forgets the held buttons and the press target
    // so the next move is treated as hover again.
    m_buttons = Qt::NoButton;
    m_pressTarget = Target::None;
    m_pressObject = nullptr;
}

void TGBasePanel::MouseLeave()
{
    if (m_hoverTarget == Target::Handle)
        m_handle->MouseLeave();
    else if (m_hoverTarget == Target::Object && m_hoverObject)
        SetAppCursor(Pointing ? crDefault : crDrag);
    m_hoverTarget = Target::None;
    m_hoverObject = nullptr;
}

void TGBasePanel::ForwardMouse(bool press, Qt::MouseButton button, int x, int y)
{
    // Bypasses the handle, the capture and the press target: it hit-tests objects alone and reuses
    // the modifiers of the last real event.
    TGGraphicControl* object = ObjectAtPoint(x, y);
    const Target t = object ? Target::Object : Target::Surface;
    if (press)
        pressOn(t, object, button, m_mods, x, y, false);
    else
        releaseOn(t, object, button, m_mods, x, y);
}

// --- the surface's own mouse handling ------------------------------------------------------

void TGBasePanel::SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    // The band starts as an empty rectangle at the press point. A press with any button other than
    // left opens the surface menu at the last pointer position instead of banding.
    m_rubberBand = TRect(x, y, x, y);
    if (button == Qt::LeftButton) {
        m_rubberBanding = true;
        SetAppCursor(crHandPoint);
    } else {
        PopupMenuAt(m_surfaceMenu, m_mousePos);
    }
    if (OnMouseDown)
        OnMouseDown(button, mods, x, y);
}

void TGBasePanel::SurfaceMouseMove(Qt::KeyboardModifiers mods, int x, int y)
{
    if (m_rubberBanding) {
        SetAppCursor(crHandPoint);
        // Drawing the XOR frame a second time erases it, so the old band is removed before the new
        // one is drawn. Normalized keeps the frame correct when the band is dragged up or left of
        // the press point.
        DrawXorFrame(m_rubberBand.Normalized());
        m_rubberBand.Right = x;
        m_rubberBand.Bottom = y;
        DrawXorFrame(m_rubberBand.Normalized());
        // A band dragged beyond the drag distance is a selection, not a click on the page
        // (which would open the day cell under the release).
        const int distance = QGuiApplication::styleHints()->startDragDistance();
        // The distance is the sum of the x and y offsets. With a drag distance of 10, a move of
        // (6, 5) gives 11, so the click is dropped.
        if (std::abs(x - m_rubberBand.Left) + std::abs(y - m_rubberBand.Top) >= distance)
            m_surfaceClicked = false;
    }
    if (OnMouseMove)
        OnMouseMove(mods, x, y);
}

void TGBasePanel::SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    if (m_rubberBanding) {
        // The frame on screen is the one of the band as the last move left it.
        const TRect shown = m_rubberBand.Normalized();
        TRect& b = m_rubberBand;
        // Puts the band in order in place. For example, a press at x 100 released at x 40 has Left
        // 100 and Right 40, and becomes Left 40 (the release x) and Right 100.
        if (b.Left > b.Right) {
            b.Right = b.Left;
            b.Left = x;
        }
        if (b.Top > b.Bottom) {
            b.Bottom = b.Top;
            b.Top = y;
        }
        // Erases the frame only if it is still on screen; drawing it again otherwise would paint a
        // stray frame.
        if (m_xorFrames.contains(shown))
            DrawXorFrame(shown);
        Invalidate();
        m_rubberBanding = false;
        if (Pointing) {
            SelectInRect(m_rubberBand);
            Invalidate();
        } else {
            QRect r = m_rubberBand.ToQRect();
            // The object count before placement is the only sign of whether the tool placed
            // anything.
            const qsizetype before = Objects().size();
            CreateObjectForTool(r);
            // A tool whose object kind is not there placed nothing: nothing was dropped.
            if (Objects().size() > before && DroppedObjectEvent) {
                QRect dropped = m_rubberBand.ToQRect();
                DroppedObjectEvent(dropped);
            }
        }
    }
    if (Pointing)
        SetAppCursor(crDefault);
    if (OnMouseUp)
        OnMouseUp(button, mods, x, y);
}

// --- handlers hooked to the objects and the handle -----------------------------------------

void TGBasePanel::ObjectMouseDown(TGGraphicControl* sender, Qt::MouseButton button,
                                  Qt::KeyboardModifiers shift, int x, int y)
{
    if (!sender)
        return;
    // In any mode but pointing, and for unselectable objects, the press acts as a press on the
    // surface. The coordinates are converted back to surface space, so a band or tool drag can
    // start over an object.
    if (!Pointing || sender->Unselectable()) {
        SurfaceMouseDown(button, shift, x + sender->Left(), y + sender->Top());
        return;
    }
    // Shift adds to the selection; without Shift the clicked object replaces it. The modifiers
    // come from m_mods, not from `shift`.
    if (!(m_mods & Qt::ShiftModifier))
        m_handle->ClearSelection();
    m_handle->AddToSelection(sender);
    Invalidate();
    // The object menu opens only when exactly one object is selected, so a right-click that
    // extended a selection opens no menu.
    if (m_handle->Count() == 1 && button == Qt::RightButton && sender->ObjectMenu())
        PopupMenuAt(sender->ObjectMenu(), m_mousePos);
}

void TGBasePanel::objectMouseMove(TGGraphicControl* sender, Qt::KeyboardModifiers mods, int x,
                                  int y)
{
    if (Pointing)
        SetAppCursor(crHandPoint);
    // Moves over an object feed the rubber band or tool drag in surface coordinates.
    SurfaceMouseMove(mods, x + sender->Left(), y + sender->Top());
}

void TGBasePanel::objectMouseUp(TGGraphicControl* sender, Qt::MouseButton button,
                                Qt::KeyboardModifiers mods, int x, int y)
{
    SurfaceMouseUp(button, mods, x + sender->Left(), y + sender->Top());
}

void TGBasePanel::handleMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Only a Shift-press on the handle does anything: it deselects every selected object whose
    // bounds contain the point.
    if (!(m_mods & Qt::ShiftModifier))
        return;
    const QPoint p(x + m_handle->Left(), y + m_handle->Top());
    QList<TGGraphicControl*> keep = m_handle->SelectedObjects();
    m_handle->ClearSelection();
    // The containment test is half-open. A point on an object's right or bottom edge does not
    // count as inside it, so that object stays selected.
    keep.removeIf([&](TGGraphicControl* o) {
        const QRect b = o->BoundsRect();
        return p.x() >= b.left() && p.y() >= b.top() && p.x() < b.left() + b.width() &&
               p.y() < b.top() + b.height();
    });
    // Objects that have left the document meanwhile are not put back into the selection.
    for (TGGraphicControl* o : keep)
        if (Objects().contains(o))
            m_handle->AddToSelection(o);
}

void TGBasePanel::ObjectDblClick(QObject* sender)
{
    const QPoint at = m_mousePos;
    if (sender == m_handle.get()) {
        // A double-click on a handle holding several objects does nothing, and it also skips
        // setting JustDoubleClicked.
        if (m_handle->Count() > 1)
            return;
        if (TGGraphicControl* o = m_handle->SelectedAt(at)) {
            if (o->OnEdit) {
                const auto edit = o->OnEdit;
                // The edit runs inside one history step named "Edit". Objects without an OnEdit
                // open their menu instead.
                DocumentChange change(*o, QStringLiteral("Edit"));
                edit(this);
            } else {
                PopupMenuAt(o->ObjectMenu(), at);
            }
        }
    } else if (auto* o = qobject_cast<TGGraphicControl*>(sender)) {
        PopupMenuAt(o->ObjectMenu(), at);
    }
    m_handle->JustDoubleClicked = true;
}

// --- keys ----------------------------------------------------------------------------------

void TGBasePanel::KeyDown(int key, Qt::KeyboardModifiers mods)
{
    m_mods = mods;
    if (HandleFocused())
        m_handle->KeyPress(key, mods);
    else
        SurfaceKeyDown(key, mods);
}

void TGBasePanel::KeyUp(int key, Qt::KeyboardModifiers mods)
{
    m_mods = mods;
    // A key release also reaches the handle while it is moving by keyboard, even if it lost focus
    // meanwhile, so the move can finish.
    if (HandleFocused() || m_handle->KeyMoving)
        m_handle->KeyRelease(key, mods);
}

void TGBasePanel::SurfaceKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_C)
        SelectionAction(oaCopy);
    else if (ctrl && key == Qt::Key_V)
        SelectionAction(oaPaste);
    else if (ctrl && key == Qt::Key_X)
        SelectionAction(oaCut);
    else if (!ctrl && key == Qt::Key_Delete)
        SelectionAction(oaDelete);
    // OnKeyDown runs for every key the surface gets, whether or not one of the shortcuts above
    // matched it.
    if (OnKeyDown)
        OnKeyDown(key, mods);
}

} // namespace orv

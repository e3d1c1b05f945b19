/*
 * Sets up and tears down the design surface, and handles its display settings, cursor choice,
 * object placement and removal, rubber-band selection, dotted inverted frames and painting. The
 * constructor wires the selection handle's input callbacks back into the surface. Handle moves and
 * releases are shifted by the handle's position, so the surface handlers get window pixels.
 * Setters store the value and invalidate; the grid setters also push the step to the handle. The
 * document's hooks keep the handle and the press state in step with objects that rescale, leave or
 * come back.
 */
#include "surface/tgbasepanel.h"

#include "surface/change.h"
#include "surface/history.h"
#include "surface/stream.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

TGBasePanel::TGBasePanel(QObject* owner) : PageDocument(owner), m_handle(new TGHandle(this))
{
    SetSurface(this);
    m_font = TFont(QStringLiteral("Arial"), 10);
    TGHandle* h = m_handle.get();
    // A press on the handle reaches handleMouseDown with its coordinates unchanged. Moves and
    // releases are shifted by the handle's Left and Top: a move at (3, 4) on a handle at (100, 50)
    // arrives as (103, 54).
    h->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        handleMouseDown(b, m, x, y);
    };
    h->OnMouseMove = [this](Qt::KeyboardModifiers m, int x, int y) {
        SurfaceMouseMove(m, x + m_handle->Left(), y + m_handle->Top());
    };
    h->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        SurfaceMouseUp(b, m, x + m_handle->Left(), y + m_handle->Top());
    };
    h->OnDblClick = [this](QObject* sender) { ObjectDblClick(sender); };
    h->OnKeyDown = [this](int key, Qt::KeyboardModifiers m) { SurfaceKeyDown(key, m); };
    // Snapping starts off to match the default of m_snapToGrid, so the early return in
    // SetSnapToGrid(false) agrees with the handle.
    h->SetSnapToGrid(false);
    // The menu has to exist before its pointer is handed to the handle below.
    buildSurfaceMenu();
    h->HandleMenu = m_surfaceMenu;
}

TGBasePanel::~TGBasePanel()
{
    // The object clipboard lives only as long as the surface. Errors are of no interest.
    if (!m_fileFolder.isEmpty()) {
        // Both names are empty when no folder is set, so removal is only tried with a folder.
        QFile::remove(ClipboardFileName());
        QFile::remove(TempFileName());
    }
    // The document lets go of its objects while the handle still stands.
    ReleaseObjects();
    m_handle.reset();
}

void TGBasePanel::SetShape(TLabelShapeType v)
{
    m_shape = v;
    Invalidate();
}

void TGBasePanel::SetShowGrid(bool v)
{
    m_showGrid = v;
    Invalidate();
}

void TGBasePanel::applyGridToHandle()
{
    // gs8x8 gives an 8-pixel step; any other value, gs4x4 included, gives 4.
    const int step = m_gridSize == gs8x8 ? 8 : 4;
    m_handle->SetGridX(step);
    m_handle->SetGridY(step);
}

void TGBasePanel::SetGridSize(TGridSize v)
{
    // An equal value returns early, so the handle is not touched when nothing changes.
    if (v == m_gridSize)
        return;
    m_gridSize = v;
    applyGridToHandle();
    Invalidate();
}

void TGBasePanel::SetSnapToGrid(bool v)
{
    if (v == m_snapToGrid)
        return;
    m_snapToGrid = v;
    m_handle->SetSnapToGrid(v);
    // Turning snapping on reapplies the current step; SetGridSize pushes the step whether snapping
    // is on or not.
    if (v)
        applyGridToHandle();
}

void TGBasePanel::ReportError(const QString& message)
{
    // With no handler set, the message is dropped.
    if (ErrorEvent)
        ErrorEvent(message);
}

void TGBasePanel::PopupMenuAt(TPopupMenu* menu, QPoint at)
{
    if (!menu)
        return;
    // Prepare runs before the menu is remembered and handed to the view.
    menu->Prepare();
    // The menu is remembered even when no PopupMenuEvent is set; the QPointer turns null once the
    // menu is destroyed.
    m_lastPopup = menu;
    if (PopupMenuEvent)
        PopupMenuEvent(menu, at);
}

void TGBasePanel::SetAppCursor(TCursor c)
{
    if (c == m_appCursor)
        return;
    m_appCursor = c;
    // The signal fires only on a real change.
    emit cursorChanged();
}

TCursor TGBasePanel::CurrentCursor() const
{
    // Order of priority: a non-default application cursor, then the handle's cursor when the
    // handle is visible, enabled and under the mouse, then the cursor of the object under the
    // mouse, then crDefault.
    if (m_appCursor != crDefault)
        return m_appCursor;
    if (m_handle->Visible() && m_handle->Enabled() && m_handle->BoundsRect().contains(m_mousePos))
        return m_handle->Cursor;
    if (const TGGraphicControl* o = ObjectAtPoint(m_mousePos.x(), m_mousePos.y()))
        return o->Cursor();
    return crDefault;
}

// --- objects ---------------------------------------------------------------------------------

void TGBasePanel::PlaceObject(TGGraphicControl* obj, const QRect& rect)
{
    if (!obj)
        return;
    // Everything done while change lives forms the Place step of the history.
    DocumentChange change(*this, QStringLiteral("Place"));
    // The object stays hidden while it is reparented, named and sized, and shows only once it is
    // hooked and zoomed.
    obj->SetVisible(false);
    obj->SetParent(this);
    obj->SetName(UniqueObjectName(QStringLiteral("Special")));
    obj->SetTop(rect.top());
    obj->SetLeft(rect.left());
    obj->SetWidth(rect.width());
    obj->SetHeight(rect.height());
    // Minimum size: a 4 x 3 rectangle becomes 10 x 15. The checks read back the size after it is
    // set.
    if (obj->Width() < 10)
        obj->SetWidth(10);
    if (obj->Height() < 15)
        obj->SetHeight(15);
    HookObject(obj);
    obj->SetZoomValue(Zoom());
    obj->SetVisible(true);
}

void TGBasePanel::HookObject(TGGraphicControl* obj)
{
    if (obj)
        obj->m_hooked = true;
}

void TGBasePanel::HookAllObjects()
{
    const auto objects = Objects();
    // Runs over a copy of the object list, from last to first, hooking each object and giving it
    // the current zoom.
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        HookObject(*it);
        (*it)->SetZoomValue(Zoom());
    }
}

void TGBasePanel::freeObject(TGGraphicControl* object)
{
    // The object leaves the selection, and the press ends if it was on this object, before the
    // object is deleted.
    m_handle->RemoveFromSelection(object);
    if (m_pressObject == object)
        m_pressTarget = Target::None;
    delete object;
}

void TGBasePanel::DeleteAllObjects()
{
    m_handle->ClearSelection();
    // The loop runs over a copy of the list taken before any deletion.
    const auto objects = Objects();
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        freeObject(*it);
}

void TGBasePanel::SelectInRect(const TRect& rect)
{
    // Shift comes from the modifiers of the input being handled, not from a parameter.
    const bool shift = m_mods & Qt::ShiftModifier;
    QList<TGGraphicControl*> work;
    // With Shift, the current selection is the starting point and each object meeting the
    // rectangle is toggled: a selected one drops out, an unselected one joins. Without Shift, the
    // result is just the objects meeting the rectangle.
    if (shift)
        work = m_handle->SelectedObjects();
    // The selection is cleared and then rebuilt from work.
    m_handle->ClearSelection();
    const auto objects = Objects();
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        TGGraphicControl* o = *it;
        const TRect b = TRect::FromQRect(o->BoundsRect());
        if (!b.Intersects(rect))
            continue;
        if (shift && work.contains(o))
            work.removeAll(o);
        else
            work.append(o);
    }
    for (TGGraphicControl* o : work)
        m_handle->AddToSelection(o);
}

void TGBasePanel::DrawXorFrame(const TRect& rect)
{
    // An inverted frame without area draws nothing, so it has nothing to erase either.
    const TRect n = rect.Normalized();
    // A rectangle with no width or no height, such as one from (5,5) to (5,20), is ignored before
    // the frame list is touched.
    if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1)
        return;
    // A second call with an equal rectangle removes the stored one, which is how a frame gets
    // erased.
    const qsizetype i = m_xorFrames.indexOf(rect);
    if (i >= 0)
        m_xorFrames.removeAt(i);
    else
        m_xorFrames.append(rect);
    Invalidate();
}

void TGBasePanel::RefitHandle()
{
    m_handle->FitToSelection();
}

// --- files -----------------------------------------------------------------------------------

void TGBasePanel::SetFileFolder(const QString& folder)
{
    m_fileFolder = folder;
}

QString TGBasePanel::ClipboardFileName() const
{
    if (m_fileFolder.isEmpty())
        return QString();
    return QDir(m_fileFolder).filePath(QStringLiteral("Clipbrd.tmp"));
}

QString TGBasePanel::TempFileName() const
{
    if (m_fileFolder.isEmpty())
        return QString();
    return QDir(m_fileFolder).filePath(QStringLiteral("TempFile.tmp"));
}

// --- painting --------------------------------------------------------------------------------

void TGBasePanel::CreateObjectForTool(QRect&) {}

void TGBasePanel::Click(int, int) {}

void TGBasePanel::PaintSurface(QPainter& painter)
{
    // save and restore keep any painter state that Paint leaves from reaching the handle and the
    // frames.
    painter.save();
    Paint(painter);
    painter.restore();
    // The handle is drawn over the document unless painting is suspended.
    if (!PaintSuspended && m_handle->Visible())
        m_handle->Paint(painter);
    if (m_xorFrames.isEmpty())
        return;
    // The dotted frames invert what lies below them, so they show on any background. The
    // difference with white inverts colour and keeps the image opaque, where a raster XOR
    // would flip the alpha too.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    QPen pen(Qt::white, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TRect& r : std::as_const(m_xorFrames)) {
        const TRect n = r.Normalized();
        // Frames are checked again at paint time because each is stored exactly as it was passed
        // in.
        if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1)
            continue;
        // A 1-pixel pen makes drawRect cover one more pixel in each direction, so 1 is subtracted.
        // A frame from (10,10) to (20,15) draws a 9 x 4 rect that covers x 10 to 19 and y 10 to
        // 14.
        painter.drawRect(QRect(n.Left, n.Top, n.Right - n.Left - 1, n.Bottom - n.Top - 1));
    }
    painter.restore();
}

// --- the document's hooks --------------------------------------------------------------------

void TGBasePanel::objectsRescaled()
{
    // Every object moved: the selection handle fits them now rather than when the queued
    // refits of the objects arrive.
    RefitHandle();
}

void TGBasePanel::objectLeaving(TGGraphicControl* object)
{
    // An object that leaves the page leaves its selection too: no dangling pointer stays.
    if (m_handle && m_handle->IndexOf(object) >= 0)
        m_handle->RemoveFromSelection(object);
    // The press ends if it was on the leaving object.
    if (m_pressObject == object)
        m_pressTarget = Target::None;
}

void TGBasePanel::objectPutBack(TGGraphicControl* object)
{
    // An object put back by undo or redo is hooked again, so it takes the mouse.
    HookObject(object);
}

void TGBasePanel::changeApplied()
{
    // After undo or redo, the handle refits to the new bounds of the selected objects.
    m_handle->FitToSelection();
}

} // namespace orv

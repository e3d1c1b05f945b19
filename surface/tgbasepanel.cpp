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

TGBasePanel::TGBasePanel(QObject* owner)
    : QObject(owner), m_history(new DocumentHistory), m_handle(new TGHandle(this))
{
    m_font = TFont(QStringLiteral("Arial"), 10);
    TGHandle* h = m_handle.get();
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
    h->SetSnapToGrid(false);
    buildSurfaceMenu();
    h->HandleMenu = m_surfaceMenu;
}

TGBasePanel::~TGBasePanel()
{
    // The object clipboard lives only as long as the surface. Errors are of no interest.
    if (!m_fileFolder.isEmpty()) {
        QFile::remove(ClipboardFileName());
        QFile::remove(TempFileName());
    }
    // Objects owned elsewhere must not point back to a dead surface.
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->m_parent = nullptr;
    m_objects.clear();
    // Objects the history keeps off the page go with it.
    m_history.reset();
    m_handle.reset();
}

void TGBasePanel::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    emit sizeChanged(width, height);
}

void TGBasePanel::SetZoom(float factor)
{
    if (factor == m_zoom)
        return;
    Zooming = true;
    if (m_zoom * 10 == 0)
        m_zoom = 1.0f;
    const float r = factor / m_zoom;
    // Round to nearest, halves to even, as the platform's Round does.
    SetSize(int(std::nearbyint(double(m_width) * double(r))),
            int(std::nearbyint(double(m_height) * double(r))));
    m_zoom = factor;
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->ApplyZoom(factor);
    // Every object moved: the selection handle fits them now rather than when the queued
    // refits of the objects arrive.
    RefitHandle();
    zoomChanged();
    Zooming = false;
    Invalidate();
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
    const int step = m_gridSize == gs8x8 ? 8 : 4;
    m_handle->SetGridX(step);
    m_handle->SetGridY(step);
}

void TGBasePanel::SetGridSize(TGridSize v)
{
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
    if (v)
        applyGridToHandle();
}

void TGBasePanel::BringToFront(TGGraphicControl* object)
{
    if (m_objects.removeOne(object)) {
        m_objects.append(object);
        emit objectsChanged();
        Invalidate();
    }
}

void TGBasePanel::SendToBack(TGGraphicControl* object)
{
    if (m_objects.removeOne(object)) {
        m_objects.prepend(object);
        emit objectsChanged();
        Invalidate();
    }
}

TGGraphicControl* TGBasePanel::ObjectAtPoint(int x, int y) const
{
    for (auto it = m_objects.crbegin(); it != m_objects.crend(); ++it) {
        TGGraphicControl* o = *it;
        const QRect b = o->BoundsRect();
        if (o->Visible() && x >= b.left() && y >= b.top() && x < b.left() + b.width() &&
            y < b.top() + b.height())
            return o;
    }
    return nullptr;
}

bool TGBasePanel::ObjectAt(int x, int y) const
{
    for (const TGGraphicControl* o : m_objects) {
        const QRect b = o->BoundsRect();
        if (x >= b.left() && y >= b.top() && x < b.left() + b.width() && y < b.top() + b.height())
            return true;
    }
    return false;
}

void TGBasePanel::FireLabelChanged()
{
    if (Zooming || ChangeOpen() || m_history->applying())
        return;
    m_changedOutsideHistory = true;
    if (LabelChangedEvent)
        LabelChangedEvent(this);
}

bool TGBasePanel::Modified() const
{
    return m_changedOutsideHistory || !m_history->isClean();
}

QByteArray TGBasePanel::StateForCheck() const
{
    QByteArray bytes;
    for (const TGGraphicControl* o : m_objects) {
        try {
            bytes += o->StateRecord();
        } catch (const EStreamError&) {
            bytes += "?";
        }
    }
    return bytes;
}

void TGBasePanel::MarkSaved()
{
    m_changedOutsideHistory = false;
    m_history->setClean();
}

void TGBasePanel::TakeObjectOff(TGGraphicControl* object)
{
    if (!object)
        return;
    object->SetParent(nullptr);
    object->setParent(nullptr);
}

void TGBasePanel::PutObjectBack(TGGraphicControl* object, QObject* owner)
{
    if (!object)
        return;
    object->setParent(owner);
    object->SetParent(this);
    HookObject(object);
    object->ApplyZoom(m_zoom);
}

void TGBasePanel::SetObjectOrder(const QList<TGGraphicControl*>& order)
{
    QList<TGGraphicControl*> next;
    for (TGGraphicControl* o : order)
        if (m_objects.contains(o) && !next.contains(o))
            next.append(o);
    for (TGGraphicControl* o : std::as_const(m_objects))
        if (!next.contains(o))
            next.append(o);
    // Compared item by item: QList's == hands empty lists to memcmp as null pointers.
    if (std::equal(next.cbegin(), next.cend(), m_objects.cbegin(), m_objects.cend()))
        return;
    m_objects = next;
    emit objectsChanged();
    Invalidate();
}

void TGBasePanel::DocumentChangeDone(bool changed)
{
    if (m_checkingChange)
        return;
    m_handle->FitToSelection();
    Invalidate();
    if (!changed)
        return;
    if (LabelChangedEvent)
        LabelChangedEvent(this);
    emit documentChanged();
}

void TGBasePanel::ReportError(const QString& message)
{
    if (ErrorEvent)
        ErrorEvent(message);
}

void TGBasePanel::PopupMenuAt(TPopupMenu* menu, QPoint at)
{
    if (!menu)
        return;
    menu->Prepare();
    m_lastPopup = menu;
    if (PopupMenuEvent)
        PopupMenuEvent(menu, at);
}

void TGBasePanel::SetAppCursor(TCursor c)
{
    if (c == m_appCursor)
        return;
    m_appCursor = c;
    emit cursorChanged();
}

TCursor TGBasePanel::CurrentCursor() const
{
    if (m_appCursor != crDefault)
        return m_appCursor;
    if (m_handle->Visible() && m_handle->Enabled() && m_handle->BoundsRect().contains(m_mousePos))
        return m_handle->Cursor;
    if (const TGGraphicControl* o = ObjectAtPoint(m_mousePos.x(), m_mousePos.y()))
        return o->Cursor();
    return crDefault;
}

// --- objects ---------------------------------------------------------------------------------

QObject* TGBasePanel::ObjectOwner()
{
    return parent() ? parent() : this;
}

QString TGBasePanel::UniqueObjectName(const QString& prefix) const
{
    const QObject* owner = parent() ? parent() : this;
    for (int n = 1; n <= 1000; ++n) {
        const QString name = prefix + QString::number(n);
        bool taken = false;
        for (const QObject* c : owner->children())
            if (c->objectName() == name) {
                taken = true;
                break;
            }
        if (!taken)
            return name;
    }
    return QString();
}

void TGBasePanel::PlaceObject(TGGraphicControl* obj, const QRect& rect)
{
    if (!obj)
        return;
    DocumentChange change(*this, QStringLiteral("Place"));
    obj->SetVisible(false);
    obj->SetParent(this);
    obj->SetName(UniqueObjectName(QStringLiteral("Special")));
    obj->SetTop(rect.top());
    obj->SetLeft(rect.left());
    obj->SetWidth(rect.width());
    obj->SetHeight(rect.height());
    if (obj->Width() < 10)
        obj->SetWidth(10);
    if (obj->Height() < 15)
        obj->SetHeight(15);
    HookObject(obj);
    obj->SetZoomValue(m_zoom);
    obj->SetVisible(true);
}

void TGBasePanel::HookObject(TGGraphicControl* obj)
{
    if (obj)
        obj->m_hooked = true;
}

void TGBasePanel::HookAllObjects()
{
    const auto objects = m_objects;
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        HookObject(*it);
        (*it)->SetZoomValue(m_zoom);
    }
}

void TGBasePanel::freeObject(TGGraphicControl* object)
{
    m_handle->RemoveFromSelection(object);
    if (m_pressObject == object)
        m_pressTarget = Target::None;
    delete object;
}

void TGBasePanel::DeleteAllObjects()
{
    m_handle->ClearSelection();
    const auto objects = m_objects;
    for (auto it = objects.crbegin(); it != objects.crend(); ++it)
        freeObject(*it);
}

void TGBasePanel::SelectInRect(const TRect& rect)
{
    const bool shift = m_mods & Qt::ShiftModifier;
    QList<TGGraphicControl*> work;
    if (shift)
        work = m_handle->SelectedObjects();
    m_handle->ClearSelection();
    const auto objects = m_objects;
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
    if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1)
        return;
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

void TGBasePanel::PrintObjects(TBaseReport* report, double offsetXInches,
                               double offsetYInches) const
{
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->PrintTo(report, offsetXInches, offsetYInches);
}

void TGBasePanel::PaintObjects(QPainter& painter)
{
    if (PaintSuspended)
        return;
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects) {
        if (!o->Visible())
            continue;
        painter.save();
        o->Paint(painter);
        painter.restore();
    }
}

void TGBasePanel::Paint(QPainter& painter)
{
    PaintObjects(painter);
}

void TGBasePanel::PaintSurface(QPainter& painter)
{
    painter.save();
    Paint(painter);
    painter.restore();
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
        if (n.Right - n.Left < 1 || n.Bottom - n.Top < 1)
            continue;
        painter.drawRect(QRect(n.Left, n.Top, n.Right - n.Left - 1, n.Bottom - n.Top - 1));
    }
    painter.restore();
}

void TGBasePanel::Invalidate()
{
    emit repaintRequested();
}

void TGBasePanel::attach(TGGraphicControl* object)
{
    if (!m_objects.contains(object)) {
        m_objects.append(object);
        // An object landing on the page while a gesture is recorded (placed, pasted, cloned)
        // is part of it.
        if (ChangeOpen())
            DocumentChange(*this, QString()).inserted(object);
        objectAdded(object);
        emit objectsChanged();
        Invalidate();
    }
}

void TGBasePanel::detach(TGGraphicControl* object)
{
    // An object that leaves the surface leaves its selection too: no dangling pointer stays.
    if (m_handle && m_handle->IndexOf(object) >= 0)
        m_handle->RemoveFromSelection(object);
    if (m_pressObject == object)
        m_pressTarget = Target::None;
    if (m_objects.removeOne(object)) {
        objectRemoved(object);
        emit objectsChanged();
        Invalidate();
    }
}

} // namespace orv

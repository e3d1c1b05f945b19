#include "surface/tgbasepanel.h"

#include "surface/tggraphiccontrol.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

namespace orv {

TGBasePanel::TGBasePanel(QObject* owner) : QObject(owner) {}

TGBasePanel::~TGBasePanel()
{
    // Objects owned elsewhere must not point back to a dead surface.
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->m_parent = nullptr;
    m_objects.clear();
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
    ProcessPendingEvents();
    Zooming = false;
    Invalidate();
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
    if (LabelChangedEvent && !Zooming)
        LabelChangedEvent(this);
}

void TGBasePanel::CreateObjectForTool(QRect&) {}

void TGBasePanel::ObjectMouseDown(TGGraphicControl*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                  int)
{
}

void TGBasePanel::PrintObjects(TBaseReport* report, double offsetXInches, double offsetYInches)
{
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->PrintTo(report, offsetXInches, offsetYInches);
}

void TGBasePanel::Paint(QPainter& painter)
{
    if (PaintSuspended)
        return;
    for (TGGraphicControl* o : m_objects)
        o->Paint(painter);
}

void TGBasePanel::Invalidate()
{
    emit repaintRequested();
}

void TGBasePanel::ProcessPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TGBasePanel::attach(TGGraphicControl* object)
{
    if (!m_objects.contains(object)) {
        m_objects.append(object);
        objectAdded(object);
        emit objectsChanged();
    }
}

void TGBasePanel::detach(TGGraphicControl* object)
{
    if (m_objects.removeOne(object)) {
        objectRemoved(object);
        emit objectsChanged();
    }
}

} // namespace orv

/*
 * Keeps a page's objects in a drawing-order list and rescales them with the zoom. Every change
 * notice is routed either through the history or into the changed-outside-history flag. attach and
 * detach, reached from TGGraphicControl::SetParent, maintain the list and tell subclasses through
 * virtual hooks, and TakeObjectOff and PutObjectBack let history steps move objects off the page
 * and back. Modified combines that flag with the history's clean position, and MarkSaved resets
 * both.
 */
#include "surface/pagedocument.h"

#include "surface/change.h"
#include "surface/history.h"
#include "surface/stream.h"
#include "surface/tggraphiccontrol.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

PageDocument::PageDocument(QObject* owner) : QObject(owner), m_history(new DocumentHistory) {}

PageDocument::~PageDocument()
{
    ReleaseObjects();
}

void PageDocument::ReleaseObjects()
{
    // Objects owned elsewhere must not point back to a dead document.
    const auto objects = m_objects;
    // The field is written directly rather than through SetParent, so detach and its hooks do not
    // run for each object while the document goes away.
    for (TGGraphicControl* o : objects)
        o->m_parent = nullptr;
    m_objects.clear();
    // Objects the history keeps off the page go with it.
    m_history.reset();
}

void PageDocument::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    emit sizeChanged(width, height);
}

void PageDocument::SetZoom(float factor)
{
    if (factor == m_zoom)
        return;
    Zooming = true;
    // A zero zoom would make the ratio below divide by zero; it is taken as 1, so the window is
    // scaled from its size as if at 100%.
    if (m_zoom * 10 == 0)
        m_zoom = 1.0f;
    // Example: 800 × 600 at zoom 1 going to 1.5 gives r = 1.5 and a window of 1200 × 900; a width
    // of 5 at r = 0.5 gives 2.5, rounded to 2.
    const float r = factor / m_zoom;
    // Round to nearest, halves to even, as the platform's Round does.
    SetSize(int(std::nearbyint(double(m_width) * double(r))),
            int(std::nearbyint(double(m_height) * double(r))));
    m_zoom = factor;
    // The loop walks a copy, so changes that ApplyZoom makes to m_objects cannot disturb it.
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->ApplyZoom(factor);
    objectsRescaled();
    zoomChanged();
    Zooming = false;
    Invalidate();
}

// --- objects ---------------------------------------------------------------------------------

void PageDocument::BringToFront(TGGraphicControl* object)
{
    if (m_objects.removeOne(object)) {
        m_objects.append(object);
        emit objectsChanged();
        Invalidate();
    }
}

void PageDocument::SendToBack(TGGraphicControl* object)
{
    if (m_objects.removeOne(object)) {
        m_objects.prepend(object);
        emit objectsChanged();
        Invalidate();
    }
}

TGGraphicControl* PageDocument::ObjectAtPoint(int x, int y) const
{
    // Walking from the end of the list, where the frontmost object is, resolves overlapping
    // objects to the one drawn on top.
    for (auto it = m_objects.crbegin(); it != m_objects.crend(); ++it) {
        TGGraphicControl* o = *it;
        const QRect b = o->BoundsRect();
        if (o->Visible() && x >= b.left() && y >= b.top() && x < b.left() + b.width() &&
            y < b.top() + b.height())
            return o;
    }
    return nullptr;
}

bool PageDocument::ObjectAt(int x, int y) const
{
    // Unlike ObjectAtPoint, hidden objects count too, and the order does not matter because only a
    // yes or no is returned.
    for (const TGGraphicControl* o : m_objects) {
        const QRect b = o->BoundsRect();
        if (x >= b.left() && y >= b.top() && x < b.left() + b.width() && y < b.top() + b.height())
            return true;
    }
    return false;
}

QObject* PageDocument::ObjectOwner()
{
    return parent() ? parent() : this;
}

QString PageDocument::UniqueObjectName(const QString& prefix) const
{
    const QObject* owner = parent() ? parent() : this;
    // Returns an empty string when all thousand names are taken.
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

void PageDocument::attach(TGGraphicControl* object)
{
    // An object already on the page is ignored, so a repeated attach to the same document adds no
    // duplicate and records nothing.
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

void PageDocument::detach(TGGraphicControl* object)
{
    objectLeaving(object);
    if (m_objects.removeOne(object)) {
        objectRemoved(object);
        emit objectsChanged();
        Invalidate();
    }
}

// --- the change path -------------------------------------------------------------------------

void PageDocument::FireLabelChanged()
{
    if (Zooming || ChangeOpen() || m_history->applying())
        return;
    // The flag keeps Modified true until MarkSaved, even if the history later returns to its clean
    // position.
    m_changedOutsideHistory = true;
    if (LabelChangedEvent)
        LabelChangedEvent(this);
}

bool PageDocument::Modified() const
{
    return m_changedOutsideHistory || !m_history->isClean();
}

void PageDocument::MarkSaved()
{
    m_changedOutsideHistory = false;
    m_history->setClean();
}

QByteArray PageDocument::StateForCheck() const
{
    QByteArray bytes;
    for (const TGGraphicControl* o : m_objects) {
        try {
            bytes += o->StateRecord();
        } catch (const EStreamError&) {
            // An object whose record fails to write adds a marker, so the comparison still covers
            // the other objects.
            bytes += "?";
        }
    }
    return bytes;
}

void PageDocument::TakeObjectOff(TGGraphicControl* object)
{
    if (!object)
        return;
    // The object leaves the document first, then loses its QObject owner, so that owner's
    // destruction no longer deletes it while a history step holds it.
    object->SetParent(nullptr);
    object->setParent(nullptr);
}

void PageDocument::PutObjectBack(TGGraphicControl* object, QObject* owner)
{
    if (!object)
        return;
    object->setParent(owner);
    object->SetParent(this);
    objectPutBack(object);
    object->ApplyZoom(m_zoom);
}

void PageDocument::SetObjectOrder(const QList<TGGraphicControl*>& order)
{
    QList<TGGraphicControl*> next;
    // Example: with the list [A, B, C] and the order [C, X, C], next becomes [C], because X is not
    // on the page and the second C is a duplicate; the rest then follow, giving [C, A, B].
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

void PageDocument::DocumentChangeDone(bool changed)
{
    if (m_checkingChange)
        return;
    changeApplied();
    Invalidate();
    // A change that turned out empty still lets the surface follow and repaint, but raises neither
    // LabelChangedEvent nor documentChanged.
    if (!changed)
        return;
    if (LabelChangedEvent)
        LabelChangedEvent(this);
    emit documentChanged();
}

// --- painting and printing -------------------------------------------------------------------

void PageDocument::PrintObjects(TBaseReport* report, double offsetXInches,
                                double offsetYInches) const
{
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects)
        o->PrintTo(report, offsetXInches, offsetYInches);
}

void PageDocument::PaintObjects(QPainter& painter)
{
    if (PaintSuspended)
        return;
    const auto objects = m_objects;
    for (TGGraphicControl* o : objects) {
        if (!o->Visible())
            continue;
        // Saving and restoring around each object keeps one object's pen, brush or transform from
        // reaching the next.
        painter.save();
        o->Paint(painter);
        painter.restore();
    }
}

void PageDocument::Paint(QPainter& painter)
{
    PaintObjects(painter);
}

void PageDocument::Invalidate()
{
    emit repaintRequested();
}

} // namespace orv

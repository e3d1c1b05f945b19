// The published properties every page object carries in its record: the platform control's
// Left, Top, Width, Height, Cursor, Hint and Tag, then Locked and Unselectable. And the
// object's state for the history, written and read through the same properties.
#include "surface/streamobjects.h"
#include "surface/streamprops.h"
#include "surface/tgbasepanel.h"
#include "surface/tggraphiccontrol.h"
#include "surface/tghandle.h"
#include "surface/tmenu.h"

#include <QBuffer>
#include <QScopedValueRollback>
#include <climits>

namespace orv {

const TStreamProperties& TGGraphicControl::StreamProperties() const
{
    using C = TGGraphicControl;
    // While loading, SetBounds only stores (no BoundsChanged), so the order in which the four
    // values arrive does not matter.
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TStreamProperties())
            .integer(
                "Left", [](const C& o) { return o.streamBounds().left(); },
                [](C& o, qint32 v) { o.SetBounds(v, o.Top(), o.Width(), o.Height()); })
            .integer(
                "Top", [](const C& o) { return o.streamBounds().top(); },
                [](C& o, qint32 v) { o.SetBounds(o.Left(), v, o.Width(), o.Height()); })
            .integer(
                "Width", [](const C& o) { return o.streamBounds().width(); },
                [](C& o, qint32 v) { o.SetBounds(o.Left(), o.Top(), v, o.Height()); })
            .integer(
                "Height", [](const C& o) { return o.streamBounds().height(); },
                [](C& o, qint32 v) { o.SetBounds(o.Left(), o.Top(), o.Width(), v); })
            .cursor(
                "Cursor", &C::Cursor, [](C& o, qint32 v) { o.m_cursor = v; }, 0)
            .string("Hint", &C::Hint, [](C& o, const QString& v) { o.m_hint = v; })
            .integer(
                "Tag", &C::Tag, [](C& o, qint32 v) { o.m_tag = v; }, 0)
            .boolean("Locked", &C::Locked, [](C& o, bool v) { o.m_locked = v; })
            .boolean("Unselectable", &C::Unselectable, [](C& o, bool v) { o.m_unselectable = v; })
            .build();
    return list;
}

// Unlike a document record, every property is written, defaults too: the state read back
// needs no object in its initial state to start from.
QByteArray TGGraphicControl::StateRecord() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    const QScopedValueRollback unzoomed(m_recordAtZoomOne, true);
    w.writeShortString(ClassName());
    w.writeString(objectName());
    for (const TStreamProperty& p : StreamProperties().list()) {
        if (!p.write)
            continue;
        w.writeShortString(p.name);
        p.write(w, *this);
    }
    w.writeListEnd();
    return buffer.data();
}

void TGGraphicControl::WriteRecordAtZoomOne(TStreamWriter& writer) const
{
    const QScopedValueRollback unzoomed(m_recordAtZoomOne, true);
    WriteComponent(writer, *this);
}

void TGGraphicControl::RestoreState(const QByteArray& record)
{
    QByteArray bytes = record;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    if (r.readShortString() != ClassName())
        throw EStreamError(StreamMessages::InvalidFormat());
    const QString name = r.readString();
    const float zoom = m_zoom;
    {
        const QScopedValueRollback loading(m_loading, true);
        const TStreamProperties& properties = StreamProperties();
        while (!r.endOfList()) {
            const TStreamProperty* p = properties.find(r.readShortString());
            if (!p || !p->read)
                throw EStreamError(StreamMessages::UnknownProperty());
            p->read(r, *this);
        }
        r.readListEnd();
    }
    setObjectName(name);
    // The record's bounds are at zoom 1.0: they become the zoom-1.0 bounds, and the bounds
    // at the current zoom are derived from them as a zoom change would.
    m_zoom = 1.0f;
    for (int& d : m_derived)
        d = INT_MIN;
    syncUnzoomed();
    {
        const QScopedValueRollback restoring(m_restoring, true);
        if (zoom != 1.0f)
            ApplyZoom(zoom);
        else
            BoundsChanged();
    }
    StateRestored();
    Invalidate();
}

void TGGraphicControl::StateRestored()
{
    if (m_lockedMenuItem)
        m_lockedMenuItem->setChecked(m_locked);
    if (TGBasePanel* surface = m_unselectable ? Surface() : nullptr)
        surface->SelectionHandle()->RemoveFromSelection(this);
}

} // namespace orv

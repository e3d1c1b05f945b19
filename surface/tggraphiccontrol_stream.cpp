// The published properties every page object carries in its record: the platform control's
// Left, Top, Width, Height, Cursor, Hint and Tag, then Locked and Unselectable.
#include "surface/streamprops.h"
#include "surface/tggraphiccontrol.h"

namespace orv {

const TStreamProperties& TGGraphicControl::StreamProperties() const
{
    using C = TGGraphicControl;
    // While loading, SetBounds only stores (no BoundsChanged), so the order in which the four
    // values arrive does not matter.
    static const TStreamProperties list =
        TPropertyListBuilder<C>(TStreamProperties())
            .integer("Left", &C::Left,
                     [](C& o, qint32 v) { o.SetBounds(v, o.Top(), o.Width(), o.Height()); })
            .integer("Top", &C::Top,
                     [](C& o, qint32 v) { o.SetBounds(o.Left(), v, o.Width(), o.Height()); })
            .integer("Width", &C::Width,
                     [](C& o, qint32 v) { o.SetBounds(o.Left(), o.Top(), v, o.Height()); })
            .integer("Height", &C::Height,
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

} // namespace orv

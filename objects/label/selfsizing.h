#pragma once
// A page object that lays its text out itself and takes the size its text asks for: when a
// setter changes something that sizes it, when its bounds change and when it is placed at a
// zoom. Reading it from a document, an undo and a zoom lay it out inside the bounds it holds;
// painting and printing use the last layout and change nothing.
#include "surface/geometry.h"
#include "surface/tggraphiccontrol.h"

#include <QSize>

namespace orv {

class TGSelfSizingControl : public TGGraphicControl
{
    Q_OBJECT
public:
    using TGGraphicControl::TGGraphicControl;

    // True while the object has not been laid out since something it shows changed without a
    // setter (before its first layout, or after SetLayoutDirty).
    bool LayoutDirty() const { return m_layoutDirty; }
    // The next CalcLayout sizes the object around its text again.
    void SetLayoutDirty()
    {
        m_layoutDirty = true;
        m_keepBounds = false;
    }
    // Lays the object out now if SetLayoutDirty asked for it.
    void CalcLayout();

    // A new size lays the object out and, unless an undo puts it back or a zoom rescales it,
    // sizes it around its text; it is at least one pixel each way.
    void BoundsChanged() override;
    // A zoom is a view: laid out again at the new font size inside the rescaled bounds.
    void ApplyZoom(float factor) override;
    // The bounds now count at another zoom (an object just placed): laid out at the new font
    // size, sized around its text unless it keeps the bounds it was read with.
    void ZoomValueChanged() override;

protected:
    // Computes the layout inside the current bounds and keeps it; with `resize` the layout is
    // made for the size the object takes around its text, which it returns.
    virtual QSize layOutText(bool resize) = 0;
    // Lays the object out now; with `resize` it also takes the size the layout asks for.
    void layOut(bool resize);
    // After a change of something that sizes the object: laid out and sized around its text
    // (while loading, at the end of the load), repainted, and notified once: not again when
    // the new bounds were announced (LastBounds() moved away from `announced`, its value
    // before the change).
    void relayoutAndNotify(const TRect& announced);
    // At the end of the first load: the object keeps the size it was stored with (only a
    // record without any area is sized around its text).
    void layOutAsRead();
    // After an undo or a redo: the object takes the state as it was recorded, its bounds
    // included.
    void layOutAsRestored();

private:
    bool m_layoutDirty = true;
    // The object holds the bounds it was read with (or an undo gave back): a zoom lays it out
    // inside them. Cleared once it sizes itself around its text after a change.
    bool m_keepBounds = false;
    // While a zoom rescales the bounds: the object is laid out inside them.
    bool m_zooming = false;
};

} // namespace orv

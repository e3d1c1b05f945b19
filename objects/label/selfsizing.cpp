#include "objects/label/selfsizing.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace orv {

void TGSelfSizingControl::CalcLayout()
{
    if (m_layoutDirty && !m_loading)
        layOut(!m_keepBounds);
}

void TGSelfSizingControl::layOut(bool resize)
{
    const QSize wanted = layOutText(resize);
    m_layoutDirty = false;
    if (!resize)
        return;
    m_keepBounds = false;
    // The new size lays the object out again (BoundsChanged) at that size.
    if (wanted != QSize(Width(), Height()))
        SetBounds(Left(), Top(), wanted.width(), wanted.height());
}

void TGSelfSizingControl::relayoutAndNotify(const TRect& announced)
{
    if (m_loading)
        SetLayoutDirty();
    else
        layOut(true);
    Invalidate();
    if (announced.IsZero() || LastBounds() == announced)
        NotifyChanged();
}

void TGSelfSizingControl::layOutAsRead()
{
    m_keepBounds = true;
    if (!m_loading)
        layOut(Width() <= 0 || Height() <= 0);
}

void TGSelfSizingControl::layOutAsRestored()
{
    m_keepBounds = true;
    layOut(false);
}

void TGSelfSizingControl::BoundsChanged()
{
    if (Width() <= 0 || Height() <= 0) {
        SetBounds(Left(), Top(), std::max(1, Width()), std::max(1, Height()));
        return;
    }
    // Laid out before the base announces the change, so a size the layout asks for is part
    // of the same notice.
    if (!m_loading)
        layOut(!m_restoring && !m_zooming);
    TGGraphicControl::BoundsChanged();
}

void TGSelfSizingControl::ApplyZoom(float factor)
{
    const QScopedValueRollback zooming(m_zooming, true);
    TGGraphicControl::ApplyZoom(factor);
}

void TGSelfSizingControl::ZoomValueChanged()
{
    if (!m_loading)
        layOut(!m_keepBounds);
}

} // namespace orv

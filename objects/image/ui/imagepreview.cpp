/*
 * Paints the preview's picture, either stretched over the whole widget or at its natural size from
 * the top-left corner.
 */
#include "objects/image/ui/imagepreview.h"

#include <QPainter>

namespace orv {

void TImagePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_picture.IsEmpty() || m_picture.Width() <= 0)
        return;
    const QRectF target =
        m_stretch ? QRectF(rect()) : QRectF(0, 0, m_picture.Width(), m_picture.Height());
    m_picture.Draw(p, target);
}

} // namespace orv

/*
 * Fills its background with white and draws the sample through the sample's own Paint, at the
 * sample's position.
 */
#include "objects/supertext/ui/supertextpreview.h"

#include "objects/supertext/tgsupertext.h"

#include <QPainter>

namespace orv {

TSuperTextPreview::TSuperTextPreview(TGSuperText* sample, QWidget* parent)
    : QWidget(parent), m_sample(sample)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TSuperTextPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The sample is not owned and must outlive this widget.
    m_sample->Paint(painter);
}

} // namespace orv

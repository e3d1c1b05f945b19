#include "surface/tggraphiccontrol.h"

#include "surface/tgbasepanel.h"

namespace orv {

TGGraphicControl::TGGraphicControl(QObject* owner) : QObject(owner) {}

TGGraphicControl::~TGGraphicControl()
{
    if (m_parent)
        m_parent->detach(this);
}

void TGGraphicControl::SetParent(TGBasePanel* surface)
{
    if (surface == m_parent)
        return;
    if (m_parent)
        m_parent->detach(this);
    m_parent = surface;
    if (m_parent)
        m_parent->attach(this);
}

void TGGraphicControl::SetBounds(int left, int top, int width, int height)
{
    m_bounds = QRect(left, top, width, height);
}

void TGGraphicControl::ApplyZoom(float factor)
{
    m_zoom = factor;
}

void TGGraphicControl::Paint(QPainter&) {}

void TGGraphicControl::PrintTo(TBaseReport*, double, double) {}

} // namespace orv

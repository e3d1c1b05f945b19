/*
 * Keeps a widget exactly the size of a calendar page. The page's change callback resizes and
 * repaints the view, and each paint renders the page on white into an off-screen image, then
 * copies that image to the screen.
 */
#include "calendar/ui/pageview.h"

#include "calendar/calpage.h"

#include <QPainter>

namespace orv {

PageView::PageView(TCalendarPage* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    m_page->OnPageChanged = [this] { followPage(); };
    followPage();
}

PageView::~PageView()
{
    m_page->OnPageChanged = nullptr;
}

void PageView::followPage()
{
    const QSize size = m_page->WindowSize();
    // A page of zero width or height still gets a 1×1 view.
    setFixedSize(std::max(1, size.width()), std::max(1, size.height()));
    update();
}

void PageView::RenderFrame()
{
    const qreal dpr = devicePixelRatioF();
    const QSize size = this->size() * dpr;
    if (m_frame.size() != size || m_frame.devicePixelRatio() != dpr) {
        m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(dpr);
    }
    m_frame.fill(Qt::white);
    QPainter p(&m_frame);
    m_page->PaintPage(p);
}

void PageView::paintEvent(QPaintEvent*)
{
    RenderFrame();
    QPainter p(this);
    p.drawImage(0, 0, m_frame);
}

} // namespace orv

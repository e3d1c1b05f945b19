#include "surface/ui/surfacewidget.h"

#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"
#include "widgets/fontdialog.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace orv {

SurfaceWidget::SurfaceWidget(TGBasePanel* surface, QWidget* parent)
    : QWidget(parent), m_surface(surface)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!surface)
        return;
    connect(surface, &TGBasePanel::repaintRequested, this, qOverload<>(&QWidget::update));
    connect(surface, &TGBasePanel::sizeChanged, this, &SurfaceWidget::followSize);
    connect(surface, &TGBasePanel::cursorChanged, this, &SurfaceWidget::updateCursor);
    surface->PopupMenuEvent = [this](TPopupMenu* menu, QPoint at) { showMenu(menu, at); };
    surface->ChooseFontEvent = [this](TFont& font) { return AskFont(this, font); };
    // The surface reports failures (a clipboard file that cannot be read or written).
    surface->ErrorEvent = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Information"), message);
    };
    followSize();
}

SurfaceWidget::~SurfaceWidget()
{
    if (m_surface) {
        m_surface->PopupMenuEvent = nullptr;
        m_surface->ChooseFontEvent = nullptr;
        m_surface->ErrorEvent = nullptr;
    }
    delete m_menu;
}

void SurfaceWidget::followSize()
{
    if (m_surface)
        setFixedSize(std::max(1, m_surface->Width()), std::max(1, m_surface->Height()));
    update();
}

void SurfaceWidget::RenderFrame()
{
    const qreal dpr = devicePixelRatioF();
    const QSize size = this->size() * dpr;
    if (m_frame.size() != size || m_frame.devicePixelRatio() != dpr) {
        m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(dpr);
    }
    m_frame.fill(Qt::white);
    if (!m_surface)
        return;
    QPainter p(&m_frame);
    m_surface->PaintSurface(p);
}

void SurfaceWidget::paintEvent(QPaintEvent*)
{
    RenderFrame();
    QPainter p(this);
    p.drawImage(0, 0, m_frame);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_surface)
        m_surface->MouseDown(e->button(), e->modifiers(), e->position().toPoint().x(),
                             e->position().toPoint().y());
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (m_surface)
        m_surface->MouseMove(e->buttons(), e->modifiers(), e->position().toPoint().x(),
                             e->position().toPoint().y());
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_surface)
        m_surface->MouseUp(e->button(), e->modifiers(), e->position().toPoint().x(),
                           e->position().toPoint().y());
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_surface)
        m_surface->DoubleClick(e->button(), e->modifiers(), e->position().toPoint().x(),
                               e->position().toPoint().y());
}

void SurfaceWidget::leaveEvent(QEvent*)
{
    if (m_surface)
        m_surface->MouseLeave();
}

void SurfaceWidget::keyPressEvent(QKeyEvent* e)
{
    if (m_surface)
        m_surface->KeyDown(e->key(), e->modifiers());
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (m_surface && !e->isAutoRepeat())
        m_surface->KeyUp(e->key(), e->modifiers());
}

void SurfaceWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // Mouse right presses already showed their menu; the menu key shows the surface menu.
    if (m_surface && e->reason() == QContextMenuEvent::Keyboard)
        m_surface->PopupMenuAt(m_surface->SurfaceMenu(), e->pos());
}

bool SurfaceWidget::focusNextPrevChild(bool)
{
    // The surface wants every key, Tab included.
    return false;
}

namespace {
// Fills a QMenu with the model's own actions, submenus cascading: choosing an item triggers
// the model's action, which runs its command. A model menu that goes (its object deleted)
// takes its actions out of the QMenu with it.
void fillMenu(QMenu* menu, TPopupMenu* model, int depth)
{
    for (QAction* action : model->Actions()) {
        TPopupMenu* sub = model->SubMenu(action);
        if (sub && depth < 4) {
            sub->Prepare();
            QMenu* cascade = menu->addMenu(action->text());
            cascade->setEnabled(action->isEnabled());
            fillMenu(cascade, sub, depth + 1);
            continue;
        }
        menu->addAction(action);
    }
}
} // namespace

void SurfaceWidget::showMenu(TPopupMenu* model, QPoint at)
{
    // A command of the previous menu may be what asks for this one: that menu is still inside
    // its own event handler, so it is closed and deleted later, never here.
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(menu, model, 0);
    m_menu = menu;
    menu->popup(mapToGlobal(at));
    // The menu takes the mouse: the release of the press that opened it goes to the menu, and
    // the next press on the page must not go to what the last one pressed.
    if (m_surface)
        m_surface->MouseTakenAway();
}

void SurfaceWidget::updateCursor()
{
    if (m_surface)
        setCursor(CursorFor(m_surface->CurrentCursor()));
}

} // namespace orv

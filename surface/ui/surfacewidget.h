#pragma once
// The widget that shows a design surface: it paints the surface into one off-screen image at
// the screen's device pixel ratio and copies it to the screen in one step, feeds mouse, keys
// and double-clicks to the model, shows the model's menus as QMenus and its cursors.
#include "surface/tgbasepanel.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace orv {

class SurfaceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SurfaceWidget(TGBasePanel* surface, QWidget* parent = nullptr);
    ~SurfaceWidget() override;

    TGBasePanel* Surface() const { return m_surface; }
    // The menu shown last (it closes itself).
    QMenu* ActiveMenu() const { return m_menu; }
    // The image of the last painting.
    const QImage& Frame() const { return m_frame; }
    // Renders the surface into the off-screen image now (painting does this too).
    void RenderFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showMenu(TPopupMenu* menu, QPoint at);
    void updateCursor();
    void followSize();

    QPointer<TGBasePanel> m_surface;
    QPointer<QMenu> m_menu;
    QImage m_frame;
};

// The cursor shown for a cursor number of the surface (our own images for the two hands).
QCursor CursorFor(int cursor);

} // namespace orv

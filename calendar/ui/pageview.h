#pragma once
// A widget that shows a calendar page model as it is, at the page's zoom: the page is painted
// into one off-screen image at the screen's device pixel ratio and copied in one step. It
// takes no input; the page tells it when to repaint.
#include <QImage>
#include <QWidget>

namespace orv {

class TCalendarPage;

class PageView : public QWidget
{
    Q_OBJECT
public:
    // The view follows the page until either goes; it takes over the page's OnPageChanged.
    explicit PageView(TCalendarPage* page, QWidget* parent = nullptr);
    ~PageView() override;

    TCalendarPage* Page() const { return m_page; }
    // The image of the last painting.
    const QImage& Frame() const { return m_frame; }
    // Renders the page into the off-screen image now (painting does this too).
    void RenderFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followPage();

    TCalendarPage* m_page;
    QImage m_frame;
};

} // namespace orv

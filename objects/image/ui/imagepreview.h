#pragma once
// The browser's preview: the picture stretched over the widget, or at its own size.
#include "objects/image/tpicture.h"

#include <QWidget>

namespace orv {

class TImagePreview : public QWidget
{
    Q_OBJECT
public:
    explicit TImagePreview(QWidget* parent = nullptr) : QWidget(parent) {}

    void SetPicture(const TPicture& picture)
    {
        m_picture = picture;
        update();
    }
    const TPicture& Picture() const { return m_picture; }
    void SetStretch(bool v)
    {
        m_stretch = v;
        update();
    }
    bool Stretch() const { return m_stretch; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture m_picture;
    bool m_stretch = false;
};

} // namespace orv

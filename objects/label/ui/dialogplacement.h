#pragma once
#include <QWidget>

namespace orv {

// Centres a dialog over its parent's window: left = window left + (window width - own width)
// div 2, likewise top. Without a parent window the dialog stays where the system puts it.
inline void CenterOverParent(QWidget* dialog)
{
    QWidget* parent = dialog->parentWidget();
    if (!parent)
        return;
    const QRect main = parent->window()->frameGeometry();
    dialog->move(main.left() + (main.width() - dialog->width()) / 2,
                 main.top() + (main.height() - dialog->height()) / 2);
}

} // namespace orv

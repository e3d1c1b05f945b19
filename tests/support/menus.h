#pragma once
// Menu models as the tests look at them: items found by their captions, which production code
// never does (it keeps the actions it made).
#include "surface/tmenu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QToolButton>

namespace orv::test {

inline QAction* FindItem(const TPopupMenu* menu, const QString& caption)
{
    for (QAction* a : menu->Actions())
        if (!a->isSeparator() && a->text() == caption)
            return a;
    return nullptr;
}

// The captions, "-" for a separator.
inline QStringList Captions(const TPopupMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->Actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The item of a window's menus whose caption, without its access-key '&' and outer blanks, is
// `caption`.
inline QAction* MenuItem(const QMainWindow& window, const QString& caption)
{
    for (const QAction* top : window.menuBar()->actions())
        if (const QMenu* menu = top->menu())
            for (QAction* a : menu->actions()) {
                QString plain = a->text();
                plain.remove(QLatin1Char('&'));
                if (!a->isSeparator() && plain.trimmed() == caption)
                    return a;
            }
    return nullptr;
}

inline QToolButton* ToolButtonNamed(const QWidget& window, const QString& objectName)
{
    return window.findChild<QToolButton*>(objectName);
}

} // namespace orv::test

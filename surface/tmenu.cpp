/*
 * Builds the menu's actions and routes each triggered command through run, which skips disabled
 * items and, when Around is set, hands Around the caption without its '&' mnemonic markers.
 */
#include "surface/tmenu.h"

namespace orv {

QAction* TPopupMenu::Add(const QString& caption, std::function<void()> onClick)
{
    auto* action = new QAction(caption, this);
    m_actions.append(action);
    // Items added without a command get no connection, so triggering them does nothing.
    if (onClick)
        connect(action, &QAction::triggered, this,
                [this, action, command = std::move(onClick)] { run(action, command); });
    return action;
}

QAction* TPopupMenu::AddSeparator()
{
    auto* action = new QAction(this);
    action->setSeparator(true);
    m_actions.append(action);
    return action;
}

QAction* TPopupMenu::AddSubMenu(const QString& caption, TPopupMenu* sub,
                                std::function<void()> onClick)
{
    QAction* action = Add(caption, std::move(onClick));
    m_subMenus.insert(action, sub);
    return action;
}

// The command runs from a copy: it may free the menu, and with it the connection that holds
// the original.
void TPopupMenu::run(const QAction* action, const std::function<void()>& command)
{
    if (!action->isEnabled())
        return;
    const std::function<void()> copy = command;
    if (Around) {
        // Around is copied too, since the command may free the menu that holds it.
        const auto around = Around;
        QString text = action->text();
        text.remove(QLatin1Char('&'));
        around(text, copy);
    } else {
        copy();
    }
}

} // namespace orv

#pragma once
// Context menus as models: an ordered list of QActions (caption, enabled, checked), a
// separator being an action of its own, and items that open a submenu. Code that sets an
// item's state keeps the QAction the menu gave it; nothing is looked up by its caption. The
// surface widget shows a menu by putting the very same actions into a QMenu, so triggering an
// item there runs the model's command.
#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace orv {

class TPopupMenu : public QObject
{
    Q_OBJECT
public:
    explicit TPopupMenu(QObject* owner = nullptr) : QObject(owner) {}

    // Appends an item running `onClick` when triggered; the menu owns the action.
    QAction* Add(const QString& caption, std::function<void()> onClick = {});
    QAction* AddSeparator();
    // Appends an item that opens `sub` (cascading where the view can; triggered, it runs
    // `onClick`, for views that cannot cascade).
    QAction* AddSubMenu(const QString& caption, TPopupMenu* sub,
                        std::function<void()> onClick = {});
    int Count() const { return int(m_actions.size()); }
    QAction* Items(int i) const { return m_actions.value(i); }
    const QList<QAction*>& Actions() const { return m_actions; }
    // The submenu an item opens, or nullptr.
    TPopupMenu* SubMenu(const QAction* item) const { return m_subMenus.value(item); }

    // Computes the enabled and checked states; runs just before the menu is shown.
    std::function<void()> OnPopup;
    void Prepare()
    {
        if (OnPopup)
            OnPopup();
    }
    // When set, every command of the menu runs through it: an object's menu records each of
    // its commands as one step of the document's history, named by `text`.
    std::function<void(const QString& text, const std::function<void()>& command)> Around;

private:
    void run(const QAction* action, const std::function<void()>& command);

    QList<QAction*> m_actions;
    QHash<const QAction*, TPopupMenu*> m_subMenus;
};

} // namespace orv

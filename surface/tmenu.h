#pragma once
// Context menus as models: an ordered list of items (caption, enabled, checked, command).
// A caption of "-" is a separator. The surface widget turns a menu into a QMenu when the
// model asks for it to be shown.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class TMenuItem
{
public:
    TMenuItem(QString caption, std::function<void()> onClick)
        : Caption(std::move(caption)), OnClick(std::move(onClick))
    {
    }
    bool IsSeparator() const { return Caption == QLatin1String("-"); }
    // Runs the command. The command may free the menu that holds this item, so it runs
    // from a copy and nothing of the item is touched afterwards.
    void Click() const;

    QString Caption;
    // The menu holding the item.
    class TPopupMenu* Menu = nullptr;
    bool Enabled = true;
    bool Checked = false;
    std::function<void()> OnClick;
    // A menu that opens from this item; a view shows it cascading (OnClick then serves views
    // that cannot cascade).
    class TPopupMenu* SubMenu = nullptr;
};

class TPopupMenu : public QObject
{
    Q_OBJECT
public:
    explicit TPopupMenu(QObject* owner = nullptr) : QObject(owner) {}

    TMenuItem* Add(const QString& caption, std::function<void()> onClick = {});
    TMenuItem* AddSeparator() { return Add(QStringLiteral("-")); }
    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int i) const;
    // The first item with this caption, or nullptr.
    TMenuItem* Find(const QString& caption) const;
    QStringList Captions() const;

    // Computes the enabled and checked states; runs just before the menu is shown.
    std::function<void()> OnPopup;
    // When set, every command of the menu runs through it: an object's menu records each of
    // its commands as one step of the document's history, named by `text`.
    std::function<void(const QString& text, const std::function<void()>& command)> Around;
    void Prepare()
    {
        if (OnPopup)
            OnPopup();
    }

private:
    std::vector<std::unique_ptr<TMenuItem>> m_items;
};

} // namespace orv

#include "surface/tmenu.h"

namespace orv {

void TMenuItem::Click() const
{
    if (!Enabled || IsSeparator())
        return;
    const std::function<void()> command = OnClick;
    if (!command)
        return;
    if (Menu && Menu->Around) {
        const auto around = Menu->Around;
        around(Caption, command);
    } else {
        command();
    }
}

TMenuItem* TPopupMenu::Add(const QString& caption, std::function<void()> onClick)
{
    m_items.push_back(std::make_unique<TMenuItem>(caption, std::move(onClick)));
    m_items.back()->Menu = this;
    return m_items.back().get();
}

TMenuItem* TPopupMenu::Items(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return m_items[size_t(i)].get();
}

TMenuItem* TPopupMenu::Find(const QString& caption) const
{
    for (const auto& item : m_items)
        if (item->Caption == caption)
            return item.get();
    return nullptr;
}

QStringList TPopupMenu::Captions() const
{
    QStringList list;
    for (const auto& item : m_items)
        list << item->Caption;
    return list;
}

} // namespace orv

#pragma once
// Menu models as the tests look at them: items found by their captions, which production code
// never does (it keeps the actions it made).
#include "surface/tmenu.h"

#include <QStringList>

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

} // namespace orv::test

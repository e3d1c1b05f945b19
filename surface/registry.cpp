/*
 * Keeps two factory maps, one keyed by class name and one by drawing-tool value. Each map is a
 * function-local static built on first use, so registrations made while other files initialize
 * their statics find it ready. Registering a null factory removes the entry instead of storing it.
 */
#include "surface/registry.h"

#include "surface/tggraphiccontrol.h"

#include <QHash>
#include <algorithm>

namespace orv {

namespace {

QHash<QByteArray, ObjectFactory>& classFactories()
{
    static QHash<QByteArray, ObjectFactory> factories;
    return factories;
}

QHash<int, ObjectFactory>& toolFactories()
{
    static QHash<int, ObjectFactory> factories;
    return factories;
}

} // namespace

void RegisterObjectClass(const QByteArray& className, ObjectFactory f)
{
    // An empty class name is never stored, so it always reads as unregistered.
    if (className.isEmpty())
        return;
    if (f)
        classFactories().insert(className, std::move(f));
    else
        classFactories().remove(className);
}

TGGraphicControl* CreateObjectOfClass(const QByteArray& className, QObject* owner)
{
    const auto it = classFactories().constFind(className);
    // An unknown name yields nullptr rather than an exception.
    if (it == classFactories().constEnd() || !*it)
        return nullptr;
    return (*it)(owner);
}

bool IsObjectClassRegistered(const QByteArray& className)
{
    return classFactories().contains(className);
}

QList<QByteArray> RegisteredObjectClasses()
{
    QList<QByteArray> names = classFactories().keys();
    // QHash keeps no order, so the names are sorted to give callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

void RegisterToolFactory(int panelState, ObjectFactory f)
{
    if (f)
        toolFactories().insert(panelState, std::move(f));
    else
        toolFactories().remove(panelState);
}

TGGraphicControl* CreateObjectForToolState(int panelState, QObject* owner)
{
    const auto it = toolFactories().constFind(panelState);
    if (it == toolFactories().constEnd() || !*it)
        return nullptr;
    return (*it)(owner);
}

bool IsToolRegistered(int panelState)
{
    return toolFactories().contains(panelState);
}

} // namespace orv

#pragma once
// The class registry: class name -> factory (the object stream creates objects by their
// class name) and drawing tool -> factory (the surface creates the object for the current
// tool). Each object kind registers itself once at start-up.
#include <QByteArray>
#include <QList>
#include <functional>

class QObject;

namespace orv {

class TGGraphicControl;

using ObjectFactory = std::function<TGGraphicControl*(QObject* owner)>;

// Registers (or replaces) the factory of a class name such as "TGPLabel".
void RegisterObjectClass(const QByteArray& className, ObjectFactory f);
// A new object of a registered class, or nullptr when the name is unknown.
TGGraphicControl* CreateObjectOfClass(const QByteArray& className, QObject* owner);
bool IsObjectClassRegistered(const QByteArray& className);
// The registered class names, sorted.
QList<QByteArray> RegisteredObjectClasses();

// The drawing tool of the design surface: pointing, or placing an object of a kind.
enum TLPanelState : unsigned char {
    psPointing,
    psLabel,
    psImage,
    psRichLabel,
    psSuperText,
    psFlatCalendar
};

// Registers (or replaces) the factory of a drawing tool (a TLPanelState value).
void RegisterToolFactory(int panelState, ObjectFactory f);
// A new object for the tool, or nullptr when no object kind is registered for it.
TGGraphicControl* CreateObjectForToolState(int panelState, QObject* owner);
bool IsToolRegistered(int panelState);

} // namespace orv

#pragma once
// Component records of page objects and lists of them: what the clipboard file, clones and
// the end of a calendar document hold.
#include "surface/stream.h"

#include <QList>
#include <functional>
#include <optional>

class QObject;

namespace orv {

class PageDocument;
class TGGraphicControl;

// "TPF0", class name, component name, the properties that differ from their defaults, and
// the empty child list.
void WriteComponent(TStreamWriter& writer, const TGGraphicControl& object);
// List begin, one record per object, list end.
void WriteObjectList(TStreamWriter& writer, const QList<TGGraphicControl*>& objects);
// The same with every object's bounds at zoom 1.0, whatever the surface's zoom: the list a
// document saved at zoom 1.0 holds.
void WriteObjectListAtZoomOne(TStreamWriter& writer, const QList<TGGraphicControl*>& objects);

// The name a read object gets: "Component" + the first n in 0..1000 that no child of the
// owner carries, else the stored name.
QString FreeComponentName(const QObject* owner, const QString& storedName);

struct TObjectListResult
{
    // The objects read, in reading order, each loaded and with Loaded run.
    QList<TGGraphicControl*> objects;
    // The message of the error that ended the list early, if any.
    std::optional<QString> error;
};

// Reads an object list (list begin, records, list end). Every object gets `owner` as owner
// and `parent` as its surface; `perObject` runs on each as soon as it has been read. An error
// stops the list: the object being read is removed, the ones read before it are completed
// (Loaded runs on them) and stay, and the message is returned.
TObjectListResult ReadObjectList(TStreamReader& reader, QObject* owner, PageDocument* parent,
                                 const std::function<void(TGGraphicControl*)>& perObject = {});

// A record as it was stored, without creating an object (for showing a file's content).
struct TRawComponent
{
    QByteArray className;
    QString name;
    QList<std::pair<QByteArray, TStreamValue>> properties;
    QList<TRawComponent> children;
};
// Reads one record; with `signature` it must start with "TPF0".
TRawComponent ReadRawComponent(TStreamReader& reader, bool signature);

} // namespace orv

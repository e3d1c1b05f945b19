/*
 * Writes page objects as component records and reads them back, either into new objects that stay
 * in the loading state while their record is read or into plain TRawComponent trees for showing.
 * Writing walks each object's stream property list and emits only the writable properties that
 * differ from their default. Reading looks each stored property name up in the new object's own
 * list and lets that entry's read function store the value. A read object is renamed with
 * FreeComponentName, and ReadObjectList ends loading for every complete object, even when an error
 * stops the list.
 */
#include "surface/streamobjects.h"

#include "core/win1252.h"
#include "surface/registry.h"
#include "surface/streamprops.h"
#include "surface/tggraphiccontrol.h"

#include <QObject>
#include <QSet>
#include <memory>

namespace orv {

void WriteComponent(TStreamWriter& writer, const TGGraphicControl& object)
{
    // Every record carries its own signature, because readComponent checks one at the start of
    // each record in a list.
    writer.writeSignature();
    writer.writeShortString(object.ClassName());
    writer.writeShortString(ToWin1252(object.objectName()));
    for (const TStreamProperty& p : object.StreamProperties().list()) {
        // Entries added with readOnly have no write function. Entries equal to their stream
        // default are left out, so a later read does not touch them at all.
        if (!p.write || (p.isDefault && p.isDefault(object)))
            continue;
        writer.writeShortString(p.name);
        p.write(writer, object);
    }
    // The first end closes the property list. The second is an empty child list, since page
    // objects are written without children.
    writer.writeListEnd(); // properties
    writer.writeListEnd(); // children
}

void WriteObjectList(TStreamWriter& writer, const QList<TGGraphicControl*>& objects)
{
    writer.writeListBegin();
    for (const TGGraphicControl* o : objects)
        WriteComponent(writer, *o);
    writer.writeListEnd();
}

void WriteObjectListAtZoomOne(TStreamWriter& writer, const QList<TGGraphicControl*>& objects)
{
    writer.writeListBegin();
    for (const TGGraphicControl* o : objects)
        o->WriteRecordAtZoomOne(writer);
    writer.writeListEnd();
}

QString FreeComponentName(const QObject* owner, const QString& storedName)
{
    // The object being read is not renamed from its stored name. With Component0 and Component1
    // already among the owner's children, it gets Component2, whatever name was stored.
    QSet<QString> used;
    if (owner)
        for (const QObject* c : owner->children())
            used.insert(c->objectName());
    for (int n = 0; n <= 1000; ++n) {
        const QString candidate = QStringLiteral("Component%1").arg(n);
        if (!used.contains(candidate))
            return candidate;
    }
    return storedName;
}

namespace {

TRawComponent readRaw(TStreamReader& reader, bool signature, int depth)
{
    // Depth counts nested child records. Top-level records start at 0, and the children that
    // readComponent drops start at 1. Past kMaxValueNesting the read stops with Invalid format
    // instead of recursing further.
    if (depth > kMaxValueNesting)
        throw EStreamError(StreamMessages::InvalidFormat());
    TRawComponent c;
    if (signature)
        reader.readSignature();
    reader.readPrefix();
    c.className = reader.readShortString();
    c.name = FromWin1252(reader.readShortString());
    while (!reader.endOfList()) {
        QByteArray name = reader.readShortString();
        // Each value is kept in the form its tag announces; nothing is assigned to an object.
        c.properties.append({name, reader.readAnyValue()});
    }
    reader.readListEnd();
    while (!reader.endOfList())
        c.children.append(readRaw(reader, false, depth + 1));
    reader.readListEnd();
    return c;
}

bool ownerHasOther(const QObject* owner, const QObject* self, const QString& name)
{
    if (!owner || name.isEmpty())
        return false;
    // The object being named is skipped, so it never counts as its own duplicate.
    for (const QObject* c : owner->children())
        if (c != self && c->objectName() == name)
            return true;
    return false;
}

// One record into a new object that is still loading. On an error the object is removed.
TGGraphicControl* readComponent(TStreamReader& reader, QObject* owner, PageDocument* parent)
{
    reader.readSignature();
    reader.readPrefix();
    const QByteArray className = reader.readShortString();
    const QString storedName = FromWin1252(reader.readShortString());
    // If any later step throws, the unique_ptr deletes the half-read object, so a failed record
    // leaves nothing behind.
    std::unique_ptr<TGGraphicControl> object(CreateObjectOfClass(className, owner));
    if (!object)
        throw EStreamError(StreamMessages::ClassNotFound(FromWin1252(className)));
    // Loading is set before the parent, the name and the properties, so the stores run without
    // side effects. ReadObjectList clears it again.
    object->SetLoading(true);
    object->SetParent(parent);
    const QString name = FreeComponentName(owner, storedName);
    // This can only hit when FreeComponentName fell back to the stored name.
    if (ownerHasOther(owner, object.get(), name))
        throw EStreamError(StreamMessages::DuplicateName(name));
    object->setObjectName(name);

    const TStreamProperties& properties = object->StreamProperties();
    while (!reader.endOfList()) {
        const QByteArray propertyName = reader.readShortString();
        const TStreamProperty* p = properties.find(propertyName);
        // A name that is missing from the class's list, or has no read function, ends the whole
        // list with Unknown property rather than being skipped.
        if (!p || !p->read)
            throw EStreamError(StreamMessages::UnknownProperty());
        p->read(reader, *object);
    }
    reader.readListEnd();
    // Page objects have no child components; any a record carries are read and dropped.
    while (!reader.endOfList())
        readRaw(reader, false, 1);
    reader.readListEnd();
    // The caller takes ownership only after the whole record, child list included, was read.
    return object.release();
}

} // namespace

TRawComponent ReadRawComponent(TStreamReader& reader, bool signature)
{
    return readRaw(reader, signature, 0);
}

TObjectListResult ReadObjectList(TStreamReader& reader, QObject* owner, PageDocument* parent,
                                 const std::function<void(TGGraphicControl*)>& perObject)
{
    TObjectListResult result;
    try {
        reader.readListBegin();
        while (!reader.endOfList()) {
            TGGraphicControl* object = readComponent(reader, owner, parent);
            result.objects.append(object);
            // perObject sees the object while it is still loading, before Loaded has run.
            if (perObject)
                perObject(object);
        }
        reader.readListEnd();
    } catch (const EStreamError& e) {
        result.error = e.message();
    }
    // Loading ends for every complete object, so none stays without its menu.
    for (TGGraphicControl* object : result.objects) {
        object->SetLoading(false);
        object->Loaded();
    }
    return result;
}

} // namespace orv

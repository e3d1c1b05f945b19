/*
 * Moves page objects through the object stream. Writing goes through SaveStreamFile into a file,
 * and reading goes through LoadStreamFile or a memory buffer into readList, which sets ReadOwner
 * and Pasting around ReadObjectList and shifts each object by an offset. CloneObject joins the two
 * halves in memory: a write followed by a read with no offset.
 */
#include "surface/objectfiler.h"

#include "surface/stream.h"
#include "surface/streamobjects.h"
#include "surface/tggraphiccontrol.h"

#include <QBuffer>
#include <QFile>

namespace orv {

void TGLabelObjectFiler::writeList(const QList<TGGraphicControl*>& objects, const QString& fileName)
{
    // A failed write leaves the previous file in place.
    SaveStreamFile(fileName, [&objects](QIODevice* device) {
        // The writer throws EStreamWriteError on a short write, and SaveStreamFile turns that into
        // an EStreamError carrying its reason.
        TStreamWriter writer(device);
        WriteObjectList(writer, objects);
    });
}

void TGLabelObjectFiler::WriteSelection(const QList<TGGraphicControl*>& selection,
                                        const QString& fileName)
{
    // Returning here keeps SaveStreamFile from replacing the file with an empty object list.
    if (selection.isEmpty())
        return;
    writeList(selection, fileName);
}

void TGLabelObjectFiler::WriteObject(const TGGraphicControl* object, const QString& fileName)
{
    writeList({const_cast<TGGraphicControl*>(object)}, fileName);
}

QList<TGGraphicControl*> TGLabelObjectFiler::readList(QIODevice* device, QObject* owner,
                                                      PageDocument* parent, int offset)
{
    ReadOwner = owner;
    TStreamReader reader(device);
    Pasting = true;
    const TObjectListResult result =
        ReadObjectList(reader, owner, parent, [offset](TGGraphicControl* o) {
            // Example: with kPasteOffset 15, an object at (100, 40) lands at (115, 55) with its
            // size kept; CloneObject passes 0, which skips SetBounds.
            if (offset != 0)
                o->SetBounds(o->Left() + offset, o->Top() + offset, o->Width(), o->Height());
        });
    // Pasting is cleared before the error check, so a list that ended in an error reported through
    // the result still leaves it false.
    Pasting = false;
    if (result.error)
        throw EStreamError(*result.error);
    return result.objects;
}

QList<TGGraphicControl*> TGLabelObjectFiler::ReadObjects(QObject* owner, PageDocument* parent,
                                                         const QString& fileName)
{
    if (!QFile::exists(fileName))
        return {};
    QList<TGGraphicControl*> read;
    LoadStreamFile(
        fileName, [&](QIODevice* device) { read = readList(device, owner, parent, kPasteOffset); });
    return read;
}

TGGraphicControl* TGLabelObjectFiler::CloneObject(const TGGraphicControl* object, QObject* owner,
                                                  PageDocument* parent)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TStreamWriter writer(&buffer);
    WriteObjectList(writer, {const_cast<TGGraphicControl*>(object)});
    // Rewind so the reader starts at the first byte the writer put into the buffer.
    buffer.seek(0);
    const QList<TGGraphicControl*> read = readList(&buffer, owner, parent, 0);
    return read.isEmpty() ? nullptr : read.first();
}

} // namespace orv

#include "cli/docfile.h"

#include "surface/stream.h"

#include <QBuffer>
#include <QFile>

namespace orv::cli {

DocFile ReadDocFile(const QString& path, QObject* objectOwner)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(StreamMessages::CannotOpenFile(path));
    if (file.size() > kMaxStreamBlock)
        throw EStreamError(StreamMessages::ReadError());
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);

    DocFile doc;
    doc.page = std::make_unique<TCalendarPanel32>();
    TStreamReader reader(&buffer);
    reader.readListBegin();
    doc.version = reader.readInteger();
    doc.kind = reader.readInteger();
    doc.styleSheet = doc.kind == 2;
    buffer.seek(0);
    if (doc.styleSheet) {
        doc.page->ReadStyleSheet(&buffer);
        return doc;
    }
    doc.page->ReadCalendarPart(reader);
    if (doc.version <= 2)
        return doc;

    const qint64 objectsStart = buffer.pos();
    try {
        reader.readListBegin();
        while (!reader.endOfList())
            doc.objects.append(ReadRawComponent(reader, true));
        reader.readListEnd();
    } catch (const EStreamError& e) {
        doc.objectError = e.message();
    }
    if (objectOwner) {
        buffer.seek(objectsStart);
        const TObjectListResult live = ReadObjectList(reader, objectOwner, doc.page.get());
        if (live.error && !doc.objectError)
            doc.objectError = live.error;
    }
    return doc;
}

} // namespace orv::cli

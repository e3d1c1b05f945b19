/*
 * Reads a calendar document or style sheet from memory: the whole file is loaded, bounded by
 * kMaxStreamBlock, and parsed from a QBuffer. The header's version and kind pick the path, then
 * the buffer rewinds so each reader starts at the beginning. The object list is read as raw
 * records and, when an owner is given, again as live objects from the same offset. Page options
 * follow only when no object error was recorded.
 */
#include "cli/docfile.h"

#include "core/safefile.h"
#include "surface/stream.h"

#include <QBuffer>

namespace orv::cli {

namespace {

DocFile readDocFile(const QByteArray& bytes, QObject* objectOwner)
{
    QBuffer buffer;
    buffer.setData(bytes);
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
    // Version 2 and earlier end after the calendar part.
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
    if (!doc.objectError) {
        try {
            doc.page->ReadPageOptions(reader);
        } catch (const EStreamError& e) {
            doc.objectError = e.message();
        }
    }
    return doc;
}

} // namespace

DocFile ReadDocFile(const QString& path, QObject* objectOwner)
{
    QByteArray bytes;
    QString error;
    if (!ReadFileBounded(path, kMaxStreamBlock, &bytes, &error))
        throw EStreamError(error);
    try {
        return readDocFile(bytes, objectOwner);
    } catch (const EStreamError& e) {
        // Rethrown with the path in front of the message.
        throw EStreamError(path + QStringLiteral(": ") + e.message());
    }
}

} // namespace orv::cli

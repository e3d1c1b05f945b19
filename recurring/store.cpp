#include "recurring/store.h"

#include "core/safefile.h"
#include "core/win1252.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

StoreReadResult failure(const QString& why)
{
    StoreReadResult r;
    r.error = why;
    return r;
}

// A text line may hold tabs; other control bytes only come from binary files.
bool isBinaryByte(unsigned char b)
{
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

} // namespace

StoreReadResult ParseStoreBytes(const QByteArray& bytes)
{
    if (bytes.size() > kMaxStoreBytes)
        return failure(QStringLiteral("the file is larger than %1 MB").arg(kMaxStoreBytes >> 20));
    StoreReadResult r;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && p[end] != '\r' && p[end] != '\n') {
            if (isBinaryByte(static_cast<unsigned char>(p[end])))
                return failure(QStringLiteral("line %1 holds a byte no text file holds (0x%2)")
                                   .arg(r.lines.size() + 1)
                                   .arg(static_cast<unsigned char>(p[end]), 2, 16, QChar(u'0')));
            ++end;
        }
        if (end - start > kMaxStoreLineLength)
            return failure(QStringLiteral("line %1 is longer than %2 characters")
                               .arg(r.lines.size() + 1)
                               .arg(kMaxStoreLineLength));
        if (r.lines.size() == kMaxStoreLines)
            return failure(QStringLiteral("the file holds more than %1 lines").arg(kMaxStoreLines));
        r.lines << FromWin1252(p + start, end - start);
        if (end < n && p[end] == '\r' && end + 1 < n && p[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    r.ok = true;
    return r;
}

StoreReadResult ReadStore(QIODevice& device)
{
    QByteArray bytes;
    char buffer[64 * 1024];
    // One byte past the limit tells a file at the limit from a larger one, whatever the device
    // reports as its size.
    while (bytes.size() <= kMaxStoreBytes) {
        const qint64 want = qMin<qint64>(qint64(sizeof buffer), kMaxStoreBytes + 1 - bytes.size());
        const qint64 got = device.read(buffer, want);
        if (got < 0)
            return failure(device.errorString().isEmpty()
                               ? QStringLiteral("the file cannot be read")
                               : device.errorString());
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return ParseStoreBytes(bytes);
}

StoreReadResult ReadStoreFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return failure(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return failure(QStringLiteral("it is not a regular file"));
    // Read without a second look at the name: a file put in its place since (a FIFO, a
    // device) is refused there too, never waited on.
    QByteArray bytes;
    QString error;
    if (!ReadFileBounded(fileName, kMaxStoreBytes + 1, &bytes, &error))
        return failure(error);
    return ParseStoreBytes(bytes);
}

QByteArray StoreBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += ToWin1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteStoreFile(const QString& fileName, const QStringList& lines, QString* error)
{
    return WriteFileSafely(fileName, StoreBytes(lines), error);
}

} // namespace orv

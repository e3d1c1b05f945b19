#pragma once
// Files on disk: written so that a failure never turns a good file into a bad one, and read
// so that no input can hang the program or exhaust its memory.
//
// Every file the program writes goes through WriteFileSafely: the bytes go to a temporary
// file beside the target, every write, the flush and the sync to disk are checked, and only
// then is the temporary file renamed over the target. A full disk, a size limit or a failing
// device leave the previous file exactly as it was and come back as a message that names the
// file and gives the system's reason. (QSaveFile alone is not enough: its commit() renames a
// file whose buffered flush failed.)
//
// Every file the program reads goes through ReadFileBounded: it refuses what is not a regular
// file (devices such as /dev/zero, FIFOs, folders, sockets) without blocking on it, and never
// reads more than the caller's limit, whatever size the system reports for the file.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;
class QImage;

namespace orv {

// Puts the file's bytes on `device`. Returns false when it cannot produce them, setting
// `*reason` when it knows why; failures of the device itself (a write or the flush failing)
// are caught by WriteFileSafely and need not be reported. The device is open for writing
// and buffered; the writer does not close it.
using FileWriter = std::function<bool(QIODevice& device, QString* reason)>;

// Writes `fileName` as described above. Returns false and sets `*error` (one line: "Cannot
// create file NAME: reason" or "Cannot write file NAME: reason") on failure. An exception
// thrown by the writer removes the temporary file; it is passed on unchanged unless the device
// had failed, in which case the device's failure is returned instead.
bool WriteFileSafely(const QString& fileName, const FileWriter& writer, QString* error = nullptr);
bool WriteFileSafely(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
// A picture in the given format ("BMP", "PNG", ...), encoded in memory and written the same
// way.
bool WriteImageFile(const QString& fileName, const QImage& image, const char* format,
                    QString* error = nullptr);

// Reads the whole of the regular file `fileName` when it holds at most `maxBytes` bytes.
// Returns false and sets `*error` ("Cannot open file NAME: reason" or "Cannot read file NAME:
// reason") when the file is missing, unreadable, not a regular file or larger than the limit.
bool ReadFileBounded(const QString& fileName, qint64 maxBytes, QByteArray* bytes,
                     QString* error = nullptr);

} // namespace orv

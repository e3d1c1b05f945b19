#include "core/safefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QString systemReason(int errorNumber)
{
    return qt_error_string(errorNumber);
}

bool fail(QString* error, const char* what, const QString& fileName, const QString& reason)
{
    if (error)
        *error = QStringLiteral("%1 %2: %3")
                     .arg(QLatin1String(what), fileName,
                          reason.isEmpty() ? QStringLiteral("unknown error") : reason);
    return false;
}

// The bytes reach the disk: a file system that reports a full disk only when the data is
// written back (network file systems, some quotas) tells it here.
bool syncToDisk(QSaveFile& file, QString* reason)
{
    const int fd = file.handle();
    if (fd < 0)
        return true;
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS)
            return true; // the file cannot be synchronised at all; nothing to learn
        *reason = systemReason(errno);
        return false;
    }
    return true;
}

// Why the file could not take its bytes. Qt reports a write that reached the disk only in part
// without the system's reason, so the reason is asked of the system itself: one more byte at
// the end of the temporary file (which is dropped anyway) fails the same way.
QString writeFailure(QSaveFile& file)
{
    const int fd = file.handle();
    if (fd >= 0 && ::lseek(fd, 0, SEEK_END) >= 0 && ::write(fd, "", 1) < 0)
        return systemReason(errno);
    return file.errorString();
}

// Why the temporary file could not be made. QSaveFile gives no reason when the folder refuses a
// new file, so the folder is asked directly with a file of its own (removed at once).
QString createFailure(const QString& fileName, QSaveFile& file)
{
    QByteArray probe = QFile::encodeName(QFileInfo(fileName).absolutePath()) + "/.orvXXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    ::unlink(probe.constData());
    if (QFileInfo(fileName).isDir())
        return systemReason(EISDIR);
    return file.errorString();
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool WriteFileSafely(const QString& fileName, const FileWriter& writer, QString* error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, "Cannot create file", fileName, createFailure(fileName, file));

    QString reason;
    bool written = false;
    try {
        written = writer(file, &reason);
    } catch (...) {
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            throw;
        }
        reason = writeFailure(file);
        file.cancelWriting();
        return fail(error, "Cannot write file", fileName, reason);
    }
    const bool flushed = file.error() == QFileDevice::NoError && file.flush() &&
                         file.error() == QFileDevice::NoError;
    // A writer that stopped at a short write knows no reason: the file does.
    if (!flushed || (!written && reason.isEmpty()))
        reason = writeFailure(file);
    if (!written || !flushed || !syncToDisk(file, &reason)) {
        file.cancelWriting();
        return fail(error, "Cannot write file", fileName, reason);
    }
    if (!file.commit())
        return fail(error, "Cannot write file", fileName, file.errorString());
    return true;
}

bool WriteFileSafely(const QString& fileName, const QByteArray& bytes, QString* error)
{
    return WriteFileSafely(
        fileName,
        [&bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        error);
}

bool WriteImageFile(const QString& fileName, const QImage& image, const char* format,
                    QString* error)
{
    // Encoded in memory first: an encoder whose device fails part-way (libpng) leaks and
    // prints on standard error.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return fail(error, "Cannot write file", fileName, writer.errorString());
    return WriteFileSafely(fileName, bytes, error);
}

bool ReadFileBounded(const QString& fileName, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    bytes->clear();
    // Opening without blocking: a FIFO without a writer would otherwise wait for one.
    const QByteArray path = QFile::encodeName(fileName);
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(error, "Cannot open file", fileName, systemReason(errno));
    const Descriptor file(fd);

    struct stat info;
    if (::fstat(fd, &info) != 0)
        return fail(error, "Cannot open file", fileName, systemReason(errno));
    if (!S_ISREG(info.st_mode))
        return fail(error, "Cannot open file", fileName, QStringLiteral("not a regular file"));
    auto tooLarge = [&] {
        bytes->clear();
        return fail(error, "Cannot open file", fileName,
                    QStringLiteral("larger than %1 bytes").arg(maxBytes));
    };
    if (info.st_size > maxBytes)
        return tooLarge();

    // The reported size is only a hint: a file may grow while it is read, and some report 0.
    // One byte more than allowed tells a file at the limit from a larger one.
    const qint64 limit = std::max<qint64>(maxBytes, 0) + 1;
    const qint64 chunk = 64 * 1024;
    qint64 size = 0;
    bytes->resize(qsizetype(std::min<qint64>(limit, std::max<qint64>(info.st_size + 1, chunk))));
    for (;;) {
        if (size == bytes->size())
            bytes->resize(qsizetype(std::min<qint64>(limit, size + std::max(size, chunk))));
        const ssize_t n = ::read(fd, bytes->data() + size, size_t(bytes->size() - size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            bytes->clear();
            return fail(error, "Cannot read file", fileName, systemReason(e));
        }
        if (n == 0)
            break;
        size += n;
        if (size > maxBytes)
            return tooLarge();
    }
    bytes->resize(qsizetype(size));
    return true;
}

} // namespace orv

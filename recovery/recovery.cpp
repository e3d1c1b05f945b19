/*
 * Keeps recovery copies of a document in a folder and finds the ones left behind. A RecoverySlot
 * takes, on construction, the first orvanel-<pid>-<n> base for which none of the three files
 * exists and locks its .lock file. Its write() then replaces the document copy and, after it, the
 * JSON side file made by EncodeRecoveryInfo. RecoveryFolder::scan groups the folder's .info and
 * .QVF files by base, skips bases whose lock another running process holds, decodes the side files
 * and sorts the entries. The caller then reads, deletes or sets aside each entry.
 */
#include "recovery/recovery.h"

#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLockFile>
#include <algorithm>

namespace orv {

namespace {

// kKind marks a side file as one of these, kPrefix and the suffixes build every file name, and
// kDamaged names the subfolder setAside moves copies into.
const QString kKind = QStringLiteral("orvanel-recovery");
const QString kPrefix = QStringLiteral("orvanel-");
const QString kDocumentSuffix = QStringLiteral(".QVF");
const QString kInfoSuffix = QStringLiteral(".info");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kDamaged = QStringLiteral("damaged");

// Sets *error only when the caller passed one and always returns false, so a failing check can end
// with return fail(...).
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// "orvanel-<pid>-<n>": the common part of the names of one copy; empty for other names.
QString baseOf(const QString& fileName, const QString& suffix)
{
    // Example: "orvanel-1234-2.info" with kInfoSuffix gives "orvanel-1234-2". "orvanel-1234.info"
    // (one part), "orvanel-1-2-3.info" (three parts) and "orvanel-0-2.info" (a part not above
    // zero) give an empty string. The suffix comparison is case-sensitive.
    if (!fileName.startsWith(kPrefix) || !fileName.endsWith(suffix))
        return QString();
    const QString base = fileName.chopped(suffix.size());
    const QStringList parts = base.mid(kPrefix.size()).split(u'-');
    if (parts.size() != 2)
        return QString();
    for (const QString& p : parts) {
        bool ok = false;
        if (p.toLongLong(&ok) <= 0 || !ok)
            return QString();
    }
    return base;
}

// Whether a running program holds the copy. A lock left by a process that ended is stale and
// taken over (and released at once).
bool heldByRunningProgram(const QString& lockFile)
{
    QLockFile lock(lockFile);
    lock.setStaleLockTime(0); // a running program holds its lock as long as it runs
    // Getting the lock means no running process holds it; the QLockFile goes out of scope at once,
    // which releases the lock again.
    if (lock.tryLock(0))
        return false;
    // Only LockFailedError counts as held; any other failure, such as a folder without permission,
    // reports the copy as not held, so scan still lists it.
    return lock.error() == QLockFile::LockFailedError;
}

} // namespace

// --- the side file -------------------------------------------------------------------------

QByteArray EncodeRecoveryInfo(const RecoveryInfo& info)
{
    // The time goes in as UTC text with milliseconds, the form DecodeRecoveryInfo parses, and the
    // version as 1, the only one it accepts.
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kKind);
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("pid"), info.pid);
    o.insert(QStringLiteral("saved"), info.savedAt.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("document"), info.documentPath);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool DecodeRecoveryInfo(const QByteArray& bytes, RecoveryInfo* info, QString* error)
{
    // The size is checked before anything is parsed. *info is written only after every check has
    // passed, so on failure it keeps what it held.
    if (bytes.size() > kMaxRecoveryInfoBytes)
        return fail(
            error,
            QStringLiteral("the side file is larger than %1 bytes").arg(kMaxRecoveryInfoBytes));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error, QStringLiteral("the side file is damaged (%1 at byte %2)")
                               .arg(parse.errorString())
                               .arg(parse.offset));
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.value(QStringLiteral("kind")).toString() != kKind)
        return fail(error, QStringLiteral("not a recovery side file"));
    if (o.value(QStringLiteral("version")).toInt() != 1)
        return fail(error, QStringLiteral("a side file of another version"));
    const QJsonValue pid = o.value(QStringLiteral("pid"));
    // The pid must be a JSON number from 1 to 4194304 with no fraction: 12.5 fails because
    // qint64(12.5) is 12, and a string "123" fails isDouble.
    const double pidNumber = pid.toDouble(-1);
    if (!pid.isDouble() || pidNumber < 1 || pidNumber > 4194304 ||
        pidNumber != double(qint64(pidNumber)))
        return fail(error, QStringLiteral("the side file names no process"));
    const QDateTime saved =
        QDateTime::fromString(o.value(QStringLiteral("saved")).toString(), Qt::ISODateWithMs);
    if (!saved.isValid())
        return fail(error, QStringLiteral("the side file names no time"));
    const QJsonValue document = o.value(QStringLiteral("document"));
    const QString path = document.toString();
    if (!document.isString() || (!path.isEmpty() && !QDir::isAbsolutePath(path)) ||
        path.contains(QChar(0)))
        return fail(error, QStringLiteral("the side file names no document file"));
    info->pid = qint64(pidNumber);
    info->savedAt = saved.toUTC();
    info->documentPath = path;
    return true;
}

// --- the folder ----------------------------------------------------------------------------

RecoveryFolder::RecoveryFolder(QString folder) : m_folder(std::move(folder)) {}

// The first pass collects each base once from names ending in .info or .QVF, so a lone .lock file
// gives no entry; the second builds one entry per base no running program holds.
QList<RecoveryEntry> RecoveryFolder::scan() const
{
    const QDir dir(m_folder);
    QStringList bases;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QString base = baseOf(name, kInfoSuffix);
        if (base.isEmpty())
            base = baseOf(name, kDocumentSuffix);
        if (!base.isEmpty() && !bases.contains(base))
            bases.append(base);
    }
    QList<RecoveryEntry> entries;
    for (const QString& base : std::as_const(bases)) {
        if (heldByRunningProgram(dir.filePath(base + kLockSuffix)))
            continue;
        RecoveryEntry e;
        e.documentFile = dir.filePath(base + kDocumentSuffix);
        e.infoFile = dir.filePath(base + kInfoSuffix);
        const QFileInfo document(e.documentFile);
        if (!QFileInfo::exists(e.infoFile)) {
            // The document copy was written, its side file not yet.
            e.info.savedAt = document.lastModified().toUTC();
            // Without a side file the pid comes from the name: section 1 of "orvanel-1234-2" split
            // at '-' is "1234", and documentPath stays empty.
            e.info.pid = base.section(u'-', 1, 1).toLongLong();
        } else {
            QByteArray bytes;
            QString error;
            if (!ReadFileBounded(e.infoFile, kMaxRecoveryInfoBytes, &bytes, &error) ||
                !DecodeRecoveryInfo(bytes, &e.info, &error))
                e.error = error;
        }
        if (e.readable() && !document.isFile())
            e.error = QStringLiteral("the copy of the document is missing");
        entries.append(e);
    }
    // Readable entries come first, with the newest savedAt first. Two unreadable entries compare
    // equal, so stable_sort leaves them in the order the folder listed them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RecoveryEntry& a, const RecoveryEntry& b) {
                         if (a.readable() != b.readable())
                             return a.readable();
                         return a.readable() && a.info.savedAt > b.info.savedAt;
                     });
    return entries;
}

bool RecoveryFolder::readDocument(const RecoveryEntry& entry, QByteArray* bytes, QString* error)
{
    return ReadFileBounded(entry.documentFile, kMaxRecoveryDocumentBytes, bytes, error);
}

void RecoveryFolder::remove(const RecoveryEntry& entry)
{
    // The side file goes first; a document copy left without one is still offered by scan with the
    // file's time. Failed removals are ignored.
    QFile::remove(entry.infoFile);
    QFile::remove(entry.documentFile);
}

QString RecoveryFolder::setAside(const RecoveryEntry& entry, QString* error) const
{
    const QDir damaged(QDir(m_folder).filePath(kDamaged));
    if (!damaged.exists() && !QDir().mkpath(damaged.path())) {
        fail(error, QStringLiteral("Cannot create folder %1").arg(damaged.path()));
        return QString();
    }
    // The same names with a number added when the folder holds them already.
    const QString base = QFileInfo(entry.infoFile).completeBaseName();
    QString target;
    for (int n = 0; n < 10000; ++n) {
        target = n == 0 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        if (!damaged.exists(target + kInfoSuffix) && !damaged.exists(target + kDocumentSuffix))
            break;
    }
    // The side file moves before the document copy. A file that is already gone is skipped, so the
    // remaining one still moves.
    for (const auto& [from, suffix] :
         {std::pair{entry.infoFile, kInfoSuffix}, std::pair{entry.documentFile, kDocumentSuffix}}) {
        if (!QFileInfo::exists(from))
            continue;
        QFile file(from);
        if (!file.rename(damaged.filePath(target + suffix))) {
            fail(error, QStringLiteral("Cannot move file %1: %2").arg(from, file.errorString()));
            return QString();
        }
    }
    return damaged.path();
}

// --- the slot of a running program ---------------------------------------------------------

RecoverySlot::RecoverySlot(const QString& folder, qint64 pid)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    // Numbers already used by any of the three files are skipped, so leftovers of an ended process
    // with the same pid keep their names: with orvanel-1234-1.QVF present, pid 1234 takes
    // orvanel-1234-2.
    for (int n = 1;; ++n) {
        const QString base = QStringLiteral("%1%2-%3").arg(kPrefix).arg(pid).arg(n);
        if (dir.exists(base + kDocumentSuffix) || dir.exists(base + kInfoSuffix) ||
            dir.exists(base + kLockSuffix))
            continue;
        m_documentFile = dir.filePath(base + kDocumentSuffix);
        m_infoFile = dir.filePath(base + kInfoSuffix);
        m_lock = std::make_unique<QLockFile>(dir.filePath(base + kLockSuffix));
        // With 0, age alone never makes this lock stale, so another program's scan does not take
        // it over while this one runs.
        m_lock->setStaleLockTime(0);
        // Without the lock (a folder that cannot be written) the copies cannot be written
        // either: write() says so.
        (void)m_lock->tryLock(0);
        return;
    }
}

// Defined here, where QLockFile is a complete type, for the unique_ptr. Destroying the QLockFile
// releases the lock but leaves the copies for a later scan.
RecoverySlot::~RecoverySlot() = default;

bool RecoverySlot::write(const QByteArray& document, const RecoveryInfo& info, QString* error)
{
    // The folder is made again in case it was removed since construction. The && keeps the side
    // file from being rewritten when the document copy failed.
    QDir().mkpath(QFileInfo(m_documentFile).absolutePath());
    return WriteFileSafely(m_documentFile, document, error) &&
           WriteFileSafely(m_infoFile, EncodeRecoveryInfo(info), error);
}

void RecoverySlot::remove()
{
    QFile::remove(m_infoFile);
    QFile::remove(m_documentFile);
}

} // namespace orv

#pragma once
// Recovery copies: what a running program keeps of a modified document so that a crash or a
// power cut loses at most the last minute of work.
//
// A recovery folder holds, per running program, up to three files named after its process:
//
//     orvanel-<pid>-<n>.QVF    the document as Save would write it (a calendar file)
//     orvanel-<pid>-<n>.info   the side file: the document's own file name and the time
//     orvanel-<pid>-<n>.lock   a lock file held while the program runs
//
// <n> makes the name unused, so a copy left by an earlier process with the same number is
// never overwritten. Both files are written through the safe writer (document first, side file
// second), so a crash during a write leaves the previous pair readable. The lock tells the
// copies of a running program from those of one that ended: only the latter are offered.
// Copies that cannot be read are moved into the "damaged" folder beside them, never deleted.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class QLockFile;

namespace orv {

// The side file of a recovery copy.
struct RecoveryInfo
{
    // The document's own file (absolute); empty for a document never saved.
    QString documentPath;
    // When the copy was written (UTC, to the millisecond).
    QDateTime savedAt;
    // The process that wrote it.
    qint64 pid = 0;

    bool operator==(const RecoveryInfo&) const = default;
};

// The side file is UTF-8 JSON: {"kind": "orvanel-recovery", "version": 1, "pid": ...,
// "saved": "<ISO 8601 UTC>", "document": "<path or empty>"}.
QByteArray EncodeRecoveryInfo(const RecoveryInfo& info);
// False, with a one-line reason in *error, for anything but a side file EncodeRecoveryInfo
// could have written (at most kMaxRecoveryInfoBytes bytes).
bool DecodeRecoveryInfo(const QByteArray& bytes, RecoveryInfo* info, QString* error);
constexpr qint64 kMaxRecoveryInfoBytes = 64 * 1024;
// The largest document copy read back (the limit of calendar files).
constexpr qint64 kMaxRecoveryDocumentBytes = 256 * 1024 * 1024;

// A copy left behind by a program that ended without removing it.
struct RecoveryEntry
{
    QString documentFile; // the copy of the document
    QString infoFile;     // its side file
    RecoveryInfo info;
    // Why the copy cannot be offered (side file missing or unreadable, document copy
    // missing); empty when it can.
    QString error;

    bool readable() const { return error.isEmpty(); }
};

// The copies in a recovery folder.
class RecoveryFolder
{
public:
    explicit RecoveryFolder(QString folder);

    const QString& path() const { return m_folder; }
    // The copies no running program holds: readable ones newest first, then the unreadable
    // ones. A document copy without its side file (a crash between the two writes of the very
    // first copy) is offered with the time of the file and no document name.
    QList<RecoveryEntry> scan() const;
    // Reads the document copy (bounded); false with the reason in *error.
    static bool readDocument(const RecoveryEntry& entry, QByteArray* bytes, QString* error);
    // Deletes the copy and its side file.
    static void remove(const RecoveryEntry& entry);
    // Moves the copy and its side file into the "damaged" folder, under names not yet used
    // there. Returns the folder, or an empty string with *error set when they could not be
    // moved (they then stay where they are).
    QString setAside(const RecoveryEntry& entry, QString* error) const;

private:
    QString m_folder;
};

// The copy of one running program: the names are taken (and locked) on construction.
class RecoverySlot
{
public:
    RecoverySlot(const QString& folder, qint64 pid);
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    const QString& documentFile() const { return m_documentFile; }
    const QString& infoFile() const { return m_infoFile; }
    // Writes the document copy, then its side file; false with the reason in *error (the
    // previous pair then stays as it was, or the side file names the time of the older copy).
    bool write(const QByteArray& document, const RecoveryInfo& info, QString* error);
    // Deletes both files (nothing to do when none was written).
    void remove();

private:
    QString m_documentFile;
    QString m_infoFile;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace orv

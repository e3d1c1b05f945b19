#pragma once
// The recurring date store QVRECUR.DAX: one entry per line, lines ending in CR LF, text in
// Windows-1252. Files are shared with other installations, so the bytes are exact: lines are
// written as they are held (a line from the built-in holidays keeps its own length).
//
// Reading refuses what cannot be a store (binary bytes, endless lines, huge files) with a
// message saying why, so a foreign file is never taken for an empty list and written over.
#include <QString>
#include <QStringList>

class QIODevice;

namespace orv {

inline constexpr char kStoreFileName[] = "QVRECUR.DAX";
inline constexpr char kOldStoreFileName[] = "QVRECUR.DAT";

// Limits of a readable store: far beyond any list a person keeps.
constexpr qint64 kMaxStoreBytes = 4 * 1024 * 1024;
constexpr int kMaxStoreLines = 65536;
constexpr int kMaxStoreLineLength = 1024;

struct StoreReadResult
{
    bool ok = false;
    QStringList lines;
    QString error; // why the bytes are not a store, when !ok
};

// Lines of text separated by CR LF (a lone CR or LF also ends a line, as from an editor of
// another system); a final line break starts no further line.
StoreReadResult ParseStoreBytes(const QByteArray& bytes);
// Reads at most the limit from the device.
StoreReadResult ReadStore(QIODevice& device);
// Reads a store file. A missing file is an error here; callers decide what it means.
StoreReadResult ReadStoreFile(const QString& fileName);

// Every line followed by CR LF, in Windows-1252 (a character it cannot hold becomes '?').
QByteArray StoreBytes(const QStringList& lines);
// Replaces the file only when every byte was written; `error` says why not.
bool WriteStoreFile(const QString& fileName, const QStringList& lines, QString* error);

} // namespace orv

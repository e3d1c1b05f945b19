/*
 * Turns an old recurring dates file into the current store file. The old file is read with
 * ReadStoreFile and each line is reformatted by ConvertOldLines. When options ask for it, an
 * existing new file that differs from the result is first copied to a free .bak name. Only after
 * that is the new file written, and only after the write succeeds is the old file removed. A
 * failure before the write stops the conversion, with its reason in the result.
 */
#include "recurring/convert.h"

#include "core/safefile.h"
#include "recurring/formula.h"
#include "recurring/store.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// What a replaced store may hold to be kept as a backup; larger, the conversion stops instead.
constexpr qint64 kMaxBackupBytes = qint64(64) << 20;

QString freeBackupName(const QString& path)
{
    // Names are tried in order: <path>.bak, <path>.bak2, and so on up to <path>.bak99. When all of
    // them exist, the empty result stops the conversion before anything is written.
    for (int n = 1; n < 100; ++n) {
        const QString name =
            path + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

} // namespace

QStringList ConvertOldLines(const QStringList& oldLines)
{
    QStringList lines;
    lines.reserve(oldLines.size());
    for (const QString& old : oldLines)
        lines << FixWidth(old.mid(4, 150), kEntryTextWidth) + u'@' +
                     FixWidth(old.left(4), kFormulaWidth);
    return lines;
}

OldStoreConversion ConvertOldStoreFile(const QString& oldPath, const QString& newPath,
                                       const ConversionOptions& options)
{
    OldStoreConversion c;
    if (!QFileInfo::exists(oldPath))
        return c;
    c.found = true;
    const StoreReadResult old = ReadStoreFile(oldPath);
    if (!old.ok) {
        c.error = QStringLiteral("The old recurring dates file %1 was not converted: %2.")
                      .arg(oldPath, old.error);
        return c;
    }
    const QStringList lines = ConvertOldLines(old.lines);
    if (options.keepReplaced && QFileInfo::exists(newPath)) {
        const QByteArray converted = StoreBytes(lines);
        QFile existing(newPath);
        // The sizes are compared first, so the file is opened and read only when they match. An
        // identical file needs no backup.
        const bool same = QFileInfo(newPath).isFile() && existing.size() == converted.size() &&
                          existing.open(QIODevice::ReadOnly) && existing.readAll() == converted;
        existing.close();
        if (!same) {
            c.backup = freeBackupName(newPath);
            // The backup is written like every other file: whole and synced, or not at all.
            QByteArray kept;
            // The backup is a copy, so newPath stays in place until WriteStoreFile replaces it. A
            // file above kMaxBackupBytes stops the conversion with newPath untouched.
            if (c.backup.isEmpty() || !ReadFileBounded(newPath, kMaxBackupBytes, &kept) ||
                !WriteFileSafely(c.backup, kept)) {
                c.error = QStringLiteral("The old recurring dates file %1 was not converted: "
                                         "%2 could not be kept as a backup.")
                              .arg(oldPath, newPath);
                c.backup.clear();
                return c;
            }
        }
    }
    QString why;
    if (!WriteStoreFile(newPath, lines, &why)) {
        c.error = QStringLiteral("The old recurring dates file %1 was not converted: %2 cannot be "
                                 "written (%3).")
                      .arg(oldPath, newPath, why);
        return c;
    }
    c.converted = true;
    if (options.removeOld) {
        QFile oldFile(oldPath);
        // A failed removal sets error while converted stays true, so callers must look at both
        // fields.
        if (!oldFile.remove())
            c.error = QStringLiteral("The recurring dates were converted to %1, but the old file "
                                     "%2 cannot be removed (%3).")
                          .arg(newPath, oldPath, oldFile.errorString());
    }
    return c;
}

} // namespace orv

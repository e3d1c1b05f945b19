#pragma once
// The older store QVRECUR.DAT: lines of up to 154 characters, the date as MMDD in columns 1
// to 4 and the text in columns 5 to 154. It becomes a QVRECUR.DAX of fixed-date entries.
#include <QString>
#include <QStringList>

namespace orv {

// Each old line as a store line: its text in 120 columns, then "@" + MMDD in 10 columns
// (131 characters in all).
QStringList ConvertOldLines(const QStringList& oldLines);

struct OldStoreConversion
{
    bool found = false;     // the old file existed
    bool converted = false; // the new file holds the converted lines
    QString backup;         // where a replaced, different new file was kept; empty when none
    QString error;          // what went wrong, for the user; empty on success
};

struct ConversionOptions
{
    // Remove the old file once the new one is written, so the next start does not convert
    // it again.
    bool removeOld = true;
    // Keep a new file that would be replaced and differs from the result, as
    // <new>.bak (or .bak2, .bak3 ...), so that a store edited since is never lost.
    bool keepReplaced = true;
};

// Converts `oldPath` into `newPath` when the old file exists. A damaged or foreign old file
// is left alone with both files untouched.
OldStoreConversion ConvertOldStoreFile(const QString& oldPath, const QString& newPath,
                                       const ConversionOptions& options = {});

} // namespace orv

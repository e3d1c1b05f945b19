#pragma once
// The document being worked on, apart from any window: its file, whether it holds changes to
// save, the recent files, and the commands that start, read, write, revert and recover it,
// with the autosave copy that keeps unsaved work safe from a crash.
//
// The session asks the user nothing: the window asks (file names, "Save changes?") and then
// calls the session. Commands return whether they succeeded; a failure is also announced once
// through failed() with the message to show ("Unable to save NAME.\r\nreason"), and the
// document is then left exactly as it was (a failed write leaves the previous file intact).
// Changes of the name, the modified state and the recent files are announced once per change.
#include "recovery/autosave.h"
#include "recovery/recovery.h"
#include "settings/preferences.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace orv {

class TCalendarPanel32;

class DocumentSession : public QObject
{
    Q_OBJECT
public:
    // `page`: the page the document lives on (it outlives the session). `settingsFile`: where
    // the recent files are kept. `recoveryFolder`: where the autosave copies go.
    DocumentSession(TCalendarPanel32& page, QString settingsFile, QString recoveryFolder,
                    QObject* parent = nullptr);
    ~DocumentSession() override;

    // The document's file; empty for a document never saved (or no document at all).
    const QString& fileName() const { return m_fileName; }
    // The document differs from its file: its history is not where it stood at the last save or
    // open, or the open cell editor holds typing its cell does not have yet. A setter called
    // outside any DocumentChange counts too, but modifiedChanged() cannot announce it: the page
    // gives no notice of such changes (user gestures always go through the history).
    bool isModified() const;
    // Page objects could not be read when the document was opened or recovered; the reason is
    // objectError(). Cleared by a save (which stores the document without them) and by New.
    bool objectsMissing() const { return m_objectsMissing; }
    const QString& objectError() const { return m_objectError; }
    QStringList recentFiles() const { return m_recent.Files(); }
    // Takes a file off the recent files (kept in the settings at the next addition).
    void removeRecentFile(const QString& path);

    // The cell editor's typing that its cell does not hold yet: the cell (0: none) and how to
    // read the note (for the autosave copy). The window reports it whenever it changes.
    void setEditorNote(int cell, std::function<QByteArray()> readNote = {});
    // The editor's text changed: the autosave copy is due again.
    void noteEdited();

    // The document as it is counts as saved: not modified, and no recovery copy.
    void markSaved();
    // The document counts as changed until it is saved, wherever its history goes (a
    // recovered copy, which was never saved where it belongs).
    void markUnsaved();

    // An empty, untitled page (its settings stay as they are), counting as saved.
    void newDocument();
    // Reads the file into a scratch page first: the document is replaced only when the file
    // could be read; otherwise failed() tells why and the document stays as it was. An opened
    // file goes to the top of the recent files; objects that could not be read leave
    // objectsMissing() set.
    bool open(const QString& path);
    // Writes the document to its file (at zoom 1.0, whatever the page's zoom).
    bool save();
    // Writes the document to `path`, which becomes its file and the top recent file.
    bool saveAs(const QString& path);
    // Reads the document's file again, dropping the changes; the document counts as saved.
    // False when it has no file or the file could not be read.
    bool revert();
    // Puts the recovery copy's bytes (RecoveryFolder::readDocument) in place of the document, as
    // a modified document under the name the copy was made for; the copy then moves into this
    // program's recovery slot. False with the reason in *error when the bytes cannot be read
    // (the document then stays); the caller decides what becomes of the copy.
    bool recover(const RecoveryEntry& entry, const QByteArray& bytes, QString* error);

    // The autosave: its clock and interval (tests drive their own clock).
    void useAutosaveClock(std::unique_ptr<AutosaveClock> clock,
                          qint64 intervalMs = AutoSaver::kDefaultIntervalMs);
    AutoSaver& autosave() { return *m_autosave; }
    RecoveryWriter& recoveryWriter() { return *m_recoveryWriter; }

signals:
    void fileNameChanged(const QString& fileName);
    void modifiedChanged(bool modified);
    void recentFilesChanged(const QStringList& files);
    void objectsMissingChanged(bool missing);
    // A command failed; the message names the file and the reason.
    void failed(const QString& message);
    // The recent files could not be kept in the settings file.
    void settingsNotSaved(const QString& error);

private:
    void setFileName(const QString& path);
    void setObjectsMissing(const QString& objectError);
    void updateModified();
    void documentTouched();
    void addRecentFile(const QString& path);
    bool write(const QString& path);
    // Empties the page and reads `bytes` into it at zoom 1.0, keeping the page's zoom; returns
    // why objects are missing (empty: none are). Throws when the bytes cannot be read.
    QString replaceDocument(const QByteArray& bytes);
    std::optional<AutosaveSnapshot> autosaveSnapshot() const;

    TCalendarPanel32& m_page;
    const QString m_settingsFile;
    QString m_fileName;
    bool m_objectsMissing = false;
    QString m_objectError;
    bool m_reportedModified = false;
    int m_quiet = 0; // > 0 while the document is being replaced
    int m_editorCell = 0;
    std::function<QByteArray()> m_readEditorNote;
    TRecentFiles m_recent;
    std::unique_ptr<RecoveryWriter> m_recoveryWriter;
    std::unique_ptr<AutosaveClock> m_autosaveClock;
    std::unique_ptr<AutoSaver> m_autosave;
};

} // namespace orv

#include "shell/documentsession.h"

#include "calendar/calpanel32.h"
#include "core/safefile.h"
#include "surface/history.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <exception>

namespace orv {

namespace {

// The message for a document that cannot be read at all.
QString unableToOpen(const QString& path)
{
    return QStringLiteral("Unable to open ") + path + QStringLiteral(". Possibly ") +
           QStringLiteral("\r") + QStringLiteral("corrupted, possibly not a Calendar file");
}

// Reads the document into `page`; returns why objects are missing (empty: none are). Throws
// when the bytes are no document.
QString readInto(TCalendarPanel32& page, QByteArray bytes, QObject* owner)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return page.ReadDocument(&in, owner);
}

// Whether the bytes are a document, read on a page of their own; false with the reason.
bool readable(const QByteArray& bytes, QString* error)
{
    try {
        TCalendarPanel32 scratch;
        readInto(scratch, bytes, &scratch);
        scratch.DeleteAllObjects();
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

// The page's zoom, to be put back after a document was read at zoom 1.0 (a zoom out of the
// range a user can set goes back to 1.0).
float zoomToKeep(const TCalendarPanel32& page)
{
    const float zoom = page.Zoom();
    return zoom < 0.1f || zoom > 1.1f ? 1.0f : zoom;
}

// Holds back the modified notices while the document is replaced: emptying the page on the
// way is no change of the user's, and the state after is announced once.
class Quiet
{
public:
    explicit Quiet(int& depth) : m_depth(depth) { ++m_depth; }
    ~Quiet() { --m_depth; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int& m_depth;
};

} // namespace

DocumentSession::DocumentSession(TCalendarPanel32& page, QString settingsFile,
                                 QString recoveryFolder, QObject* parent)
    : QObject(parent), m_page(page), m_settingsFile(std::move(settingsFile))
{
    m_recent.Load(m_settingsFile);
    m_recoveryWriter = std::make_unique<RecoveryWriter>(std::move(recoveryFolder),
                                                        QCoreApplication::applicationPid());
    useAutosaveClock(std::make_unique<SteadyAutosaveClock>());
    // Every notice that the document may have changed; the saver itself asks whether it is
    // modified when its interval is up, and writes nothing the copy already holds.
    connect(&m_page.History(), &DocumentHistory::changed, this, &DocumentSession::documentTouched);
    connect(&m_page, &TGBasePanel::documentChanged, this, &DocumentSession::documentTouched);
    m_reportedModified = isModified();
}

DocumentSession::~DocumentSession() = default;

bool DocumentSession::isModified() const
{
    return m_page.Modified() || m_editorCell != 0;
}

void DocumentSession::setFileName(const QString& path)
{
    if (path == m_fileName)
        return;
    m_fileName = path;
    emit fileNameChanged(m_fileName);
}

void DocumentSession::setObjectsMissing(const QString& objectError)
{
    m_objectError = objectError;
    const bool missing = !objectError.isEmpty();
    if (missing == m_objectsMissing)
        return;
    m_objectsMissing = missing;
    emit objectsMissingChanged(missing);
}

void DocumentSession::updateModified()
{
    if (m_quiet != 0)
        return;
    const bool modified = isModified();
    if (modified == m_reportedModified)
        return;
    m_reportedModified = modified;
    emit modifiedChanged(modified);
}

void DocumentSession::documentTouched()
{
    updateModified();
    if (m_autosave)
        m_autosave->changed();
}

void DocumentSession::setEditorNote(int cell, std::function<QByteArray()> readNote)
{
    m_editorCell = cell;
    m_readEditorNote = cell != 0 ? std::move(readNote) : nullptr;
    updateModified();
}

void DocumentSession::noteEdited()
{
    if (m_autosave)
        m_autosave->changed();
}

void DocumentSession::markSaved()
{
    // A document counting as saved needs no recovery copy.
    if (m_autosave)
        m_autosave->discard();
    m_page.MarkSaved();
    updateModified();
}

void DocumentSession::markUnsaved()
{
    if (m_autosave)
        m_autosave->changed();
    m_page.History().setNoCleanState();
    updateModified();
}

// --- the recent files --------------------------------------------------------------------

void DocumentSession::addRecentFile(const QString& path)
{
    const QStringList before = m_recent.Files();
    m_recent.Add(path);
    QString error;
    if (!m_recent.Save(m_settingsFile, &error))
        emit settingsNotSaved(error);
    if (m_recent.Files() != before)
        emit recentFilesChanged(m_recent.Files());
}

void DocumentSession::removeRecentFile(const QString& path)
{
    const QStringList before = m_recent.Files();
    m_recent.Remove(path);
    if (m_recent.Files() != before)
        emit recentFilesChanged(m_recent.Files());
}

// --- the commands ------------------------------------------------------------------------

void DocumentSession::newDocument()
{
    {
        Quiet quiet(m_quiet);
        // The copy of the document this one replaces goes.
        m_autosave->discard();
        setFileName(QString());
        setObjectsMissing(QString());
        m_page.History().clear();
        m_page.ClearAllCells();
        m_page.DeleteAllObjects();
        m_page.SetVisible(true);
        // A new calendar nobody has touched has nothing to save.
        markSaved();
    }
    updateModified();
}

QString DocumentSession::replaceDocument(const QByteArray& bytes)
{
    // The history goes with the document it was made on.
    m_page.History().clear();
    m_page.ClearAllCells();
    m_page.DeleteAllObjects();
    m_page.SetUserTitle(QString());
    m_page.SetZoom(1.0f);
    const QString objectError = readInto(m_page, bytes, m_page.ObjectOwner());
    m_page.HookAllObjects();
    return objectError;
}

bool DocumentSession::open(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        emit failed(QStringLiteral("File ") + path + QStringLiteral(" no longer exists"));
        return false;
    }
    // The file is read once, and into a scratch page first: whatever it holds, the document is
    // only replaced by one that could be read.
    QByteArray bytes;
    QString error;
    if (!ReadFileBounded(path, kMaxRecoveryDocumentBytes, &bytes, &error) ||
        !readable(bytes, &error)) {
        emit failed(unableToOpen(path));
        return false;
    }

    QString name;
    {
        Quiet quiet(m_quiet);
        m_page.PaintSuspended = true;
        const float zoom = zoomToKeep(m_page);
        QString objectError;
        try {
            objectError = replaceDocument(bytes);
            name = path;
        } catch (const std::exception&) {
            // The same bytes were read into the scratch page: this is not expected to happen.
            m_page.DeleteAllObjects();
            m_page.ClearAllCells();
            m_page.ResetToDefaults();
            objectError.clear();
        }
        setFileName(name);
        setObjectsMissing(objectError);
        m_page.SetVisible(!name.isEmpty());
        if (!name.isEmpty())
            addRecentFile(name);
        markSaved();
        if (zoom != 1.0f)
            m_page.SetZoom(zoom);
        m_page.PaintSuspended = false;
        m_page.Invalidate();
    }
    updateModified();
    if (name.isEmpty())
        emit failed(unableToOpen(path));
    return !name.isEmpty();
}

bool DocumentSession::write(const QString& path)
{
    // Saving only reads the page: it is written as it lies at zoom 1.0 at any zoom. The file is
    // written to a temporary file first, so a failure leaves the previous one as it was, and
    // the document stays modified under its old name.
    try {
        m_page.SaveDocument(path);
    } catch (const std::exception& e) {
        emit failed(
            QStringLiteral("Unable to save %1.\r\n%2").arg(path, QString::fromUtf8(e.what())));
        return false;
    }
    setFileName(path);
    setObjectsMissing(QString());
    markSaved();
    return true;
}

bool DocumentSession::save()
{
    if (m_fileName.isEmpty()) {
        emit failed(QStringLiteral("Unable to save: the calendar has no file name yet."));
        return false;
    }
    return write(m_fileName);
}

bool DocumentSession::saveAs(const QString& path)
{
    if (!write(path))
        return false;
    addRecentFile(path);
    return true;
}

bool DocumentSession::revert()
{
    // Taken by value: opening the file names the document again.
    const QString path = m_fileName;
    const bool reverted = !path.isEmpty() && open(path);
    markSaved();
    return reverted;
}

bool DocumentSession::recover(const RecoveryEntry& entry, const QByteArray& bytes, QString* error)
{
    // Read on a scratch page first: a copy that cannot be read leaves the page as it is.
    if (!readable(bytes, error))
        return false;
    {
        Quiet quiet(m_quiet);
        m_page.PaintSuspended = true;
        const float zoom = zoomToKeep(m_page);
        const QString objectError = replaceDocument(bytes);
        if (zoom != 1.0f)
            m_page.SetZoom(zoom);
        m_page.PaintSuspended = false;
        m_page.Invalidate();
        // The recovered page is a modified document under its own name: Save writes it back
        // where it belongs. A copy whose object list is damaged shows what could be read.
        setFileName(entry.info.documentPath);
        setObjectsMissing(objectError);
        m_page.SetVisible(true);
        markUnsaved();
    }
    updateModified();
    // The copy moves into this program's slot; the old one goes once that is written.
    m_autosave->saveNow();
    RecoveryWriter* writer = m_recoveryWriter.get();
    writer->post([writer, entry](RecoverySlot&) {
        if (writer->lastError().isEmpty())
            RecoveryFolder::remove(entry);
    });
    return true;
}

// --- autosave ------------------------------------------------------------------------------

void DocumentSession::useAutosaveClock(std::unique_ptr<AutosaveClock> clock, qint64 intervalMs)
{
    m_autosave.reset();
    m_autosaveClock = std::move(clock);
    m_autosave = std::make_unique<AutoSaver>(*m_recoveryWriter, *m_autosaveClock, intervalMs);
    m_autosave->IsModified = [this] { return isModified(); };
    m_autosave->TakeSnapshot = [this] { return autosaveSnapshot(); };
}

std::optional<AutosaveSnapshot> DocumentSession::autosaveSnapshot() const
{
    // No page shown: nothing a user could have worked on.
    if (!m_page.Visible())
        return std::nullopt;
    AutosaveSnapshot snapshot;
    // The note being typed is part of the copy, though it reaches its cell only when the
    // editor closes.
    const bool typed = m_editorCell != 0 && m_readEditorNote;
    snapshot.document =
        m_page.DocumentCopy(typed ? m_editorCell : 0, typed ? m_readEditorNote() : QByteArray());
    snapshot.info.documentPath =
        m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absoluteFilePath();
    snapshot.info.savedAt = QDateTime::currentDateTimeUtc();
    snapshot.info.pid = QCoreApplication::applicationPid();
    return snapshot;
}

} // namespace orv

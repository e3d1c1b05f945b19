// Autosave and recovery: the copy of the modified document in the recovery folder, and the
// start-up offer of the copies a program that ended without removing them left behind.
#include "shell/mainwindow.h"

#include "platform/ui/richedit.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "surface/history.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace orv {

void TCalendarMain::installAutosave()
{
    m_recoveryWriter =
        std::make_unique<RecoveryWriter>(RecoveryFolderName(), QCoreApplication::applicationPid());
    UseAutosaveClock(std::make_unique<SteadyAutosaveClock>());
    // Every notice that the document may have changed; the saver itself asks whether it is
    // modified when its interval is up, and writes nothing the copy already holds.
    connect(&m_page->History(), &DocumentHistory::changed, this, [this] { documentTouched(); });
    connect(m_page, &TGBasePanel::documentChanged, this, [this] { documentTouched(); });
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        if (EditorArmed)
            documentTouched();
    });
    AskRecovery = [this](const RecoveryEntry& entry) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Recover"), recoveryQuestion(entry),
                        QMessageBox::NoButton, this);
        QPushButton* recover = box.addButton(QStringLiteral("Recover"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
        box.setDefaultButton(recover);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == recover)
            return RecoveryChoice::Recover;
        return box.clickedButton() == discard ? RecoveryChoice::Discard : RecoveryChoice::Later;
    };
}

void TCalendarMain::UseAutosaveClock(std::unique_ptr<AutosaveClock> clock, qint64 intervalMs)
{
    m_autosave.reset();
    m_autosaveClock = std::move(clock);
    m_autosave = std::make_unique<AutoSaver>(*m_recoveryWriter, *m_autosaveClock, intervalMs);
    m_autosave->IsModified = [this] { return Modified(); };
    m_autosave->TakeSnapshot = [this] { return autosaveSnapshot(); };
}

void TCalendarMain::documentTouched()
{
    if (m_autosave)
        m_autosave->changed();
}

std::optional<AutosaveSnapshot> TCalendarMain::autosaveSnapshot() const
{
    // No page shown: nothing a user could have worked on.
    if (!m_page->Visible())
        return std::nullopt;
    AutosaveSnapshot snapshot;
    // The note being typed is part of the copy, though it reaches its cell only when the
    // editor closes.
    const bool typed = CellEditing && m_editedCell != 0 && m_cellTyped;
    snapshot.document = m_page->DocumentCopy(
        typed ? m_editedCell : 0, typed && !m_editor->IsEmpty() ? m_editor->Rtf() : QByteArray());
    snapshot.info.documentPath =
        FileName.isEmpty() ? QString() : QFileInfo(FileName).absoluteFilePath();
    snapshot.info.savedAt = QDateTime::currentDateTimeUtc();
    snapshot.info.pid = QCoreApplication::applicationPid();
    return snapshot;
}

QString TCalendarMain::recoveryQuestion(const RecoveryEntry& entry) const
{
    const QString what = entry.info.documentPath.isEmpty()
                             ? QStringLiteral("a calendar that was never saved")
                             : QFileInfo(entry.info.documentPath).fileName();
    const QString when = QLocale().toString(entry.info.savedAt.toLocalTime(), QLocale::ShortFormat);
    return QStringLiteral("Orvanel ended without saving the changes to %1.\r\n"
                          "A copy from %2 was kept. Recover it?")
        .arg(what, when);
}

bool TCalendarMain::loadRecoveredCopy(const QByteArray& bytes, QString* error, QString* objectError)
{
    auto read = [&bytes](TCalendarPanel32& page, QObject* owner) {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return page.ReadDocument(&buffer, owner);
    };
    // Read on a scratch page first: a copy that cannot be read leaves the page as it is.
    try {
        TCalendarPanel32 scratch;
        read(scratch, &scratch);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    BusyCursorScope busy;
    m_page->PaintSuspended = true;
    const float zoom = m_page->Zoom();
    DoSaveRichtext();
    m_page->History().clear();
    m_page->ClearAllCells();
    m_page->DeleteAllObjects();
    m_page->SetUserTitle(QString());
    m_page->SetZoom(1.0f);
    *objectError = read(*m_page, this);
    m_page->HookAllObjects();
    if (zoom >= 0.1f && zoom <= 1.1f && zoom != 1.0f)
        m_page->SetZoom(zoom);
    m_page->PaintSuspended = false;
    m_page->Invalidate();
    return true;
}

void TCalendarMain::OfferRecovery()
{
    const RecoveryFolder folder(RecoveryFolderName());
    QStringList damaged;
    auto setAside = [&](const RecoveryEntry& entry, const QString& reason) {
        QString error;
        const QString where = folder.setAside(entry, &error);
        damaged << QStringLiteral("%1: %2\r\n%3")
                       .arg(QFileInfo(entry.documentFile).fileName(), reason,
                            where.isEmpty() ? error
                                            : QStringLiteral("It is kept in %1.").arg(where));
    };
    for (const RecoveryEntry& entry : folder.scan()) {
        if (!entry.readable()) {
            setAside(entry, entry.error);
            continue;
        }
        switch (AskRecovery(entry)) {
        case RecoveryChoice::Later:
            continue;
        case RecoveryChoice::Discard:
            RecoveryFolder::remove(entry);
            continue;
        case RecoveryChoice::Recover:
            break;
        }
        QByteArray bytes;
        QString error;
        QString objectError;
        if (!RecoveryFolder::readDocument(entry, &bytes, &error) || !CheckSaveNeeded() ||
            !loadRecoveredCopy(bytes, &error, &objectError)) {
            if (!error.isEmpty())
                setAside(entry, error);
            continue;
        }
        // The recovered page is a modified document under its own name: Save writes it back
        // where it belongs.
        FileName = entry.info.documentPath;
        ShowPage(true);
        MarkUnsaved();
        // A copy whose object list is damaged shows what could be read, and says so.
        m_objectsMissing = !objectError.isEmpty();
        SetButtons();
        SetCaption();
        if (m_objectsMissing)
            AskWarning(QStringLiteral("Some page objects of the recovered copy could not be read "
                                      "(%1).\r\nThe calendar is shown without them; saving it "
                                      "stores it without them.")
                           .arg(objectError));
        // The copy moves into this program's slot; the old one goes once that is written.
        m_autosave->saveNow();
        m_recoveryWriter->post([this, entry](RecoverySlot&) {
            if (m_recoveryWriter->lastError().isEmpty())
                RecoveryFolder::remove(entry);
        });
        // One document at a time: the older copies stay for the next start.
        break;
    }
    if (!damaged.isEmpty())
        AskInfo(QStringLiteral("A recovery copy could not be read:\r\n") +
                damaged.join(QStringLiteral("\r\n")));
}

} // namespace orv

// Autosave and recovery in the window: the cell editor's typing reported to the session (which
// keeps the copy of the modified document in the recovery folder), and the start-up offer of
// the copies a program that ended without removing them left behind.
#include "shell/mainwindow.h"

#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "widgets/messages.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace orv {

void TCalendarMain::installAutosave()
{
    // Typing in the open cell editor is a change the page does not hear of until the note is
    // stored; the session hears of it here.
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        if (EditorArmed)
            m_session->noteEdited();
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
        if (!RecoveryFolder::readDocument(entry, &bytes, &error) || !CheckSaveNeeded()) {
            if (!error.isEmpty())
                setAside(entry, error);
            continue;
        }
        bool recovered = false;
        {
            BusyCursorScope busy;
            recovered = m_session->recover(entry, bytes, &error);
        }
        if (!recovered) {
            if (!error.isEmpty())
                setAside(entry, error);
            continue;
        }
        // The recovered page is a modified document under its own name; a copy whose object
        // list is damaged shows what could be read, and says so.
        documentRead(true, QStringLiteral("the recovered copy"));
        // One document at a time: the older copies stay for the next start.
        break;
    }
    if (!damaged.isEmpty())
        AskInfo(QStringLiteral("A recovery copy could not be read:\r\n") +
                damaged.join(QStringLiteral("\r\n")));
}

} // namespace orv

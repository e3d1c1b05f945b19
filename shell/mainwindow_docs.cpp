// The document commands: New, Open, the recent files, Save, Save As, Save As Bitmap,
// Cancel Changes, Properties, and the question before unsaved changes are dropped.
#include "shell/mainwindow.h"
#include "shell/welcome.h"

#include "calendar/pagechange.h"
#include "calendar/ui/calprop.h"
#include "core/safefile.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/bitmapexport.h"
#include "shell/zoom.h"
#include "surface/history.h"
#include "surface/ui/surfacewidget.h"
#include "widgets/messages.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>

namespace orv {

// Binds the callable members that the commands below use for messages, questions, file names,
// links and the Properties dialog. Each dialog is parented on this window; the commands call these
// members instead of building the dialogs themselves.
void TCalendarMain::installDocumentServices()
{
    AskInfo = [this](const QString& text) { orv::ShowInfo(text, this); };
    AskWarning = [this](const QString& text) { orv::ShowWarning(text, this); };
    AskQuestion = [this](const QString& text, const QString& caption) {
        return orv::AskYesNo(text, caption, this);
    };
    AskYesNoCancel = [this](const QString& text, const QString& caption) {
        return orv::AskYesNoCancel(text, caption, this);
    };
    // An empty save suffix makes askFileNames show an open dialog that takes one existing file.
    AskOpenFileName = [this] {
        return askFileName(QStringLiteral("Open Calendar File"),
                           QStringLiteral("Calendar File (*.QVF *.qvf)"), QString(), QString());
    };
    // The non-empty suffix makes this a save dialog: a name typed without an extension gets
    // ".QVF", and the proposed name is preselected.
    AskSaveFileName = [this](const QString& proposed) {
        return askFileName(QStringLiteral("Save Calendar File"),
                           QStringLiteral("Calendar File (*.QVF *.qvf)"), QStringLiteral("QVF"),
                           proposed);
    };
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // BMP is the default suffix; choosing the PNG filter switches it to "png" through the filter
    // handler in askFileNames.
    AskBitmapFileName = [this](const QString& proposed) {
        return askFileName(QStringLiteral("Save Calendar As Bitmap"),
                           QStringLiteral("Bitmap File (*.BMP *.bmp);;PNG Image (*.png *.PNG)"),
                           QStringLiteral("BMP"), proposed);
    };
    // Several existing files may be chosen at once; an empty list means the dialog was cancelled.
    AskEventFileNames = [this] {
        return askFileNames(
            QStringLiteral("Import Events"),
            QStringLiteral("iCalendar Files (*.ics *.ICS *.ical *.ifb);;All Files (*)"), QString(),
            QString(), true);
    };
    AskICalendarFileName = [this](const QString& proposed) {
        return askFileName(QStringLiteral("Export Month as iCalendar"),
                           QStringLiteral("iCalendar File (*.ics)"), QStringLiteral("ics"),
                           proposed);
    };
    // Only an Accepted result counts; closing the dialog any other way is a cancel.
    RunPropertiesDialog = [](TCalendarProperties& dialog) {
        CenterForm(&dialog);
        return dialog.exec() == QDialog::Accepted;
    };
}

// Returns the first chosen file, or an empty string when the dialog was cancelled, because
// value(0) on an empty list gives a default QString.
QString TCalendarMain::askFileName(const QString& title, const QString& filter,
                                   const QString& saveSuffix, const QString& proposed)
{
    return askFileNames(title, filter, saveSuffix, proposed, false).value(0);
}

QStringList TCalendarMain::askFileNames(const QString& title, const QString& filter,
                                        const QString& saveSuffix, const QString& proposed,
                                        bool several)
{
    // The dialogs open where the user last chose a file (kept between runs).
    TPreferences prefs = LoadPreferences(PrefsFileName());
    // The stored folder is used only while it still exists as a directory; otherwise the dialog
    // starts in the first document folder.
    QString folder = prefs.LastFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = FirstDocumentFolder();
    QFileDialog dialog(this, title, folder, filter);
    // The presence of a save suffix is what separates save dialogs from open dialogs.
    if (saveSuffix.isEmpty()) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(saveSuffix);
        dialog.selectFile(proposed);
        // A name typed without an extension takes the one of the chosen file type.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
            // Example: for "PNG Image (*.png *.PNG)", star is the position of "*.png", end is the
            // space after it, and mid yields "png". For a pattern that runs to the end of the
            // text, end is -1 and mid takes the rest.
            const qsizetype star = f.indexOf(QLatin1String("*."));
            if (star < 0)
                return;
            const qsizetype end = f.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
            dialog.setDefaultSuffix(f.mid(star + 2, end < 0 ? -1 : end - star - 2));
        });
    }
    // A cancelled dialog returns an empty list, and the remembered folder is left unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // The preferences are read again after the modal dialog, so only LastFolder changes on top of
    // what the file holds at this moment.
    prefs = LoadPreferences(PrefsFileName());
    prefs.LastFolder = QFileInfo(chosen.first()).absolutePath();
    savePreferences(prefs);
    return chosen;
}

// --- the session's notices ------------------------------------------------------------------

void TCalendarMain::hookSession()
{
    // Session notices keep the buttons, caption and recent-files menu in step with the document.
    DocumentSession* session = m_session.get();
    connect(session, &DocumentSession::fileNameChanged, this, [this] { SetButtons(); });
    connect(session, &DocumentSession::modifiedChanged, this, [this] { SetButtons(); });
    connect(session, &DocumentSession::objectsMissingChanged, this, [this] { SetCaption(); });
    connect(session, &DocumentSession::recentFilesChanged, this, [this] { rebuildRecentMenu(); });
    // A command that failed: the user is told, with the normal cursor back.
    connect(session, &DocumentSession::failed, this, [this](const QString& message) {
        NormalCursor();
        AskWarning(message);
    });
    connect(session, &DocumentSession::settingsNotSaved, this,
            [this](const QString& error) { reportSettingsSave(false, error); });
    // Builds the menu from the list the session already holds at hook time.
    rebuildRecentMenu();
}

// --- the recent files ------------------------------------------------------------------------

void TCalendarMain::rebuildRecentMenu()
{
    // Actions added on an earlier rebuild (the separator plus one per file) are removed and
    // released before the list is added again.
    QMenu* file = m_fileMenu;
    for (QAction* a : std::as_const(m_recentActions)) {
        file->removeAction(a);
        a->deleteLater();
    }
    m_recentActions.clear();
    const QStringList files = m_session->recentFiles();
    // The welcome panel may not exist yet; when it does, it gets the same list as the menu.
    if (m_welcome)
        m_welcome->SetRecentFiles(files);
    // With no recent files, neither a separator nor any entry is added.
    if (files.isEmpty())
        return;
    m_recentActions << file->addSeparator();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // Entries are numbered from 1, and the digit after "&" is the menu mnemonic, e.g. "&3 "
        // followed by the third path.
        QAction* a = file->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(a, &QAction::triggered, this, [this, path] { MRUItemClick(path); });
        m_recentActions << a;
    }
}

// Any save failure is passed to reportSettingsSave, which decides whether the user hears of it.
void TCalendarMain::savePreferences(const TPreferences& prefs)
{
    QString error;
    reportSettingsSave(SavePreferences(prefs, PrefsFileName(), &error), error);
}

// A failure is shown only when its error text differs from the last one shown, so a repeating
// error appears once. A successful save does not clear the remembered error.
void TCalendarMain::reportSettingsSave(bool saved, const QString& error)
{
    if (saved || error == m_settingsError)
        return;
    m_settingsError = error;
    AskInfo(QStringLiteral("Unable to save the settings.\r\n%1").arg(error));
}

void TCalendarMain::MRUItemClick(const QString& path)
{
    // The choice leaves the list only once the current document may be replaced; a
    // successful open puts it back on top.
    if (!CheckSaveNeeded())
        return;
    m_session->removeRecentFile(path);
    OpenCalendarFile(path);
}

// --- saving and opening ------------------------------------------------------------------------

bool TCalendarMain::CheckSaveNeeded()
{
    // The open cell's typing is stored first, so it counts toward the modified state checked next.
    DoSaveRichtext();
    if (!m_session->isModified())
        return true;
    // No drops the changes and Cancel stops the calling command; only Yes goes on to save.
    switch (AskYesNoCancel(QStringLiteral("Save changes?"), QStringLiteral("Save"))) {
    case TAnswer::No:
        return true;
    case TAnswer::Cancel:
        return false;
    case TAnswer::Yes:
        break;
    }
    // A Save As dialog cancelled, or a save that failed, keeps the changes and stops the
    // command: nothing is dropped that the user wanted kept.
    return saveDocument();
}

// An untitled document is saved through Save As, which asks for a name.
bool TCalendarMain::saveDocument()
{
    if (FileName().isEmpty())
        return SaveAsCommand();
    // The busy cursor lasts only for the save block and is gone before the buttons are updated.
    bool saved = false;
    {
        BusyCursorScope busy;
        DoSaveRichtext();
        saved = m_session->save();
    }
    SetButtons();
    return saved;
}

// Used after open, revert and recovery. The page and buttons are refreshed even when reading
// failed.
void TCalendarMain::documentRead(bool read, const QString& source)
{
    ShowPage(m_page->Visible());
    SetButtons();
    // The document opens without the objects that could not be read; the user learns it now,
    // before a save could store it without them unnoticed.
    if (read && m_session->objectsMissing())
        AskWarning(QStringLiteral("Some page objects of %1 could not be read (%2).\r\n"
                                  "The calendar is shown without them; saving it stores it "
                                  "without them.")
                       .arg(source, m_session->objectError()));
}

void TCalendarMain::OpenCalendarFile(QString path)
{
    // The open cell's typing is stored into the current page before the session replaces the
    // document.
    DoSaveRichtext();
    bool opened = false;
    {
        BusyCursorScope busy;
        opened = m_session->open(path);
    }
    documentRead(opened, path);
}

// --- commands --------------------------------------------------------------------------------

void TCalendarMain::NewCalendar()
{
    if (!CheckSaveNeeded())
        return;
    {
        BusyCursorScope busy;
        DoSaveRichtext();
    }
    // The flag makes PropertiesCommand set the dialog up for a new calendar; PropertiesCommand
    // clears it again.
    NewCalendarMode = true;
    PropertiesCommand();
    // A cancelled Properties dialog leaves the current document as it was.
    if (!PropertiesAccepted)
        return;
    // A new calendar nobody has touched has nothing to save: opening another one or quitting
    // asks nothing. Save stays at hand (as Save As) for an untitled document.
    m_session->newDocument();
    ShowPage(true);
    SetButtons();
}

void TCalendarMain::OpenCommand()
{
    DoSaveRichtext();
    // CheckSaveNeeded may also save or stop; Open goes on only when the current document may be
    // replaced.
    if (!CheckSaveNeeded())
        return;
    const QString path = AskOpenFileName();
    if (path.isEmpty())
        return;
    // The extension is compared in upper case, so "x.qvf" and "x.QVF" open, while any other
    // extension only gets the message.
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("QVF"))
        AskInfo(QStringLiteral("Must be a Calendar file (*.QVF)"));
    else
        OpenCalendarFile(path);
}

void TCalendarMain::SaveCommand()
{
    saveDocument();
}

// Returns the first three letters of the displayed month's name followed by its year and the
// extension for an untitled document. For a saved "Work.qvf", ".QVF" keeps "Work.qvf" as it is,
// and ".BMP" gives "Work.BMP".
QString TCalendarMain::proposedName(const QString& extension) const
{
    if (FileName().isEmpty())
        return m_page->MonthName(m_page->MainCalMonth()).left(3) +
               QString::number(m_page->MainCalYear()) + extension;
    const QFileInfo fi(FileName());
    return extension == QLatin1String(".QVF") ? fi.fileName() : fi.completeBaseName() + extension;
}

bool TCalendarMain::SaveAsCommand()
{
    // A cancelled dialog returns an empty path, so nothing is written and the result is false.
    const QString path = AskSaveFileName(proposedName(QStringLiteral(".QVF")));
    bool saved = false;
    if (!path.isEmpty()) {
        BusyCursorScope busy;
        DoSaveRichtext();
        saved = m_session->saveAs(path);
    }
    SetButtons();
    return saved;
}

void TCalendarMain::SaveAsBitmapCommand()
{
    DoSaveRichtext();
    const QString path = AskBitmapFileName(proposedName(QStringLiteral(".BMP")));
    if (path.isEmpty())
        return;
    // The page at 100 %, as a PNG picture or a device-independent 24-bit Windows bitmap,
    // written through a temporary file.
    const bool png =
        QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    // RGB888 drops any alpha, which gives the 24-bit pixels written for both formats.
    const QImage image = PageAtFullSize(*m_page).convertToFormat(QImage::Format_RGB888);
    QString error;
    // Only a "png" suffix in any case selects PNG; every other name is written as BMP.
    if (!WriteImageFile(path, image, png ? "PNG" : "BMP", &error))
        AskWarning(QStringLiteral("Unable to save %1.\r\n%2").arg(path, error));
}

void TCalendarMain::CancelChangesCommand()
{
    // Answering no leaves everything as it is.
    if (!AskQuestion(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL")))
        return;
    // An untitled document has no file to read back, so it is only marked saved and the page keeps
    // what it shows.
    if (FileName().isEmpty()) {
        m_session->markSaved();
        return;
    }
    // The path is taken before reverting, so the message in documentRead names the file that was
    // read.
    const QString path = FileName();
    DoSaveRichtext();
    bool reverted = false;
    {
        BusyCursorScope busy;
        reverted = m_session->revert();
    }
    documentRead(reverted, path);
}

void TCalendarMain::PropertiesCommand()
{
    // The month and year are taken before the dialog, so a change made in the dialog can be
    // detected afterwards.
    const int month = m_page->MainCalMonth();
    const int year = m_page->MainCalYear();
    DoSaveRichtext();
    TCalendarProperties dialog(this);
    dialog.ExampleCalendar()->SetZoom(PercentToZoom(PreviewZoomPercent));
    // A new calendar gets a dialog with no page text; an existing visible page passes its layout,
    // text state, month and year so the dialog can judge what a change would drop.
    if (NewCalendarMode) {
        dialog.ForNewCalendar = true;
        dialog.PageHasText = false;
    } else if (m_page->Visible()) {
        dialog.PageLayoutKind = m_page->LayoutKind();
        dialog.PageHasText = m_page->HasAnyCellText();
        dialog.PageMonth = month;
        dialog.PageYear = year;
    }
    dialog.ExampleCalendar()->AssignStyleFrom(*m_page);
    const bool accepted = RunPropertiesDialog(dialog);
    // The result is reset on every run, so NewCalendar sees only this dialog's answer.
    PropertiesAccepted = false;
    // The preview zoom is kept whether the dialog was accepted or cancelled.
    PreviewZoomPercent = ZoomToPercent(dialog.ExampleCalendar()->Zoom());
    if (accepted) {
        PropertiesAccepted = true;
        // One step: the settings, and the notes and objects a new layout or month drops.
        PageChange change(*m_page, QStringLiteral("Properties"));
        change.settings();
        change.allCells();
        // The layout kind is read before the new style is assigned, so a layout change can be
        // detected.
        const int kind = m_page->LayoutKind();
        m_page->AssignStyleFrom(*dialog.ExampleCalendar());
        // A new layout drops every note and every page object, with the objects removed from last
        // to first.
        if (kind != m_page->LayoutKind()) {
            m_page->ClearAllCells();
            const auto objects = m_page->Objects();
            for (auto it = objects.crbegin(); it != objects.crend(); ++it)
                change.remove(*it);
        } else if ((month != m_page->MainCalMonth() || year != m_page->MainCalYear()) &&
                   m_page->HasDayCells()) {
            m_page->ClearAllCells();
        }
    }
    NewCalendarMode = false;
    m_page->Invalidate();
    SetButtons();
    // The preview zoom is written to the preferences after every run of the dialog.
    TPreferences prefs = LoadPreferences(PrefsFileName());
    prefs.PreviewZoomPercent = PreviewZoomPercent;
    savePreferences(prefs);
}

} // namespace orv

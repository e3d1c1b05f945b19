// The document commands: New, Open, the recent files, Save, Save As, Save As Bitmap,
// Cancel Changes, Properties, and the question before unsaved changes are dropped.
#include "shell/mainwindow.h"
#include "shell/welcome.h"

#include "calendar/pagechange.h"
#include "platform/safefile.h"
#include "platform/ui/richedit.h"
#include "shell/calprop.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "shell/preferences.h"
#include "shell/zoom.h"
#include "surface/history.h"
#include "surface/stream.h"
#include "surface/ui/surfacewidget.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <exception>

namespace orv {

void TCalendarMain::installDocumentServices()
{
    AskInfo = [this](const QString& text) { orv::ShowInfo(text, this); };
    AskQuestion = [this](const QString& text, const QString& caption) {
        return orv::AskYesNo(text, caption, this);
    };
    AskOpenFileName = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open Calendar File"),
                                            ProgramDir(),
                                            QStringLiteral("Calendar File (*.QVF *.qvf)"));
    };
    AskSaveFileName = [this](const QString& proposed) {
        QFileDialog dialog(this, QStringLiteral("Save Calendar File"), ProgramDir(),
                           QStringLiteral("Calendar File (*.QVF *.qvf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("QVF"));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    AskBitmapFileName = [this](const QString& proposed) {
        QFileDialog dialog(this, QStringLiteral("Save Calendar As Bitmap"), ProgramDir(),
                           QStringLiteral("Bitmap File (*.BMP *.bmp)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("BMP"));
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    RunPropertiesDialog = [](TCalendarProperties& dialog) {
        CenterForm(&dialog);
        return dialog.exec() == QDialog::Accepted;
    };
}

void TCalendarMain::loadRecentFiles()
{
    m_recent.Load(PrefsFileName());
    rebuildRecentMenu();
}

// --- the recent files ------------------------------------------------------------------------

void TCalendarMain::rebuildRecentMenu()
{
    QMenu* file = m_fileMenu;
    for (QAction* a : std::as_const(m_recentActions)) {
        file->removeAction(a);
        a->deleteLater();
    }
    m_recentActions.clear();
    const QStringList files = m_recent.Files();
    if (m_welcome)
        m_welcome->SetRecentFiles(files);
    if (files.isEmpty())
        return;
    m_recentActions << file->addSeparator();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QAction* a = file->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(a, &QAction::triggered, this, [this, path] {
            m_recent.Remove(path);
            rebuildRecentMenu();
            MRUItemClick(path);
        });
        m_recentActions << a;
    }
}

void TCalendarMain::addRecentFile(const QString& path)
{
    m_recent.Add(path);
    QString error;
    reportSettingsSave(m_recent.Save(PrefsFileName(), &error), error);
    rebuildRecentMenu();
}

void TCalendarMain::savePreferences(const TPreferences& prefs)
{
    QString error;
    reportSettingsSave(SavePreferences(prefs, PrefsFileName(), &error), error);
}

void TCalendarMain::reportSettingsSave(bool saved, const QString& error)
{
    if (saved || error == m_settingsError)
        return;
    m_settingsError = error;
    AskInfo(QStringLiteral("Unable to save the settings.\r\n%1").arg(error));
}

QStringList TCalendarMain::RecentFiles() const
{
    return m_recent.Files();
}

void TCalendarMain::MRUItemClick(const QString& path)
{
    OpenCalendarFile(path);
}

// --- saving and opening ------------------------------------------------------------------------

bool TCalendarMain::CheckSaveNeeded()
{
    DoSaveRichtext();
    if (Modified() && AskQuestion(QStringLiteral("Save changes?"), QStringLiteral("Save"))) {
        if (FileName.isEmpty())
            SaveAsCommand();
        else
            SaveCalendarFile(FileName);
        // The question has no Cancel: what asked continues, and the changes count as handled.
        SetModified(false);
    }
    return true;
}

bool TCalendarMain::SaveCalendarFile(const QString& path)
{
    m_page->PaintSuspended = true;
    float remembered = 0;
    if (m_page->Zoom() != 1.0f) {
        remembered = m_page->Zoom() == 0 ? 1.0f : m_page->Zoom();
        m_page->SetZoom(1.0f);
    }
    bool saved = false;
    QString error;
    {
        BusyCursorScope busy;
        DoSaveRichtext();
        try {
            m_page->SaveDocument(path);
            FileName = path;
            SetModified(false);
            saved = true;
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (remembered >= 0.2f && remembered <= 1.0f)
        m_page->SetZoom(remembered);
    m_page->PaintSuspended = false;
    m_page->Invalidate();
    QApplication::processEvents();
    SetButtons();
    SetCaption();
    // A save that fails is reported: the previous file is left as it was (documents are written
    // to a temporary file first), and the document stays modified under its old name.
    if (!saved)
        AskInfo(QStringLiteral("Unable to save %1.\r\n%2").arg(path, error));
    return saved;
}

void TCalendarMain::OpenCalendarFile(const QString& path)
{
    m_page->PaintSuspended = true;
    float remembered = m_page->Zoom();
    if (remembered < 0.1f || remembered > 1.1f)
        remembered = 1.0f;
    FileName.clear();
    DoSaveRichtext();
    if (!QFileInfo::exists(path)) {
        AskInfo(QStringLiteral("File ") + path + QStringLiteral(" no longer exists"));
    } else {
        BusyCursor();
        try {
            // The history goes with the document it was made on.
            m_page->History().clear();
            m_page->ClearAllCells();
            m_page->DeleteAllObjects();
            m_page->SetUserTitle(QString());
            m_page->SetZoom(1.0f);
            m_page->LoadDocument(path, this);
            m_page->HookAllObjects();
            NormalCursor();
            FileName = path;
            addRecentFile(path);
        } catch (const std::exception&) {
            FileName.clear();
            m_page->DeleteAllObjects();
            m_page->ClearAllCells();
            m_page->ResetToDefaults();
            NormalCursor();
            AskInfo(QStringLiteral("Unable to open ") + path + QStringLiteral(". Possibly ") +
                    QStringLiteral("\r") +
                    QStringLiteral("corrupted, possibly not a Calendar file"));
        }
    }
    QApplication::processEvents();
    SetButtons();
    ShowPage(!FileName.isEmpty());
    m_page->Invalidate();
    SetModified(false);
    SetButtons();
    NormalCursor();
    if (remembered != 1.0f)
        m_page->SetZoom(remembered);
    SetCaption();
    m_page->PaintSuspended = false;
    m_page->Invalidate();
}

// --- commands --------------------------------------------------------------------------------

void TCalendarMain::NewCalendar()
{
    CheckSaveNeeded();
    {
        BusyCursorScope busy;
        DoSaveRichtext();
    }
    NewCalendarMode = true;
    PropertiesCommand();
    if (!PropertiesAccepted)
        return;
    FileName.clear();
    m_page->History().clear();
    m_page->ClearAllCells();
    m_page->DeleteAllObjects();
    // A new calendar is a change until it is saved, whatever is undone.
    SetModified(true);
    ShowPage(true);
    SetButtons();
    SetCaption();
}

void TCalendarMain::OpenCommand()
{
    DoSaveRichtext();
    CheckSaveNeeded();
    const QString path = AskOpenFileName();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().toUpper() != QLatin1String("QVF"))
        AskInfo(QStringLiteral("Must be a Calendar file (*.QVF)"));
    else
        OpenCalendarFile(path);
}

void TCalendarMain::SaveCommand()
{
    if (!FileName.isEmpty())
        SaveCalendarFile(FileName);
}

QString TCalendarMain::proposedName(const QString& extension) const
{
    if (FileName.isEmpty())
        return m_page->MonthName(m_page->MainCalMonth()).left(3) +
               QString::number(m_page->MainCalYear()) + extension;
    const QFileInfo fi(FileName);
    return extension == QLatin1String(".QVF") ? fi.fileName() : fi.completeBaseName() + extension;
}

void TCalendarMain::SaveAsCommand()
{
    const QString path = AskSaveFileName(proposedName(QStringLiteral(".QVF")));
    if (!path.isEmpty() && SaveCalendarFile(path)) {
        SetModified(false);
        addRecentFile(path);
    }
    SetButtons();
}

void TCalendarMain::SaveAsBitmapCommand()
{
    DoSaveRichtext();
    const QString path = AskBitmapFileName(proposedName(QStringLiteral(".BMP")));
    if (path.isEmpty())
        return;
    // A device-independent 24-bit Windows bitmap, written through a temporary file.
    const QImage image = m_page->RenderToBitmap().convertToFormat(QImage::Format_RGB888);
    QString error;
    if (!WriteImageFile(path, image, "BMP", &error))
        AskInfo(QStringLiteral("Unable to save %1.\r\n%2").arg(path, error));
}

void TCalendarMain::CancelChangesCommand()
{
    if (!AskQuestion(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL")))
        return;
    if (!FileName.isEmpty())
        OpenCalendarFile(FileName);
    QApplication::processEvents();
    SetModified(false);
}

void TCalendarMain::PropertiesCommand()
{
    const int month = m_page->MainCalMonth();
    const int year = m_page->MainCalYear();
    DoSaveRichtext();
    TCalendarProperties dialog(this);
    dialog.ExampleCalendar()->SetZoom(PercentToZoom(PreviewZoomPercent));
    if (NewCalendarMode) {
        dialog.ForNewCalendar = true;
        dialog.PageHasText = false;
    } else if (m_page->Visible()) {
        dialog.PageLayoutKind = m_page->LayoutKind();
        dialog.PageHasText = m_page->HasAnyCellText();
    }
    dialog.ExampleCalendar()->AssignStyleFrom(*m_page);
    const bool accepted = RunPropertiesDialog(dialog);
    PropertiesAccepted = false;
    PreviewZoomPercent = ZoomToPercent(dialog.ExampleCalendar()->Zoom());
    if (accepted) {
        PropertiesAccepted = true;
        // One step: the settings, and the notes and objects a new layout or month drops.
        PageChange change(*m_page, QStringLiteral("Properties"));
        change.settings();
        change.allCells();
        const int kind = m_page->LayoutKind();
        m_page->AssignStyleFrom(*dialog.ExampleCalendar());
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
    TPreferences prefs = LoadPreferences(PrefsFileName());
    prefs.PreviewZoomPercent = PreviewZoomPercent;
    savePreferences(prefs);
}

} // namespace orv

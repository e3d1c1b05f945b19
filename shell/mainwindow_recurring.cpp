// Recurring dates in the main window: filling the page's month from the store, the store's
// editor, the conversion of the old store at start-up, and appending a line to a day cell.
#include "shell/mainwindow.h"

#include "shell/holidayfill.h"

#include "calendar/pagechange.h"
#include "events/ui/importevents.h"
#include "recurring/convert.h"
#include "recurring/evaluate.h"
#include "recurring/store.h"
#include "recurring/ui/pickdialogs.h"
#include "recurring/ui/teditrecurringdates.h"
#include "richtext/rtfstorage.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/holidayfill.h"
#include "widgets/helpwindow.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace orv {

namespace {

// The icon tool is hidden while a dialog that does not concern icons is open, and shown again
// afterwards when the user wants it.
class IconToolHidden
{
public:
    explicit IconToolHidden(TCalendarMain& window) : m_window(window) { show(false); }
    ~IconToolHidden() { show(true); }
    IconToolHidden(const IconToolHidden&) = delete;
    IconToolHidden& operator=(const IconToolHidden&) = delete;

private:
    void show(bool on)
    {
        if (m_window.IconToolWanted && m_window.SetIconToolShown)
            m_window.SetIconToolShown(on);
    }
    TCalendarMain& m_window;
};

QString unreadableStore(const QString& path, const QString& why)
{
    return QStringLiteral("The recurring dates file %1 cannot be read: %2.").arg(path, why);
}

} // namespace

QString TCalendarMain::RecurringStorePath() const
{
    return WritableFileName(QString::fromLatin1(kStoreFileName), WrittenFileKind::Data);
}

RecurringDialogServices TCalendarMain::recurringDialogServices()
{
    RecurringDialogServices s;
    s.ShowInfo = [this](const QString& text) { AskInfo(text); };
    s.Beep = [] { QApplication::beep(); };
    s.CenterForm = [](QWidget* dialog) { CenterForm(dialog); };
    return s;
}

void TCalendarMain::installRecurringServices()
{
    RunSelectRecurringDates = [](TSelectRecurringDates& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
    RunEditRecurringDates = [](TEditRecurringDates& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
    RunImportEvents = [](TImportEvents& dialog) { return dialog.exec() == QDialog::Accepted; };
    RunFillHolidays = [](THolidayFillDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void TCalendarMain::ConvertOldRecurringDates()
{
    const QString store = RecurringStorePath();
    const QString old = QFileInfo(store).dir().filePath(QString::fromLatin1(kOldStoreFileName));
    const OldStoreConversion c = ConvertOldStoreFile(old, store);
    if (!c.error.isEmpty())
        AskInfo(c.error);
}

void TCalendarMain::FillCalendarCommand()
{
    const QString path = RecurringStorePath();
    if (!QFileInfo::exists(path))
        return;
    DoSaveRichtext();
    IconToolHidden hidden(*this);
    const StoreReadResult store = ReadStoreFile(path);
    if (!store.ok) {
        AskInfo(unreadableStore(path, store.error));
        return;
    }
    const int year = m_page->MainCalYear();
    const int month = m_page->MainCalMonth();
    const QStringList offer = FillOffer(store.lines, year, month);
    if (offer.isEmpty()) {
        AskInfo(QStringLiteral("No predefined dates match the current month"));
        return;
    }
    TSelectRecurringDates dialog(offer, recurringDialogServices(), this);
    dialog.setProperty(kHelpContextProperty, int(hcRecurringDates));
    CenterForm(&dialog);
    if (!RunSelectRecurringDates(dialog))
        return;
    FillCells(FillDayTexts(dialog.SelectedLines(), year, month));
    SetButtons();
}

void TCalendarMain::FillCells(const QList<DayText>& placements, const QString& stepName)
{
    // One step of the document's history for the whole month: the cells the lines go to, and
    // the cell open in the editor, which the first line commits.
    QList<int> cells;
    for (const DayText& p : placements)
        cells << m_page->CellOfDay(p.day);
    if (CellEditing)
        cells << CurrentCell;
    PageChange change(*m_page, stepName);
    change.cells(cells);
    for (const DayText& p : placements)
        PuttextOnDay(p.day, p.text);
    // The last cell handled may still be open in the editor: its text goes into the cell so
    // the step holds it, and the cell stays open.
    if (CellEditing && m_editedCell) {
        writeEditorToCell();
        setCellTyped(false);
    }
    change.commit();
}

void TCalendarMain::FillHolidaysCommand()
{
    DoSaveRichtext();
    IconToolHidden hidden(*this);
    const int year = m_page->MainCalYear();
    const int month = m_page->MainCalMonth();
    THolidayFillDialog dialog(year, month, this);
    HolidayChoiceSetting chosen = ReadHolidayChoice(PrefsFileName());
    if (chosen.code.isEmpty()) // first time: the country the system is set to, when known
        chosen.code = QLocale::territoryToCode(QLocale().territory());
    dialog.SetChoice(chosen.code, chosen.localNames);
    CenterForm(&dialog);
    if (!RunFillHolidays(dialog))
        return;
    // Remembered in the user's settings; a settings file that cannot be written only loses
    // this convenience.
    WriteHolidayChoice(PrefsFileName(), {dialog.Code(), dialog.LocalNames()});
    FillCells(dialog.SelectedHolidays(), QStringLiteral("Holidays"));
    SetButtons();
}

void TCalendarMain::EditRecurringDatesCommand()
{
    IconToolHidden hidden(*this);
    const QString path = RecurringStorePath();
    QStringList lines;
    if (QFileInfo::exists(path)) {
        const StoreReadResult store = ReadStoreFile(path);
        // A file that is no store is replaced only when the user says so.
        if (!store.ok &&
            !AskQuestion(unreadableStore(path, store.error) +
                             QStringLiteral("\n\nStart with an empty list? The file is replaced "
                                            "only when you press Ok."),
                         QStringLiteral("Recurring Dates")))
            return;
        lines = store.lines;
    }
    TEditRecurringDates dialog(path, lines, recurringDialogServices(), this);
    dialog.setProperty(kHelpContextProperty, int(hcRecurringDates));
    CenterForm(&dialog);
    RunEditRecurringDates(dialog);
}

void TCalendarMain::PuttextOnDay(int day, const QString& text)
{
    const int previous = CurrentCell;
    DoSaveRichtext();
    const int cell = m_page->CellOfDay(day);
    if (cell == -1)
        return;
    // Opening the cell gives an empty one the default editor font.
    m_page->ActivateCell(cell);
    const QTextCharFormat attributes = m_editor->CurrentAttributes();
    m_editor->MoveToEnd();
    if (!m_editor->IsEmpty())
        m_editor->InsertParagraph();
    m_editor->InsertText(text, attributes);
    m_editor->InsertParagraph();
    // Reopening the cell that was current commits this one.
    if (previous > 0)
        m_page->ActivateCell(previous);
}

} // namespace orv

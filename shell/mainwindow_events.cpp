// Events of iCalendar files in the main window: importing a month's events into the day cells,
// and exporting the month's notes as an iCalendar file.
#include "shell/mainwindow.h"

#include "core/safefile.h"
#include "events/icsreader.h"
#include "events/icswriter.h"
#include "events/ui/importevents.h"
#include "richtext/rtfreader.h"
#include "widgets/helpwindow.h"

namespace orv {

namespace {

// Warnings beyond this many are counted, not listed: the message box has to fit the screen.
constexpr int kWarningsShown = 15;

// Example: with 20 warnings, the first 15 are listed, followed by "... and 5 more."
QString warningsText(const QStringList& warnings)
{
    QString text = QStringLiteral("Some events could not be read as they are:\n\n");
    text += warnings.mid(0, kWarningsShown).join(u'\n');
    if (warnings.size() > kWarningsShown)
        text += QStringLiteral("\n... and %1 more.").arg(warnings.size() - kWarningsShown);
    return text;
}

} // namespace

// Only events in the month the page shows are read, for the year and month taken here.
void TCalendarMain::ImportEventsCommand()
{
    DoSaveRichtext();
    const QStringList files = AskEventFileNames();
    if (files.isEmpty())
        return;
    const int year = m_page->MainCalYear();
    const int month = m_page->MainCalMonth();
    const EventsRead read = ReadEventsFiles(files, year, month);
    // A read error stops the import. Warnings are shown, but the events that were read are still
    // offered.
    if (!read.ok) {
        AskWarning(read.error);
        return;
    }
    if (!read.warnings.isEmpty())
        AskWarning(warningsText(read.warnings));
    // Files that read correctly but have nothing in this month end with a message, and no dialog
    // is shown.
    if (read.days.isEmpty()) {
        AskInfo(QStringLiteral("The chosen files have no events in %1 %2.")
                    .arg(m_page->MonthName(month))
                    .arg(year));
        return;
    }
    TImportEvents dialog(read.days, recurringDialogServices(), this);
    dialog.setProperty(kHelpContextProperty, int(hcImportEvents));
    CenterForm(&dialog);
    // A cancelled dialog changes no cell.
    if (!RunImportEvents(dialog))
        return;
    // Each chosen event becomes its day number plus the text built from it, and FillCells places
    // them all as one "Import Events" step.
    QList<DayText> placements;
    for (const EventDay& day : dialog.SelectedEvents())
        placements << DayText{day.date.day(), EventCellText(day)};
    FillCells(placements, QStringLiteral("Import Events"));
    SetButtons();
}

void TCalendarMain::ExportICalendarCommand()
{
    DoSaveRichtext();
    const int year = m_page->MainCalYear();
    const int month = m_page->MainCalMonth();
    const QDate first(year, month, 1);
    QList<DayNoteEvent> notes;
    // Days without a cell on the page (cell 0 or less) are skipped.
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const int cell = m_page->CellOfDay(day);
        if (cell <= 0)
            continue;
        // A day's note is converted from RTF to plain text; when NoteEvent makes no event from it,
        // the day is left out of the file.
        if (const auto note =
                NoteEvent(QDate(year, month, day), RtfPlainText(m_page->CellRtf(cell))))
            notes << *note;
    }
    // When no day yields an event, no file dialog is shown.
    if (notes.isEmpty()) {
        AskInfo(QStringLiteral("The day cells of %1 %2 hold no text to export.")
                    .arg(m_page->MonthName(month))
                    .arg(year));
        return;
    }
    // The proposed name follows proposedName, e.g. "Work.ics" for "Work.qvf".
    const QString path = AskICalendarFileName(proposedName(QStringLiteral(".ics")));
    if (path.isEmpty())
        return;
    QString error;
    // The bytes go through WriteFileSafely, and any failure is shown as a warning.
    if (!WriteFileSafely(path, EventsCalendarBytes(notes), &error))
        AskWarning(error);
}

} // namespace orv

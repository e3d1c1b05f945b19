// Events of iCalendar files in the main window: the import dialog fills the ticked events into
// their day cells as one step of the history, warnings and errors reach the user, and an
// exported month comes back in through the import.
#include "events/icsreader.h"
#include "events/ui/importevents.h"
#include "richtext/rtfreader.h"
#include "surface/history.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/testdata.h"
#include "tests/support/timezone.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A main window showing March 2024 in Berlin time, its event dialogs answered by the fields
// below.
class EventsImportTest : public test::ShellTest
{
protected:
    // The base setup runs first, so showMarch works on the window it leaves; every test then
    // starts on March 2024 with the dialog hooks in place.
    void SetUp() override
    {
        ShellTest::SetUp();
        showMarch();
    }
    // The hooks and the shown month belong to the window object, so a window made by makeWindow
    // needs them set again before a command runs.
    void newWindow()
    {
        makeWindow();
        showMarch();
    }
    void showMarch()
    {
        // The hooks read files, exportPath and pick through this when they are called, so a test
        // changes these fields before running a command and the next dialog sees the change.
        window->AskEventFileNames = [this] { return files; };
        window->AskICalendarFileName = [this](const QString& proposed) {
            proposals << proposed;
            return exportPath;
        };
        // The import dialog is never shown: it is activated, its list texts are copied into
        // listed, and then either pick decides or OK is pressed and acceptance is returned.
        window->RunImportEvents = [this](TImportEvents& d) {
            d.Activate();
            // listed is cleared only when a dialog runs; a command that stops before the dialog
            // leaves the old entries, which is why the nothing-in-the-month case clears it by
            // hand.
            listed.clear();
            for (int i = 0; i < d.List()->count(); ++i)
                listed << d.List()->item(i)->text();
            if (pick)
                return pick(d);
            d.OkClicked();
            return d.result() == QDialog::Accepted;
        };
        page().SetMainCalYear(2024);
        page().SetMainCalMonth(3);
        showCalendar();
        // Marking the freshly shown calendar as saved gives the tests a clean starting point, so a
        // later isModified check sees only what the import commands did.
        window->Session().markSaved();
    }
    QString cellText(int day)
    {
        // Committing the open cell editor first puts typed text such as "Dentist" into the cell
        // storage before it is read as plain text.
        window->DoSaveRichtext();
        return RtfPlainText(page().CellStorage(page().CellOfDay(day)).Rtf());
    }
    QList<QByteArray> cells()
    {
        window->DoSaveRichtext();
        QList<QByteArray> all;
        // Cells 1 to 42 are collected as raw RTF so that undo and redo can be compared byte for
        // byte against earlier snapshots.
        for (int i = 1; i <= 42; ++i)
            all << page().CellRtf(i);
        return all;
    }
    static QString fixture(const char* name)
    {
        return test::DataPath(QStringLiteral("events/") + QLatin1String(name));
    }

    // The zone holds for the whole fixture, so the event times in the listed entries and the cells
    // are Berlin times.
    test::ScopedTimeZone zone{"Europe/Berlin"};
    QStringList files, listed;
    QString exportPath;
    std::function<bool(TImportEvents&)> pick;
};

} // namespace

TEST_F(EventsImportTest, TickedEventsFillTheirCellsAsOneStep)
{
    TCalendarPanel32& page = this->page();
    page.ActivateCell(page.CellOfDay(4));
    // Day 4 already holds a note, so the import must append: the cell ends as "Dentist\n09:30 Team
    // meeting\n".
    window->CellEditor().insertPlainText("Dentist");
    window->DoSaveRichtext();
    const QList<QByteArray> before = cells();
    const int steps = page.History().count();

    files = {fixture("weekly-exdate.ics"), fixture("midnight-duration.ics")};
    // The second day of the party is unticked.
    pick = [](TImportEvents& d) {
        for (int i = 0; i < d.List()->count(); ++i)
            if (d.List()->item(i)->text() == "Sat 9:  Party")
                d.List()->item(i)->setSelected(false);
        d.OkClicked();
        return d.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(test::MenuItem(*window, "Import Events...")->isEnabled());
    test::MenuItem(*window, "Import Events...")->trigger();
    // The list is taken before unticking; an event over two days shows once per day, with its
    // start time only on the first, as Party on 8 and 9 and Night flight on 20 and 21 show.
    EXPECT_EQ(listed, (QStringList{"Mon 4:  09:30 Team meeting", "Fri 8:  22:00 Party",
                                   "Sat 9:  Party", "Sun 10:  20:00 Concert",
                                   "Mon 11:  09:30 Team meeting", "Wed 20:  23:00 Night flight",
                                   "Thu 21:  Night flight", "Mon 25:  09:30 Team meeting"}));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(cellText(4), "Dentist\n09:30 Team meeting\n");
    EXPECT_EQ(cellText(8), "22:00 Party\n");
    EXPECT_EQ(cellText(9), "");
    EXPECT_EQ(cellText(21), "Night flight\n");
    // The whole import, over several cells, adds exactly one step to the history.
    EXPECT_EQ(page.History().count(), steps + 1);
    // SetButtons refreshes the menu captions, so the Undo item carries the import's name.
    window->SetButtons();
    ASSERT_NE(test::MenuItem(*window, "Undo Import Events"), nullptr);
    const QList<QByteArray> after = cells();

    test::MenuItem(*window, "Undo Import Events")->trigger();
    EXPECT_EQ(cells(), before);
    window->RedoCommand();
    EXPECT_EQ(cells(), after);
}

TEST_F(EventsImportTest, WarningsErrorsAndCancelLeaveTheUserInformed)
{
    const QList<QByteArray> before = cells();
    const int steps = page().History().count();

    // A file that is no calendar: a message, and no list.
    files = {fixture("all-day.ics"), fixture("not-icalendar.ics")};
    // One file that is no calendar stops the whole import: one warning and no list, although
    // all-day.ics alone would be read.
    window->ImportEventsCommand();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("not-icalendar.ics is not an iCalendar file"));
    EXPECT_TRUE(listed.isEmpty());

    // Damaged events: one message listing them, then the list of what could be read.
    warnings.clear();
    files = {fixture("damaged.ics")};
    pick = [](TImportEvents&) { return false; }; // cancelled
    window->ImportEventsCommand();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("event \"Broken start\"")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("event \"Odd rule\"")) << warnings[0].toStdString();
    // "Broken start" is reported and left out of the list, while "Odd rule" is reported yet still
    // listed.
    EXPECT_EQ(listed, (QStringList{"Mon 11:  Odd rule", "Tue 12:  Fine"}));

    // Nothing in the month.
    files = {fixture("weekly-exdate.ics")};
    page().SetMainCalYear(2023);
    // The year change itself would count as an edit; marking saved keeps the final isModified
    // check about the import commands alone.
    window->Session().markSaved();
    listed.clear();
    window->ImportEventsCommand();
    EXPECT_EQ(infos.last(), "The chosen files have no events in March 2023.");
    EXPECT_TRUE(listed.isEmpty());

    // No file chosen.
    files.clear();
    window->ImportEventsCommand();
    // None of the four cases above changed a cell or added a history step, so comparing with the
    // snapshot taken at the start covers them all.
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(page().History().count(), steps);
    EXPECT_FALSE(window->Session().isModified());
}

TEST_F(EventsImportTest, AnExportedMonthImportsIntoANewDocument)
{
    // Day 12 gets two lines, but the event read back carries only the first as its text, as the
    // expected list below shows.
    window->FillCells({{1, "Rent"},
                       {12, "Anna's birthday"},
                       {12, "Cake, candles; 10 of them"},
                       {31, QString::fromUtf8("Zoë's flight 07:15")}},
                      "Setup");
    exportPath = dir.filePath("march.ics");
    test::MenuItem(*window, "Export Month as iCalendar...")->trigger();
    // The proposed name is built from the shown month and year.
    EXPECT_EQ(proposals, QStringList{"Mar2024.ics"});
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

    // The exported file is read directly, without the dialog, to check what was written.
    const EventsRead read = ReadEventsFiles({exportPath}, 2024, 3);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.days,
              (QList<EventDay>{
                  {QDate(2024, 3, 1), "Rent", std::nullopt},
                  {QDate(2024, 3, 12), "Anna's birthday", std::nullopt},
                  {QDate(2024, 3, 31), QString::fromUtf8("Zoë's flight 07:15"), std::nullopt}}));

    // A new document of the same month takes them in.
    newWindow();
    files = {exportPath};
    window->ImportEventsCommand();
    EXPECT_EQ(cellText(12), "Anna's birthday\n");
    EXPECT_EQ(cellText(31), QString::fromUtf8("Zoë's flight 07:15\n"));

    // An empty month writes nothing.
    newWindow();
    proposals.clear();
    exportPath = dir.filePath("empty.ics");
    // With every day cell empty, the user is told, no file name is asked for and no file is
    // written.
    window->ExportICalendarCommand();
    EXPECT_EQ(infos.last(), "The day cells of March 2024 hold no text to export.");
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(exportPath));
}

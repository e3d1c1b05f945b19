// Recurring dates in the main window: the fill command with its offer and messages, appending
// lines to day cells, the editor command, and the conversion of an old store at start-up.
#include "calendar/celltext.h"
#include "recurring/evaluate.h"
#include "recurring/formula.h"
#include "recurring/store.h"
#include "recurring/ui/pickdialogs.h"
#include "recurring/ui/teditrecurringdates.h"
#include "richtext/rtfformat.h"
#include "richtext/rtfreader.h"
#include "richtext/ui/richedit.h"
#include "settings/paths.h"
#include "settings/preferences.h"
#include "shell/holidayfill.h"
#include "shell/mainwindow.h"
#include "surface/history.h"
#include "surface/ui/surfacewidget.h"
#include "tests/support/folders.h"
#include "tests/support/menus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds one store line in the fixed layout the store uses: the text brought to kEntryTextWidth
// columns by FixWidth, followed by the formula code brought to kFormulaWidth columns.
QString entry(const QString& text, const QString& code)
{
    return FixWidth(text, kEntryTextWidth) + FixWidth(code, kFormulaWidth);
}

// A main window with its written files in a fresh folder, showing a month calendar; the
// selection dialog is answered by `pick` (all lines stay ticked when it is empty).
class FillTest : public ::testing::Test
{
protected:
    // Sends the program's folders into the temporary directory, so preferences and the store file
    // the window reads are the ones each test writes there; an invalid temporary directory stops
    // the test before anything is written.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        test::UseProgramFoldersIn(dir.path());
    }
    // Replaces the window's dialog hooks with recorders before RunStartup, so messages raised
    // during start-up are caught too. Info messages go to infos, and questions go to questions and
    // are answered no. The selection dialog records its line count and lines; then pick decides
    // it, or OK is clicked as it stands.
    void makeWindow()
    {
        window = std::make_unique<TCalendarMain>();
        window->AskInfo = [this](const QString& text) { infos << text; };
        window->AskQuestion = [this](const QString& text, const QString&) {
            questions << text;
            // Answering no means any command that asks before acting goes no further, which the
            // damaged store test relies on.
            return false;
        };
        window->RunSelectRecurringDates = [this](TSelectRecurringDates& d) {
            // Activate runs before the list is read, so offers and offered see the lines the
            // dialog would show.
            d.Activate();
            offers << d.List()->count();
            // offered holds only the latest dialog's lines, while offers grows by one count per
            // dialog shown.
            offered = QStringList();
            for (int i = 0; i < d.List()->count(); ++i)
                offered << d.List()->LineAt(i);
            if (pick)
                return pick(d);
            // Without pick, the dialog is accepted with its lines as it ticked them, so every
            // offered line is filled.
            d.OkClicked();
            return d.result() == QDialog::Accepted;
        };
        window->RunStartup();
    }
    // Creates the window on first use, then shows the given month and renders one frame before the
    // test looks at cells or triggers commands.
    void showMonth(int month, int year)
    {
        if (!window)
            makeWindow();
        TCalendarPanel32& page = window->CalendarPanel();
        page.SetMainCalYear(year);
        page.SetMainCalMonth(month);
        window->ShowPage(true);
        window->SetButtons();
        window->show();
        window->PageView().RenderFrame();
        // The month set above is the test's setup, not a change of the user's.
        window->Session().markSaved();
    }
    // Writes the store into the temporary folder under kStoreFileName; a failed write stops the
    // test at once.
    void writeStore(const QStringList& lines)
    {
        QString error;
        ASSERT_TRUE(WriteStoreFile(dir.filePath(kStoreFileName), lines, &error));
    }
    // The text of the cell showing a day, committed or still in the editor.
    QString cellText(int day)
    {
        // Commits the editor into its cell first, so text just filled or typed into the active
        // cell is counted.
        window->DoSaveRichtext();
        TCalendarPanel32& page = window->CalendarPanel();
        // RtfPlainText ends each paragraph with a newline; one filled line such as Rent gives
        // "Rent\n".
        return RtfPlainText(page.CellStorage(page.CellOfDay(day)).Rtf());
    }
    QList<int> daysWithText()
    {
        // The editor is committed here too, so a day still open in the editor counts as having
        // text.
        window->DoSaveRichtext();
        TCalendarPanel32& page = window->CalendarPanel();
        QList<int> days;
        for (int day = 1; day <= 31; ++day) {
            const int cell = page.CellOfDay(day);
            // A cell number of zero or less is taken as no cell for that day in the shown month,
            // such as 31 in November, and is skipped.
            if (cell > 0 && !page.CellStorage(cell).IsEmpty())
                days << day;
        }
        return days;
    }

    // Removed with the fixture, taking the written store and preferences with it.
    QTemporaryDir dir;
    std::unique_ptr<TCalendarMain> window;
    // Every message and question the window raised, in the order raised.
    QStringList infos, questions;
    // One entry per selection dialog shown, with its line count; empty means the dialog never
    // opened.
    QList<int> offers;
    QStringList offered;
    // When set, decides the selection dialog and returns whether it was accepted.
    std::function<bool(TSelectRecurringDates&)> pick;
};

} // namespace

// Without a store the command shows nothing. With a store whose one line belongs to December, June
// has no match: exactly one message is shown, no dialog opens, and the calendar stays unmodified.
TEST_F(FillTest, NoStoreDoesNothingAndNoMatchSaysSo)
{
    showMonth(6, 1997);
    window->FillCalendarCommand();
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_TRUE(offers.isEmpty());

    writeStore({entry("Christmas Day", "@1225")});
    window->FillCalendarCommand();
    EXPECT_EQ(infos, QStringList{"No predefined dates match the current month"});
    EXPECT_TRUE(offers.isEmpty());
    EXPECT_FALSE(window->Session().isModified());
}

TEST_F(FillTest, LinesLandOnTheirDays)
{
    // In November 1997 Thanksgiving is expected on 27, Rent on 15 and Gym on 3, 10, 17 and 24,
    // seven days apart; only lines matching the month reach the dialog.
    writeStore({entry("Thanksgiving Day", "$3 4 11"), entry("Rent", "@0015"), entry("Gym", "%2"),
                entry("Christmas Day", "@1225")});
    showMonth(11, 1997);
    EXPECT_TRUE(test::MenuItem(*window, "Fill Calendar with Recurring Dates")->isEnabled());
    test::MenuItem(*window, "Fill Calendar with Recurring Dates")->trigger();
    EXPECT_EQ(offers, QList<int>{3}); // Christmas is not offered in November
    // Six days in all: one day each for Thanksgiving and Rent plus Gym's four; no other cell gains
    // text.
    EXPECT_EQ(daysWithText(), QList<int>({3, 10, 15, 17, 24, 27}));
    EXPECT_EQ(cellText(27), "Thanksgiving Day\n");
    EXPECT_EQ(cellText(15), "Rent\n");
    // Weekday lines keep the blanks of their 120 columns.
    EXPECT_EQ(cellText(3), FixWidth("Gym", 120) + "\n");
    EXPECT_TRUE(window->Session().isModified());
}

TEST_F(FillTest, NotesAddedWithoutTheWindowMatchWhatTheFillPuts)
{
    // A month printed from a store fills its cells without an editor; the text, its order and
    // its paragraphs are those the fill command gives, and so is the font of an empty cell.
    const QStringList lines{entry("Rent", "@0015"), entry("Pay day", "@0015"), entry("Gym", "%2")};
    // Rent and Pay day share day 15, so that cell checks that two lines on one day keep store
    // order.
    writeStore(lines);
    showMonth(11, 1997);
    window->FillCalendarCommand();
    window->DoSaveRichtext();
    TCalendarPanel32& page = window->CalendarPanel();
    QTextCharFormat format;
    // The font built from the saved preferences is what AppendNoteLines gets, matching what the
    // fill gives an empty cell.
    ApplyFontToFormat(format, LoadPreferences(PrefsFileName()).DefaultFont());
    QHash<int, QStringList> byDay;
    // FillOffer and FillDayTexts give the day and text pairs without any window; they are grouped
    // by day to build each cell's expected note.
    for (const DayText& p : FillDayTexts(FillOffer(lines, 1997, 11), 1997, 11))
        byDay[p.day] << p.text;
    ASSERT_EQ(byDay.value(15).size(), 2);
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        SCOPED_TRACE(it.key());
        const QByteArray filled = page.CellRtf(page.CellOfDay(it.key()));
        const QByteArray added = AppendNoteLines(QByteArray(), it.value(), format);
        EXPECT_EQ(RtfPlainText(added), RtfPlainText(filled));
        QTextDocument a;
        QTextDocument b;
        ASSERT_TRUE(ReadRtf(added, &a));
        ASSERT_TRUE(ReadRtf(filled, &b));
        // Only the first fragment of the first paragraph is compared, by font family and point
        // size.
        const QTextCharFormat fa = a.begin().begin().fragment().charFormat();
        const QTextCharFormat fb = b.begin().begin().fragment().charFormat();
        EXPECT_EQ(fa.fontFamilies(), fb.fontFamilies());
        EXPECT_EQ(fa.fontPointSize(), fb.fontPointSize());
        // Added again, the same lines change nothing: the cell holds them already.
        EXPECT_EQ(RtfPlainText(AppendNoteLines(filled, it.value(), format)), RtfPlainText(filled));
    }
}

TEST_F(FillTest, FillingTwiceAppendsAndExistingTextStaysFirst)
{
    writeStore({entry("Memorial Day", "$5 1 5")});
    showMonth(5, 1998);
    TCalendarPanel32& page = window->CalendarPanel();
    // Day 25 gets typed text that is committed before the fill, so the fill must append after it,
    // not replace it.
    page.ActivateCell(page.CellOfDay(25));
    window->CellEditor().insertPlainText("Picnic");
    window->DoSaveRichtext();

    window->FillCalendarCommand();
    EXPECT_EQ(cellText(25), "Picnic\nMemorial Day\n");
    window->FillCalendarCommand();
    // Each line goes after a paragraph break of its own and ends with one.
    EXPECT_EQ(cellText(25), "Picnic\nMemorial Day\n\nMemorial Day\n");
    // Filling twice touches no other day: only 25 has text.
    EXPECT_EQ(daysWithText(), QList<int>{25});
}

// Filling a month is one step of the history: undo gives every cell its note back, with the
// last cell handled still open in the editor; redo puts the lines in again.
TEST_F(FillTest, FillingIsOneStepOfTheHistory)
{
    writeStore({entry("Gym", "%2"), entry("Rent", "@0001")});
    showMonth(9, 2003);
    TCalendarPanel32& page = window->CalendarPanel();
    page.ActivateCell(page.CellOfDay(8));
    window->CellEditor().insertPlainText("Dentist");
    window->DoSaveRichtext();
    // Every cell from 1 to 42 is saved so undo and redo can be checked cell by cell.
    QList<QByteArray> before;
    for (int i = 1; i <= 42; ++i)
        before << page.CellRtf(i);
    // The fill must add exactly one history step, whatever number of cells it changes.
    const int steps = page.History().count();
    window->Session().markSaved(); // as if saved here

    window->FillCalendarCommand();
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(page.History().count(), steps + 1);
    EXPECT_EQ(page.History().undoText(), "Recurring Dates");
    QList<QByteArray> after;
    for (int i = 1; i <= 42; ++i)
        after << page.CellRtf(i);
    ASSERT_NE(after, before);
    // Day 8 keeps Dentist first and gets the Gym line, padded to 120 columns, after it.
    EXPECT_EQ(RtfPlainText(after[page.CellOfDay(8) - 1]),
              "Dentist\n" + FixWidth("Gym", 120) + "\n");

    // The editor is committed before undo so the filled text of the last cell handled is in its
    // cell when the step is undone.
    window->DoSaveRichtext();
    page.History().undo();
    for (int i = 1; i <= 42; ++i)
        EXPECT_EQ(page.CellRtf(i), before[i - 1]) << i;
    // Back at the saved step: nothing to save.
    EXPECT_FALSE(window->Session().isModified());
    page.History().redo();
    for (int i = 1; i <= 42; ++i)
        EXPECT_EQ(page.CellRtf(i), after[i - 1]) << i;
    EXPECT_TRUE(window->Session().isModified());
}

TEST_F(FillTest, EmptyCellGetsTheDefaultEditorFont)
{
    // Preferences are saved before showMonth makes the window, so the window starts with this font
    // as its default.
    TPreferences prefs;
    prefs.DefaultFontName = QStringLiteral("Courier New");
    prefs.DefaultFontSize = 14;
    prefs.DefaultFontBold = true;
    SavePreferences(prefs, PrefsFileName());
    writeStore({entry("Flag Day", "@0614")});
    showMonth(6, 1999);
    window->FillCalendarCommand();

    QTextDocument doc;
    TCalendarPanel32& page = window->CalendarPanel();
    window->DoSaveRichtext();
    ASSERT_TRUE(ReadRtf(page.CellStorage(page.CellOfDay(14)).Rtf(), &doc));
    const QTextBlock first = doc.begin();
    EXPECT_EQ(first.text(), "Flag Day");
    const QTextCharFormat f = first.begin().fragment().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_EQ(f.fontPointSize(), 14);
    // At least bold, since only boldness is asked for.
    EXPECT_GE(f.fontWeight(), QFont::Bold);
}

TEST_F(FillTest, OnlyTickedLinesAndCancelChangesNothing)
{
    writeStore({entry("One", "@0001"), entry("Two", "@0002")});
    showMonth(3, 2001);
    // Returning false cancels the dialog: no cell gets text and the calendar stays unmodified.
    pick = [](TSelectRecurringDates&) { return false; };
    window->FillCalendarCommand();
    EXPECT_TRUE(daysWithText().isEmpty());
    EXPECT_FALSE(window->Session().isModified());

    pick = [](TSelectRecurringDates& d) {
        // Unticking the first line leaves only Two, so only day 2 is filled.
        d.List()->item(0)->setSelected(false);
        d.OkClicked();
        return d.result() == QDialog::Accepted;
    };
    window->FillCalendarCommand();
    EXPECT_EQ(daysWithText(), QList<int>{2});
}

TEST_F(FillTest, EasterIsOfferedOnlyInItsMonth)
{
    // Lines built by hand with 120 text columns and a '#' code, not through entry.
    const QString easter = FixWidth("Easter", 120) + "#EASTER";
    const QString palm = FixWidth("Palm Sunday", 120) + "#PALMSUNDAY";
    writeStore({easter, palm});
    showMonth(3, 2018);
    window->FillCalendarCommand();
    // In March 2018 only Palm Sunday is offered; it lands on the 25th.
    EXPECT_EQ(offered, QStringList{palm});
    EXPECT_EQ(daysWithText(), QList<int>{25});
    window->CalendarPanel().SetMainCalMonth(4);
    // Cells are cleared and a frame rendered between months, so the second check sees only April's
    // fill.
    window->CalendarPanel().ClearAllCells();
    window->PageView().RenderFrame();
    window->FillCalendarCommand();
    EXPECT_EQ(offered, QStringList{easter});
    EXPECT_EQ(daysWithText(), QList<int>{1});
}

TEST_F(FillTest, DamagedStoreIsReportedAndNotReplacedUnasked)
{
    // Sixteen bytes that are not a store file; the length is given so the embedded zero bytes are
    // written too.
    const QByteArray garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QFile f(dir.filePath(kStoreFileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(garbage);
    f.close();
    showMonth(1, 2000);
    window->FillCalendarCommand();
    // The damaged file gives exactly one message and no dialog.
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith("The recurring dates file ")) << infos[0].toStdString();
    EXPECT_TRUE(offers.isEmpty());

    bool editorOpened = false;
    // The editor hook only records that it was reached.
    window->RunEditRecurringDates = [&](TEditRecurringDates&) { return editorOpened = true; };
    // The command asks one question; the recorder answers no, so the editor never opens and the
    // file keeps its bytes.
    window->EditRecurringDatesCommand();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(editorOpened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

TEST_F(FillTest, EditorCommandWritesTheStoreOnOk)
{
    makeWindow();
    EXPECT_TRUE(test::MenuItem(*window, "Edit Recurring Dates")->isEnabled());
    window->RunEditRecurringDates = [](TEditRecurringDates& d) {
        // The picker hook ticks the third holiday, which the test expects to be Christmas Day, and
        // accepts.
        d.RunHolidayPicker = [](TGetHolidays& picker) {
            picker.List()->item(2)->setSelected(true); // Christmas Day
            picker.OkClicked();
            return true;
        };
        d.HolidaysClicked();
        d.OkClicked();
        return d.result() == QDialog::Accepted;
    };
    window->EditRecurringDatesCommand();
    // On OK the store holds exactly that one line, written in the entry layout.
    EXPECT_EQ(ReadStoreFile(dir.filePath(kStoreFileName)).lines,
              QStringList{entry("Christmas Day", "@1225")});
}

TEST_F(FillTest, OldStoreIsConvertedAtStartUp)
{
    QFile old(dir.filePath(kOldStoreFileName));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // One old-format line: four digits, the text, and a CRLF ending.
    old.write("0704Fireworks\r\n");
    old.close();
    makeWindow();
    // Start-up removes the old file and writes its line to the store: the text widened to 120
    // columns, then the four digits as an @ code padded with blanks. No message is shown.
    EXPECT_FALSE(QFile::exists(dir.filePath(kOldStoreFileName)));
    EXPECT_EQ(ReadStoreFile(dir.filePath(kStoreFileName)).lines,
              QStringList{FixWidth("Fireworks", 120) + "@0704      "});
    EXPECT_TRUE(infos.isEmpty());
}

// Public holidays: the dialog shows the month's holidays of the chosen set in the chosen
// language; the ticked ones land on their days as one step; the choice is remembered.
TEST_F(FillTest, HolidaysOfTheChosenSetLandOnTheirDaysAndTheChoiceIsRemembered)
{
    showMonth(1, 2027);
    QStringList shown;
    bool okEnabled = false;
    window->RunFillHolidays = [&](THolidayFillDialog& d) {
        // Chooses the set given in lower case, with local names.
        d.SetChoice(QStringLiteral("de-by"), true);
        for (int i = 0; i < d.Holidays()->count(); ++i)
            shown << d.Holidays()->item(i)->text().section(u'\t', 1);
        // The first row is unticked, so only the Epiphany line is filled, on day 6.
        d.Holidays()->item(0)->setCheckState(Qt::Unchecked); // not New Year's Day
        return true;
    };
    QAction* item = test::MenuItem(*window, "Fill Calendar with Holidays...");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Neujahr"), QStringLiteral("Heilige Drei Könige")}));
    EXPECT_EQ(daysWithText(), QList<int>{6});
    EXPECT_EQ(cellText(6).trimmed(), QStringLiteral("Heilige Drei Könige"));
    EXPECT_EQ(window->CalendarPanel().History().undoText(), QStringLiteral("Holidays"));
    window->UndoCommand();
    EXPECT_TRUE(daysWithText().isEmpty());
    // Undo goes back to the saved step, so nothing is left to save.
    EXPECT_FALSE(window->Session().isModified());

    // Next time the dialog opens on the same set; "None" or a month without holidays offers
    // nothing to fill.
    window->RunFillHolidays = [&](THolidayFillDialog& d) {
        // The remembered set comes back as an upper-case code, with local names still on.
        EXPECT_EQ(d.Code(), QStringLiteral("DE-BY"));
        EXPECT_TRUE(d.LocalNames());
        // With no set chosen OK is disabled; returning false cancels the dialog.
        d.SetChoice(QString(), false);
        okEnabled = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        return false;
    };
    window->FillHolidaysCommand();
    EXPECT_FALSE(okEnabled);
    // The dialog is made directly for August 2027, without the window.
    THolidayFillDialog august(2027, 8);
    august.SetChoice(QStringLiteral("GB-ENG"), false); // the bank holiday of August only
    ASSERT_EQ(august.Holidays()->count(), 1);
    // A set with no holiday in August selects nothing and shows one message row instead.
    august.SetChoice(QStringLiteral("NO"), false);
    EXPECT_TRUE(august.SelectedHolidays().isEmpty());
    EXPECT_EQ(august.Holidays()->item(0)->text(),
              QStringLiteral("No public holidays in this month."));
}

// Index 0 is the empty choice. Codes without a dash are countries, listed in locale-aware order by
// name, and a region comes after its country.
TEST(HolidayChoices, CountriesAndTheirRegionsAreListedByName)
{
    QComboBox combo;
    AddHolidayChoices(&combo);
    QStringList countries;
    // The loop starts at 1 to skip the empty choice.
    for (int i = 1; i < combo.count(); ++i)
        if (!combo.itemData(i).toString().contains(u'-'))
            countries << combo.itemText(i);
    EXPECT_EQ(combo.itemData(0).toString(), QString());
    EXPECT_GE(countries.size(), 45);
    QStringList sorted = countries;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(countries, sorted);
    // A region follows its country.
    const int germany = combo.findData(QStringLiteral("DE"));
    const int bavaria = combo.findData(QStringLiteral("DE-BY"));
    ASSERT_GT(germany, 0);
    EXPECT_GT(bavaria, germany);
    EXPECT_LT(bavaria, combo.findData(QStringLiteral("GR"))); // Greece follows Germany
}

// The recurring date dialogs driven offscreen: the formula editor's controls and checks, the
// list editor's commands and what it writes, the two pick dialogs and how the lists draw.
#include "recurring/formula.h"
#include "recurring/holidays.h"
#include "recurring/store.h"
#include "recurring/ui/pickdialogs.h"
#include "recurring/ui/recurringlist.h"
#include "recurring/ui/teditrecurringdateformula.h"
#include "recurring/ui/teditrecurringdates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Services that record what the dialogs tell the user.
struct Recorder
{
    // Every text a dialog passed to ShowInfo, in order; tests compare it with the exact list of
    // messages they expect, so an extra or repeated message fails them.
    QStringList infos;
    // Counts Beep calls, which the tests expect where a command has nothing to work on, such as
    // Edit on an empty list or OK with nothing picked.
    int beeps = 0;
    // The callbacks capture this Recorder by pointer, so it must outlive every dialog they are
    // given to; each test declares its Recorder before the dialog that uses it.
    RecurringDialogServices services()
    {
        RecurringDialogServices s;
        s.ShowInfo = [this](const QString& text) { infos << text; };
        s.Beep = [this] { ++beeps; };
        return s;
    }
};

// Builds a store line as the dialogs read it: the text padded or cut to kEntryTextWidth, then the
// code padded or cut to kFormulaWidth, e.g. entry("Anna", "@0312") is "Anna" and its blanks
// followed by "@0312" and its blanks.
QString entry(const QString& text, const QString& code)
{
    return FixWidth(text, kEntryTextWidth) + FixWidth(code, kFormulaWidth);
}

// A file that cannot be opened reads as "<missing>", not as empty, so a store that was never
// written cannot pass for the empty store that OK writes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FormulaEditor, StartsOnDayOfTheMonth)
{
    TEditRecurringDateFormula d;
    EXPECT_EQ(d.windowTitle(), "Recurring Date - Formulas");
    d.Activate(); // formula "@": unreadable, the controls stay as they are
    EXPECT_TRUE(d.DayOfMonthRadio()->isChecked());
    EXPECT_TRUE(d.DayOfMonthRadio()->font().bold());
    EXPECT_FALSE(d.SpecialRadio()->font().bold());
    EXPECT_EQ(d.DayOfMonthDay()->value(), 1);
    EXPECT_EQ(d.DayOfMonthMonth()->currentText(), "Each Month");
    EXPECT_EQ(d.SpecialOccurrance()->currentText(), "1st");
    EXPECT_EQ(d.SpecialDayOfWeek()->currentText(), "Sunday");
    EXPECT_EQ(d.SpecialDayOfWeek()->itemText(7), "Day (any day)");
    EXPECT_EQ(d.DayBox(2)->text(), "Tues");
    // DayBox counts from Sunday at 0 (box 2 reads Tues), so the default checks boxes 1 to 5,
    // Monday to Friday, and leaves Sunday and Saturday clear.
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(d.DayBox(w)->isChecked(), w >= 1 && w <= 5) << w;
    // Only the chosen group can be used.
    EXPECT_TRUE(d.DayOfMonthDay()->isEnabled());
    EXPECT_FALSE(d.DayBox(1)->isEnabled());
    EXPECT_FALSE(d.SpecialMonth()->isEnabled());
    // Checking the other radio moves the enabled state and the bold font at once, without an event
    // loop, which the checks that follow depend on.
    d.SpecialRadio()->setChecked(true);
    EXPECT_FALSE(d.DayOfMonthDay()->isEnabled());
    EXPECT_TRUE(d.SpecialMonth()->isEnabled());
    EXPECT_TRUE(d.SpecialRadio()->font().bold());
    EXPECT_FALSE(d.DayOfMonthRadio()->font().bold());
    EXPECT_EQ(d.DayOfMonthRadio()->toolTip(),
              "Check here to choose a 'Day of the Month' \nstyle Repeating Reminder");
    EXPECT_EQ(d.SpecialOccurrance()->toolTip(),
              "Select the occurrance: First, 2nd, 3rd, 4th, 5th\nor Last");
}

// A formula opened in the editor shows in its controls, and OK without changes gives it back.
TEST(FormulaEditor, FormulasRoundTripThroughTheControls)
{
    // Each code is in the form the Make functions give, e.g. "$2 6 5 " with its trailing blank,
    // because OK rebuilds the code from the controls and it must match character for character.
    for (const char* code : {"$2 6 5 ", "$5 7 0 ", "$3 4 11", "@1225", "@0015", "%17", "%234"}) {
        TEditRecurringDateFormula d;
        d.SetFormulaCode(code);
        d.Activate();
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted) << code;
        EXPECT_EQ(d.FormulaCode(), code);
    }
    TEditRecurringDateFormula d;
    // The stored ten-wide form with trailing blanks also reads: occurrence 2 picks the third item
    // "3rd", weekday 6 is Saturday counting Sunday as 0, and month 5 is May.
    d.SetFormulaCode("$2 6 5    ");
    d.Activate();
    EXPECT_TRUE(d.SpecialRadio()->isChecked());
    EXPECT_EQ(d.SpecialOccurrance()->currentText(), "3rd");
    EXPECT_EQ(d.SpecialDayOfWeek()->currentText(), "Saturday");
    EXPECT_EQ(d.SpecialMonth()->currentText(), "May");
}

TEST(FormulaEditor, RefusedInputKeepsTheDialogOpen)
{
    struct Case
    {
        std::function<void(TEditRecurringDateFormula&)> set;
        const char* message;
    };
    // Each case puts the controls into a state OK must refuse, paired with the one message it must
    // show.
    const Case cases[] = {
        {[](TEditRecurringDateFormula& d) {
             // Checking and then clearing All days clears every day box, so no day is left chosen.
             d.DayOfWeekRadio()->setChecked(true);
             d.AllDaysCheck()->setChecked(true);
             d.AllDaysCheck()->setChecked(false);
         },
         "You must select at least one day for this \nreminder to occur on"},
        {[](TEditRecurringDateFormula& d) { d.DayOfMonthDay()->findChild<QLineEdit*>()->clear(); },
         "Invalid day of month entered "},
        {[](TEditRecurringDateFormula& d) { d.DayOfMonthMonth()->setCurrentIndex(-1); },
         "Invalid month entered "},
        {[](TEditRecurringDateFormula& d) {
             d.SpecialRadio()->setChecked(true);
             d.SpecialDayOfWeek()->setCurrentIndex(-1);
         },
         "Invalid value entered for Special category"},
        // A readable code naming a month the list does not have leaves it without a choice.
        {[](TEditRecurringDateFormula& d) {
             // Month 13 has no item in the month list, so reading this code leaves the combo with
             // no current item, the same state as index -1 above.
             d.SetFormulaCode("@1325");
             d.Activate();
         },
         "Invalid month entered "},
    };
    for (const Case& c : cases) {
        Recorder r;
        TEditRecurringDateFormula d(r.services());
        c.set(d);
        // Taken after the setup, so the last check shows a refused OK leaves the formula code as
        // it was.
        const QString before = d.FormulaCode();
        d.OkClicked();
        EXPECT_EQ(r.infos, QStringList{c.message});
        EXPECT_NE(d.result(), QDialog::Accepted) << c.message;
        EXPECT_EQ(d.FormulaCode(), before);
    }
}

TEST(FormulaEditor, AllDaysAndWeekdays)
{
    TEditRecurringDateFormula d;
    d.DayOfWeekRadio()->setChecked(true);
    d.AllDaysCheck()->setChecked(true);
    for (int w = 0; w < 7; ++w)
        EXPECT_TRUE(d.DayBox(w)->isChecked());
    // Clearing All days clears all seven boxes again; Sunday (box 0) and Saturday (box 6) then
    // give the digits 1 and 7, box index plus one, hence "%17".
    d.AllDaysCheck()->setChecked(false);
    d.DayBox(0)->setChecked(true);
    d.DayBox(6)->setChecked(true);
    d.OkClicked();
    EXPECT_EQ(d.FormulaCode(), "%17");
}

namespace {

// The list editor on a store file in a fresh folder; nested dialogs are answered by
// `onFormula` and `onHolidays`.
class ListEditorTest : public ::testing::Test
{
protected:
    // Builds the editor on a store path inside the temporary folder and replaces its two
    // nested-dialog hooks, so no test ever opens a modal dialog.
    void open(const QStringList& lines)
    {
        path = dir.filePath(kStoreFileName);
        editor = std::make_unique<TEditRecurringDates>(path, lines, recorder.services());
        // Records caption and event text before Activate reads the formula into the controls; with
        // no onFormula it returns false as if cancelled, otherwise it applies the changes and
        // reports acceptance only if OK's checks passed.
        editor->RunFormulaEditor = [this](TEditRecurringDateFormula& d) {
            captions << d.windowTitle();
            texts << d.EventText();
            d.Activate();
            if (!onFormula)
                return false;
            onFormula(d);
            d.OkClicked();
            return d.result() == QDialog::Accepted;
        };
        // Same pattern for the holiday picker, whose OK is accepted only with at least one line
        // selected.
        editor->RunHolidayPicker = [this](TGetHolidays& d) {
            if (!onHolidays)
                return false;
            onHolidays(d);
            d.OkClicked();
            return d.result() == QDialog::Accepted;
        };
    }
    // Display texts in row order, that is the sorted and described form rather than the stored
    // lines.
    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < editor->List()->count(); ++i)
            texts << editor->List()->item(i)->text();
        return texts;
    }

    // Removed with its contents when the fixture is destroyed, so each test starts with no store
    // file.
    QTemporaryDir dir;
    QString path;
    Recorder recorder;
    // Declared after recorder, so it is destroyed first and its services never outlive the
    // recorder they point to.
    std::unique_ptr<TEditRecurringDates> editor;
    std::function<void(TEditRecurringDateFormula&)> onFormula;
    std::function<void(TGetHolidays&)> onHolidays;
    QStringList captions, texts;
};

} // namespace

TEST_F(ListEditorTest, SortedListAndButtons)
{
    // The lines arrive unsorted; the list shows them sorted by text with each formula described,
    // e.g. "@0312" as "12th of March" and "%2" as "Mon".
    open({entry("zoo visit", "@0501"), entry("Anna", "@0312"), entry("bills", "%2")});
    EXPECT_EQ(editor->windowTitle(), "Recurring Dates");
    EXPECT_EQ(shown(),
              QStringList({"Anna (12th of March)", "bills (Mon)", "zoo visit (1st of May)"}));
    EXPECT_EQ(editor->List()->currentRow(), 0);
    EXPECT_TRUE(editor->EditButton()->isEnabled());

    // Deleting every entry leaves nothing to edit; Ok then writes an empty store.
    for (int i = 0; i < 3; ++i)
        editor->DeleteClicked();
    EXPECT_TRUE(editor->Entries().IsEmpty());
    EXPECT_FALSE(editor->EditButton()->isEnabled());
    EXPECT_FALSE(editor->DeleteButton()->isEnabled());
    // With the list empty, Edit has nothing to open and beeps once.
    editor->EditClicked();
    EXPECT_EQ(recorder.beeps, 1);
    editor->OkClicked();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // An empty store is written as zero bytes.
    EXPECT_EQ(readAll(path), "");
}

TEST_F(ListEditorTest, NewEntry)
{
    open({});
    onFormula = [](TEditRecurringDateFormula& d) {
        d.Event()->setText("Weekend");
        d.DayOfWeekRadio()->setChecked(true);
        for (int w = 0; w < 7; ++w)
            d.DayBox(w)->setChecked(w == 0 || w == 6);
    };
    editor->NewClicked();
    // New opens the formula editor with this caption and the placeholder event text.
    EXPECT_EQ(captions, QStringList{"Add Recurring Date"});
    EXPECT_EQ(texts, QStringList{"[Enter event]"});
    EXPECT_EQ(shown(), QStringList{"Weekend (Sun,Sat)"});
    EXPECT_EQ(editor->Entries().Lines(), QStringList{entry("Weekend", "%17")});

    // The placeholder text is stored as it stands when left unchanged.
    onFormula = [](TEditRecurringDateFormula&) {};
    // The untouched dialog keeps its defaults, day 1 of Each Month, which makes "@0001", and the
    // new entry becomes the selected one.
    editor->NewClicked();
    EXPECT_EQ(editor->Entries().SelectedLine(), entry("[Enter event]", "@0001"));
    editor->OkClicked();
    // The placeholder line comes first in the file because '[' sorts before 'w' once case is
    // ignored, though after 'W' otherwise.
    EXPECT_EQ(readAll(path),
              StoreBytes({entry("[Enter event]", "@0001"), entry("Weekend", "%17")}));
}

TEST_F(ListEditorTest, EditingByKind)
{
    // A keyword line is the 120-column text followed by the bare keyword, not padded to the
    // formula width.
    const QString easter = FixWidth("Easter", 120) + "#EASTER";
    const QString armed = entry("Armed Forces Day", "$2 6 5");
    // Sorted, the rows are Armed Forces Day, Budget, Easter and the line without a formula, with
    // row 0 selected.
    open({armed, easter, entry("Budget", "@0015"), "No formula here"});

    // A "$" entry opened and confirmed unchanged stores the same line.
    onFormula = [](TEditRecurringDateFormula&) {};
    editor->EditClicked();
    EXPECT_EQ(captions, QStringList{"Edit Recurring Date Formula"});
    EXPECT_EQ(texts, QStringList{"Armed Forces Day"});
    // Confirming unchanged rebuilds "$2 6 5 ", which pads back to the same stored line.
    EXPECT_EQ(editor->Entries().Lines()[0], armed);

    // A changed text moves the entry to its new place and keeps it selected.
    onFormula = [](TEditRecurringDateFormula& d) { d.Event()->setText("Zumba"); };
    editor->EditClicked();
    EXPECT_EQ(editor->Entries().Lines().last(), entry("Zumba", "$2 6 5"));
    // Renamed to Zumba, the entry sorts last, so list row and store selection both move to 3.
    EXPECT_EQ(editor->List()->currentRow(), 3);
    EXPECT_EQ(editor->Entries().Selected(), 3);

    // Keywords cannot be edited; a line without a formula opens nothing.
    editor->List()->setCurrentRow(1);
    captions.clear();
    editor->EditClicked();
    EXPECT_EQ(recorder.infos, QStringList{"This entry cannot be edited"});
    editor->List()->setCurrentRow(2);
    editor->EditClicked();
    // The plain line has no formula, so the formula editor hook never ran and no caption was
    // recorded.
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(ListEditorTest, HolidaysAreAddedOnce)
{
    open({entry("CHRISTMAS DAY", "@1225")});
    // Selects the picker's Christmas Day and Easter lines each time the picker runs.
    onHolidays = [](TGetHolidays& d) {
        for (int i = 0; i < d.List()->count(); ++i)
            if (d.List()->LineAt(i).startsWith("Christmas") ||
                d.List()->LineAt(i).startsWith("Easter"))
                d.List()->item(i)->setSelected(true);
    };
    editor->HolidaysClicked();
    // Run twice, yet Easter is added once and Christmas Day not at all, so a holiday already
    // stored, here as "CHRISTMAS DAY", is not added again.
    editor->HolidaysClicked();
    const QString easter = FixWidth("Easter", 120) + "#EASTER";
    EXPECT_EQ(editor->Entries().Lines(), QStringList({entry("CHRISTMAS DAY", "@1225"), easter}));
    // The selection stays on the first row after the additions.
    EXPECT_EQ(editor->Entries().Selected(), 0);
    editor->OkClicked();
    // The holiday line keeps its own length in the file.
    EXPECT_TRUE(readAll(path).endsWith(easter.toLatin1() + "\r\n"));
}

TEST_F(ListEditorTest, CancelLeavesTheStoreAndAFailedWriteKeepsTheDialogOpen)
{
    const QByteArray before = StoreBytes({entry("Anna", "@0312")});
    // The store is written to disk first so the test can show Cancel leaves these bytes untouched.
    path = dir.filePath(kStoreFileName);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    open({entry("Anna", "@0312")});
    // Delete changes only the editor's copy; Cancel discards it without writing.
    editor->DeleteClicked();
    editor->CancelButton()->click();
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(readAll(path), before);

    // The parent folders do not exist, so saving on OK fails.
    TEditRecurringDates unwritable(dir.filePath("missing/folder/QVRECUR.DAX"), {},
                                   recorder.services());
    unwritable.OkClicked();
    // A failed write keeps the dialog from being accepted and shows one message.
    EXPECT_NE(unwritable.result(), QDialog::Accepted);
    ASSERT_EQ(recorder.infos.size(), 1);
    EXPECT_TRUE(recorder.infos[0].startsWith("The recurring dates cannot be saved in "));
}

TEST(PickDialogs, HolidayPicker)
{
    Recorder r;
    TGetHolidays d(r.services());
    EXPECT_EQ(d.windowTitle(), "Holidays");
    ASSERT_EQ(d.List()->count(), 26);
    // Item 1 shows its description; item 5, Easter, is a keyword line shown as its padded text
    // alone.
    EXPECT_EQ(d.List()->item(1)->text(), "Armed Forces Day (3rd Sat of May)");
    EXPECT_EQ(d.List()->item(5)->text(), FixWidth("Easter", 120));
    EXPECT_FALSE(d.List()->AnySelected());
    // OK with nothing selected beeps and is refused.
    d.OkClicked();
    EXPECT_EQ(r.beeps, 1);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // All selects every line, and SelectedLines returns them in the built-in order.
    d.AllButton()->click();
    EXPECT_EQ(d.SelectedLines(), BuiltInHolidays());
    d.NoneButton()->click();
    EXPECT_TRUE(d.SelectedLines().isEmpty());
    d.List()->item(2)->setSelected(true);
    d.OkClicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.SelectedLines(), QStringList{BuiltInHolidays()[2]});
}

TEST(PickDialogs, SelectionDialogStartsWithEverythingSelected)
{
    Recorder r;
    const QStringList offer = {entry("b", "@0001"), entry("a", "%1")};
    // The lines are offered as given, not sorted, and all start selected.
    TSelectRecurringDates d(offer, r.services());
    EXPECT_EQ(d.windowTitle(), "Select Recurring Dates To Use");
    // Shown so that isVisible can tell whether OK closed the dialog.
    d.show();
    EXPECT_EQ(d.SelectedLines(), offer); // in the order given
    d.NoneButton()->click();
    // With nothing selected OK beeps and the dialog stays visible; once a line is chosen, OK hides
    // it.
    d.OkClicked();
    EXPECT_EQ(r.beeps, 1);
    EXPECT_TRUE(d.isVisible());
    d.List()->item(1)->setSelected(true);
    d.OkClicked();
    EXPECT_EQ(d.SelectedLines(), QStringList{offer[1]});
    EXPECT_FALSE(d.isVisible());
}

// The check list's rows: 16 pixels high, a check mark at the left edge of a selected row,
// the focused row white on black with the mark inverted, the text 5 pixels right of the mark.
TEST(PickDialogs, CheckListDrawing)
{
    RecurringListBox list(RecurringListBox::Style::CheckList);
    list.resize(300, 120);
    list.SetLines({entry("First", "@0101"), entry("Second", "@0202"), entry("Third", "@0303")});
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    // NoUpdate makes row 1 current without touching the selection, so it is both selected and
    // focused; the assert guards that.
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(list.item(0)->isSelected() && list.item(1)->isSelected());
    list.show();
    // Lets the view lay out and paint before its viewport is grabbed.
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect rows[3] = {list.visualItemRect(list.item(0)), list.visualItemRect(list.item(1)),
                           list.visualItemRect(list.item(2))};
    for (const QRect& r : rows)
        EXPECT_EQ(r.height(), 16);
    const QImage mark = CheckMarkPicture(false).toImage();
    const QImage inverted = CheckMarkPicture(true).toImage();
    // (11, 5) is ink in the mark, (1, 1) is clear.
    ASSERT_EQ(mark.pixel(11, 5), qRgb(0, 0, 0));
    ASSERT_EQ(inverted.pixel(11, 5), qRgb(255, 255, 255));
    // Reads the pixel at (x, y) measured from the top-left corner of a row's rectangle in the
    // grabbed viewport.
    auto at = [&](int row, int x, int y) {
        return QColor(image.pixel(rows[row].left() + x, rows[row].top() + y));
    };
    EXPECT_EQ(at(0, 11, 5), QColor(Qt::black)); // mark on a selected row
    EXPECT_EQ(at(0, 1, 1), QColor(Qt::white));  // window colour
    EXPECT_EQ(at(1, 11, 5), QColor(Qt::white)); // inverted mark on the focused row
    EXPECT_EQ(at(1, 1, 1), QColor(Qt::black));  // focused row is black
    // Row 2 is unselected, so where the mark's ink would be, the white background shows.
    EXPECT_EQ(at(2, 11, 5), QColor(Qt::white)); // no mark on an unselected row
    // The text begins at 16 + 5 pixels: nothing is drawn between the mark and there.
    for (int row = 0; row < 3; ++row) {
        const QColor background = row == 1 ? QColor(Qt::black) : QColor(Qt::white);
        int firstInk = -1;
        // Scans columns from 16, just past the mark, up to 59 for the first pixel that differs
        // from the row's background; -1 means no ink was found and fails the lower bound.
        for (int x = 16; x < 60 && firstInk < 0; ++x)
            for (int y = 0; y < 16; ++y)
                if (at(row, x, y) != background) {
                    firstInk = x;
                    break;
                }
        // Accepting 21 to 23 leaves room for a first glyph that starts a pixel or two inside its
        // cell.
        EXPECT_GE(firstInk, 21) << row;
        EXPECT_LE(firstInk, 23) << row;
    }
}

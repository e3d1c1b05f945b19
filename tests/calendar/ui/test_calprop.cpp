/*
 * Drives the calendar properties dialog through its real controls and checks both the example page
 * it edits and the state of the controls. The fixture swaps every message box, file chooser, help
 * call and placement hook for a lambda that records its argument and returns a scripted answer, so
 * no test waits on a user or touches preferences. The order these tests keep is: set up the
 * example page, call Activate to copy its settings into the controls, then click or select and
 * read the page back. SettingControls guards the copying so control signals do nothing while it
 * runs or before activation. The last three tests use real style-sheet files in a temporary
 * folder.
 */
#include "calendar/names.h"
#include "calendar/ui/calprop.h"
#include "calendar/ui/calprop_logic.h"
#include "calendar/ui/pageview.h"
#include "widgets/colorbutton.h"
#include "widgets/whatsthis.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Keeps a dialog away from the preferences file and the help window.
void keepToItself(TCalendarProperties& d)
{
    // Empty lambdas replace the hooks so the dialog neither reads nor writes window placement and
    // opens no help.
    d.RestorePlacement = [](QWidget*) {};
    d.SavePlacement = [](QWidget*) {};
    d.ShowHelp = [](int) {};
}

// A dialog whose message boxes, file and font choices are answered by the test.
struct CalPropFixture : ::testing::Test
{
    // Declared before ex so the dialog exists when ex binds to its example calendar; reordering
    // these members would bind the reference to an unconstructed dialog.
    TCalendarProperties dlg;
    TCalendarPage& ex = *dlg.ExampleCalendar();
    QStringList infos;
    QStringList warnings;
    QStringList questions;
    // Questions are answered No unless a test sets this first.
    bool answerYes = false;
    QString saveName;
    QString openName;
    QStringList saved;
    QStringList loaded;
    // Lets a test make the fake load report failure after it has already changed the page.
    bool loadSucceeds = true;
    // Stays -1 until the help hook is called, so a test can tell a call with some context from
    // none at all.
    int helpContext = -1;

    CalPropFixture()
    {
        keepToItself(dlg);
        dlg.ShowInfo = [this](const QString& t) { infos << t; };
        dlg.ShowWarning = [this](const QString& t) { warnings << t; };
        dlg.AskYesNo = [this](const QString& t, const QString& caption) {
            // The caption and text are kept in one string with a bar between them so a single list
            // records both.
            questions << caption + QLatin1Char('|') + t;
            return answerYes;
        };
        dlg.AskSaveStyleSheetName = [this] { return saveName; };
        dlg.AskOpenStyleSheetName = [this] { return openName; };
        dlg.SaveStyleSheet = [this](TCalendarPage&, const QString& n) {
            saved << n;
            return true;
        };
        dlg.LoadStyleSheet = [this](TCalendarPage& page, const QString& n) {
            loaded << n;
            page.SetTitleBGColor(clAqua); // a sheet that fails half-way leaves what it read
            return loadSucceeds;
        };
        dlg.ShowHelp = [this](int c) { helpContext = c; };
        // Every fixture test starts from the default style on 15 March 1998, so expected control
        // positions do not depend on the dialog's own starting page.
        ex.ResetToDefaults(QDate(1998, 3, 15));
    }

    void chooseLayout(int index, int orientation)
    {
        // A negative orientation means keep the current one, as for planners where the group is
        // greyed out.
        if (orientation >= 0)
            dlg.OrientationGroup->Button(orientation)->click();
        // The row is chosen after the orientation because the page layout depends on both: row 0
        // gives LOFullCalendarLS with landscape chosen and loFullCalendar with portrait.
        dlg.LayoutList->setCurrentRow(index);
    }
    void chooseMargin(int which, int index)
    {
        QComboBox* list = dlg.MarginLists[size_t(which)];
        list->setCurrentIndex(index);
        // QComboBox emits activated only for user choices, not for setCurrentIndex, so the signal
        // is raised by hand to reach the dialog's handler.
        emit list->activated(index);
    }
};

} // namespace

TEST_F(CalPropFixture, FirstActivationShowsTheExampleSettings)
{
    ex.SetZoom(0.5f);
    ex.SetStartOfWeek(2);
    ex.SetHeadersStyle(dsWhole);
    ex.SetTitleShowYear(false);
    ex.SetTitleBGColor(clYellow);
    // Activate copies every page setting into the controls; each expectation below pairs a control
    // with the setting changed above.
    dlg.Activate();

    EXPECT_FALSE(dlg.SettingControls);
    EXPECT_EQ(dlg.ZoomLabel->text(), QStringLiteral("50%"));
    EXPECT_EQ(dlg.LayoutList->currentRow(), 1); // the default style: 2 minis, landscape
    EXPECT_EQ(dlg.OrientationGroup->ItemIndex(), 1);
    EXPECT_EQ(dlg.PaperGroup->ItemIndex(), 0);
    EXPECT_EQ(dlg.DatePicker->selectedDate(), QDate(1998, 3, 15));
    // The doubled ampersand is how a literal & is written in Qt label text, where a single one
    // would mark a shortcut.
    EXPECT_EQ(dlg.DateGroup->title(), QStringLiteral("Select Month && Year"));
    EXPECT_EQ(dlg.DateLabel->text(), QLocale().standaloneMonthName(3) + QStringLiteral(" 1998"));
    EXPECT_EQ(dlg.WeekStartsOn->ItemIndex(), 1);
    EXPECT_EQ(dlg.HeaderStyleList->currentIndex(), int(dsWhole));
    EXPECT_EQ(dlg.MiniLineStyleList->currentIndex(), int(mllBoxed));
    EXPECT_FALSE(dlg.ShowYearInTitle->isChecked());
    EXPECT_EQ(dlg.TitleColorButton->Color(), clYellow);
    // One line per month, twelve lines in all.
    EXPECT_EQ(dlg.MonthNamesMemo->toPlainText().split('\n').size(), 12);
    EXPECT_EQ(dlg.DayNamesMemo->toPlainText().split('\n').first(), ex.DayName(1));
    EXPECT_EQ(dlg.Tabs->currentIndex(), 0);
    EXPECT_EQ(dlg.Tabs->tabText(2), QStringLiteral("Fonts && Colors"));
    // Showing it again is not a second activation.
    ex.SetStartOfWeek(1);
    // The start of week changed on the page is not picked up, so the controls are filled from the
    // page only on the first Activate.
    dlg.Activate();
    EXPECT_EQ(dlg.WeekStartsOn->ItemIndex(), 1);
}

TEST_F(CalPropFixture, NewCalendarStartsFromTheDefaultStyle)
{
    ex.SetCalendarLayout(loWeek);
    ex.SetPaperA4(true);
    dlg.ForNewCalendar = true;
    // With ForNewCalendar set, Activate first resets the example to the default style, discarding
    // the week layout and A4 set above.
    dlg.Activate();
    EXPECT_EQ(ex.CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_FALSE(ex.PaperA4());
    EXPECT_EQ(dlg.LayoutList->currentRow(), 1);
}

TEST_F(CalPropFixture, ControlsDoNothingBeforeActivation)
{
    // Before Activate the controls are still being treated as being set up, so none of these three
    // changes reaches the page.
    dlg.ShowYearInMiniTitle->setChecked(false);
    dlg.TitleColorButton->ChooseColor(clRed);
    dlg.LayoutList->setCurrentRow(5);
    EXPECT_TRUE(ex.MiniShowYear());
    EXPECT_EQ(ex.TitleBGColor(), clWhite);
    EXPECT_EQ(ex.CalendarLayout(), loFCMinisInTitleLS);
}

TEST_F(CalPropFixture, DayPlannerIsPortraitOnlyWithAStartingDate)
{
    dlg.Activate();
    // Row 12 picked after landscape still ends portrait-only, shown once DetermineSettings reads
    // the controls back.
    chooseLayout(12, 1);
    EXPECT_EQ(ex.CalendarLayout(), loDay15);
    EXPECT_FALSE(dlg.OrientationGroup->isEnabled());
    EXPECT_TRUE(dlg.StartingTimeButton->isEnabled());
    EXPECT_FALSE(dlg.WeekStartsOn->isEnabled());
    EXPECT_TRUE(dlg.StartingDateMode);
    EXPECT_EQ(dlg.DateGroup->title(), QStringLiteral("Select Starting Date"));
    // In starting-date mode the label shows a full long-format date instead of month and year.
    EXPECT_EQ(dlg.DateLabel->text(), QLocale().toString(QDate(1998, 3, 15), QLocale::LongFormat));

    dlg.DetermineSettings();
    EXPECT_EQ(dlg.OrientationGroup->ItemIndex(), 0);
    EXPECT_EQ(dlg.LayoutList->currentRow(), 12);
}

TEST_F(CalPropFixture, SixMonthLandscapeAndBackToAMonthLayout)
{
    dlg.Activate();
    chooseLayout(4, 1);
    EXPECT_EQ(ex.CalendarLayout(), lopMC6MonthLS);
    // LayoutKind groups layouts; this six-month landscape layout is kind 1, while the default is
    // kind 0 per the OK-warning cases.
    EXPECT_EQ(ex.LayoutKind(), 1);

    chooseLayout(9, -1);
    EXPECT_EQ(dlg.DateGroup->title(), QStringLiteral("Select Starting Date"));
    // The orientation group is greyed for the planner and shows its upright page; the landscape
    // choice acts again on a month layout.
    EXPECT_FALSE(dlg.OrientationGroup->isEnabled());
    EXPECT_EQ(dlg.OrientationGroup->ItemIndex(), 0);
    // Going back to row 0 restores the landscape choice that was made before the planner greyed
    // the group.
    dlg.LayoutList->setCurrentRow(0);
    EXPECT_EQ(ex.CalendarLayout(), LOFullCalendarLS);
    EXPECT_EQ(dlg.OrientationGroup->ItemIndex(), 1);
    dlg.OrientationGroup->Button(0)->click();
    EXPECT_EQ(ex.CalendarLayout(), loFullCalendar);
    EXPECT_FALSE(dlg.StartingDateMode);
    EXPECT_EQ(dlg.DateGroup->title(), QStringLiteral("Select Month && Year"));
    EXPECT_EQ(dlg.DateLabel->text(), QLocale().standaloneMonthName(3) + QStringLiteral(" 1998"));

    // Paper button 0 is Letter and 1 is A4, as the default page shows index 0 with PaperA4 false.
    dlg.PaperGroup->Button(1)->click();
    EXPECT_TRUE(ex.PaperA4());
}

TEST_F(CalPropFixture, EnabledControlsFollowTheLayout)
{
    struct Case
    {
        int index, orientation;
        bool orientationOn, weekOn, mainOn, titleOn, minisOn, timeOn;
    };
    // Each row names a layout row and an orientation, then which control groups should be enabled
    // for it: orientation, week start, main-month options, title options, mini calendars and
    // planner start time.
    const Case cases[] = {
        {0, 0, true, true, true, true, false, false},    // full month
        {1, 1, true, true, true, true, true, false},     // minis in the title
        {3, 1, true, true, true, true, true, false},     // layout 7: the last with a main month
        {4, 0, true, true, false, false, true, false},   // 6 small months
        {8, 1, true, true, false, false, true, false},   // 60 small months
        {9, 0, false, false, false, true, false, false}, // week planner
        {11, 0, false, false, false, true, false, true}, // day planner
    };
    dlg.Activate();
    for (const Case& c : cases) {
        // Controls are checked after each choice, so a control left enabled by an earlier row
        // shows up as a failure on the next.
        chooseLayout(c.index, c.orientation);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(dlg.OrientationGroup->isEnabled(), c.orientationOn);
        EXPECT_EQ(dlg.WeekStartsOn->isEnabled(), c.weekOn);
        EXPECT_EQ(dlg.ShowYearInTitle->isEnabled(), c.mainOn);
        EXPECT_EQ(dlg.WeekNumbersCheck->isEnabled(), c.mainOn);
        EXPECT_EQ(dlg.MoonPhasesCheck->isEnabled(), c.mainOn);
        EXPECT_EQ(dlg.CellFontButton->isEnabled(), c.mainOn);
        EXPECT_EQ(dlg.LineStyleList->isEnabled(), c.mainOn);
        EXPECT_EQ(dlg.TitleFontButton->isEnabled(), c.titleOn);
        EXPECT_EQ(dlg.HeaderStyleList->isEnabled(), c.titleOn);
        EXPECT_EQ(dlg.MiniCalColorButton->isEnabled(), c.minisOn);
        EXPECT_EQ(dlg.MiniLineStyleList->isEnabled(), c.minisOn);
        EXPECT_EQ(dlg.StartingTimeButton->isEnabled(), c.timeOn);
    }
}

TEST_F(CalPropFixture, DateButtonsMoveTheExampleDate)
{
    // 29 February 2024 is used because the year buttons must then land on a year without that day.
    ex.StoreDate(29, 2, 2024);
    dlg.Activate();
    ASSERT_EQ(dlg.DatePicker->selectedDate(), QDate(2024, 2, 29));
    dlg.PrevYearButton->click();
    // 2024-02-29 minus a year has no 29th, so it clamps to 2023-02-28; the day stays 28 through
    // the next-month, next-year and previous-month clicks that follow.
    EXPECT_EQ(dlg.DatePicker->selectedDate(), QDate(2023, 2, 28));
    EXPECT_EQ(ex.MainCalYear(), 2023);
    EXPECT_EQ(ex.MainCalDay(), 28);
    dlg.NextMonthButton->click();
    EXPECT_EQ(ex.MainCalMonth(), 3);
    dlg.NextYearButton->click();
    dlg.PrevMonthButton->click();
    EXPECT_EQ(dlg.DatePicker->selectedDate(), QDate(2024, 2, 28));
    // The page date follows the now button, compared field by field with today's date.
    dlg.NowButton->click();
    EXPECT_EQ(ex.MainCalYear(), QDate::currentDate().year());
    EXPECT_EQ(ex.MainCalDay(), QDate::currentDate().day());
}

TEST_F(CalPropFixture, ADayTheMonthLacksBecomesItsLastDay)
{
    dlg.DatePicker->setSelectedDate(QDate(2026, 1, 31));
    // Day 0 means the page holds no day, so the picker's own day is kept: 31 January moved to
    // April becomes 30 April, April's last day.
    ex.StoreDate(0, 4, 2026); // a page without a day
    dlg.Activate();
    EXPECT_EQ(dlg.DatePicker->selectedDate(), QDate(2026, 4, 30));
    EXPECT_EQ(ex.MainCalDay(), 30);
    EXPECT_EQ(ex.MainCalMonth(), 4);
}

TEST_F(CalPropFixture, ControlsReachTheExample)
{
    dlg.Activate();
    dlg.WeekStartsOn->Button(1)->click();
    EXPECT_EQ(ex.StartOfWeek(), 2);
    QTest::mouseClick(dlg.ShowYearInMiniTitle, Qt::LeftButton, {},
                      QPoint(8, dlg.ShowYearInMiniTitle->height() / 2));
    EXPECT_FALSE(ex.MiniShowYear());
    dlg.HeaderColorButton->ChooseColor(clNavy);
    dlg.MiniCalColorButton->ChooseColor(clSilver);
    EXPECT_EQ(ex.HeadersBGColor(), clNavy);
    EXPECT_EQ(ex.MiniCalBGColor(), clSilver);
    dlg.MiniHeaderStyleList->setCurrentIndex(2);
    // Line style index 2 sets both the line layout and the border, so one list drives two page
    // fields.
    dlg.LineStyleList->setCurrentIndex(2);
    EXPECT_EQ(ex.MiniHeadersStyle(), dsWhole);
    EXPECT_EQ(ex.CalendarLineLayout(), llCellsOnly);
    EXPECT_EQ(ex.CalendarBorder(), cbNone);
    dlg.WeekNumbersCheck->click();
    dlg.MoonPhasesCheck->click();
    EXPECT_TRUE(ex.WeekNumbers());
    EXPECT_TRUE(ex.MoonPhases());
}

TEST_F(CalPropFixture, TheExampleViewFollowsTheExample)
{
    ex.SetZoom(0.5f);
    dlg.Activate();
    // The scroll area holds a PageView that draws the example page itself, not a copy of it.
    auto* view = qobject_cast<PageView*>(dlg.ExampleArea->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Page(), &ex);
    view->RenderFrame();
    const QImage before = view->Frame();
    dlg.TitleColorButton->ChooseColor(clRed);
    view->RenderFrame();
    // Rendering again after a colour change gives a different image, so the view redraws from the
    // live page.
    EXPECT_NE(view->Frame(), before);

    const int width = view->width();
    dlg.ZoomOutButton->click();
    EXPECT_LT(view->width(), width);
    // The view is resized to the page's window size at the new zoom, so zooming out shrinks it.
    EXPECT_EQ(view->width(), ex.WindowSize().width());
}

TEST_F(CalPropFixture, FontButtonsPresetTheDialogAndTakeItsChoice)
{
    TFont seen;
    bool accept = true;
    // The stub records the font it was offered and, when accepting, replaces it keeping only the
    // colour.
    dlg.AskFont = [&](TFont& f) {
        seen = f;
        if (accept)
            f = TFont(QStringLiteral("Arial"), 30, fsItalic, f.Color());
        return accept;
    };
    dlg.Activate();
    dlg.TitleFontButton->click();
    // The dialog presets the chooser with the page's current title font, the default Times New
    // Roman.
    EXPECT_EQ(seen.Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(ex.TitleFont().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(ex.TitleFont().Size(), 30);
    EXPECT_EQ(ex.TitleFont().Style(), TFontStyles(fsItalic));

    accept = false;
    const TFont before = ex.MiniCellFont();
    dlg.MiniCellFontButton->click();
    // A cancelled chooser leaves the page font exactly as it was.
    EXPECT_EQ(ex.MiniCellFont(), before);
}

TEST_F(CalPropFixture, OkWarnsOnlyWhenTheLayoutKindChangesOnAPageWithText)
{
    struct Case
    {
        bool hasText;
        int pageKind;
        int index;
        bool yes;
        bool asked, accepted;
    };
    // Each case gives whether the page has text, its layout kind, the new row, the scripted
    // answer, and whether a question and acceptance are expected.
    const Case cases[] = {
        {true, 0, 5, false, true, false},  // month → 12 small months, answered No
        {true, 0, 5, true, true, true},    // answered Yes
        {true, 0, 2, false, false, true},  // month layout to month layout: same kind
        {false, 0, 5, false, false, true}, // no text on the page
        {true, 4, 12, false, true, false}, // day planner 10 → 15 changes the kind
    };
    for (const Case& c : cases) {
        // A fresh dialog per case, since OK closes it and its result must start unset.
        TCalendarProperties d;
        keepToItself(d);
        QStringList asked;
        d.AskYesNo = [&](const QString& t, const QString& caption) {
            asked << caption << t;
            return c.yes;
        };
        // PageHasText and PageLayoutKind describe the real page being edited, not the example, so
        // they must be set before OK is pressed.
        d.PageHasText = c.hasText;
        d.PageLayoutKind = c.pageKind;
        d.ExampleCalendar()->ResetToDefaults(QDate(1998, 3, 15));
        d.Activate();
        d.LayoutList->setCurrentRow(c.index);
        d.OkButton->click();
        SCOPED_TRACE(c.index);
        EXPECT_EQ(!asked.isEmpty(), c.asked);
        // Answering No keeps the dialog open, so its result is not Accepted.
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        if (c.asked) {
            EXPECT_EQ(asked[0], QStringLiteral("WARNING"));
            EXPECT_EQ(asked[1],
                      QStringLiteral("Warning: changing to this type of layout\nwill erase "
                                     "all text and icons from the current\ncalendar. Proceed?"));
        }
    }
}

TEST_F(CalPropFixture, OkWarnsBeforeAnotherMonthDropsTheNotes)
{
    struct Case
    {
        bool hasText;
        // A pointer to a button member lets each case pick which button to click on its own
        // dialog.
        QPushButton* TCalendarProperties::*button; // nullptr: the month stays
        bool yes;
        bool asked, accepted;
    };
    const Case cases[] = {
        {true, &TCalendarProperties::NextMonthButton, false, true, false},
        {true, &TCalendarProperties::NextMonthButton, true, true, true},
        {true, &TCalendarProperties::PrevYearButton, false, true, false},
        {true, nullptr, false, false, true},
        {false, &TCalendarProperties::NextMonthButton, false, false, true},
    };
    for (const Case& c : cases) {
        TCalendarProperties d;
        keepToItself(d);
        QStringList asked;
        d.AskYesNo = [&](const QString& t, const QString& caption) {
            asked << caption << t;
            return c.yes;
        };
        d.ExampleCalendar()->ResetToDefaults(QDate(1998, 3, 15));
        d.PageHasText = c.hasText;
        // The page kind is taken from the example so only the date change can trigger the
        // question.
        d.PageLayoutKind = d.ExampleCalendar()->LayoutKind();
        // PageMonth and PageYear are the month shown on the real page; moving the example away
        // from March 1998 is what counts as another month.
        d.PageMonth = 3;
        d.PageYear = 1998;
        d.Activate();
        if (c.button)
            (d.*c.button)->click();
        d.OkButton->click();
        SCOPED_TRACE(asked.join(' ').toStdString());
        EXPECT_EQ(!asked.isEmpty(), c.asked);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        if (c.asked) {
            EXPECT_TRUE(asked[1].contains(QStringLiteral("erase all text")));
        }
    }
}

TEST_F(CalPropFixture, MarginListsShowStepsAndSetInches)
{
    // The expectations below show only what the lists display and store, not which margin each
    // argument sets.
    ex.StoreMargins(0.6f, 0.0f, 1.5f, 0.0f);
    dlg.Activate();
    EXPECT_EQ(dlg.MarginLists[0]->currentText(), QStringLiteral("½ Inch"));
    // 0.6 inch is not a step in the list; the list shows the nearest step while the page keeps
    // 0.6.
    EXPECT_EQ(ex.LeftMarginInch(), 0.6f);      // shown rounded, kept exact
    EXPECT_EQ(dlg.MarginLists[1]->count(), 6); // top: no empty entry yet
    EXPECT_EQ(dlg.MarginLists[1]->currentIndex(), 0);
    EXPECT_EQ(dlg.MarginLists[2]->currentIndex(), 5);
    // Index 6, the seventh entry, is the empty one standing for no margin.
    EXPECT_EQ(dlg.MarginLists[3]->currentIndex(), 6); // no margin: the empty entry

    // Choosing the empty entry sets the margin to 0.
    chooseMargin(0, 6);
    EXPECT_EQ(ex.LeftMarginInch(), 0.0f);
    chooseMargin(1, 2);
    EXPECT_EQ(ex.TopMarginInch(), 0.75f);
    // Steps seen here: index 1 is 0.5, 2 is 0.75, 3 is 1.0 and 4 is 1.25 inches.
    chooseMargin(3, 3);
    EXPECT_EQ(ex.BottomMarginInch(), 1.0f);
}

TEST_F(CalPropFixture, SwitchingUnitsKeepsEachSelection)
{
    dlg.Activate();
    chooseMargin(0, 4);
    chooseMargin(1, 1);
    chooseMargin(2, 6);
    dlg.UseMillimeters->click();
    // 1.25 inch is 31.75 mm, shown as 32 mm; 0.5 inch is 12.7 mm, shown as 13 mm.
    EXPECT_EQ(dlg.MarginLists[0]->currentText(), QStringLiteral("32 mm"));
    EXPECT_EQ(dlg.MarginLists[1]->currentText(), QStringLiteral("13 mm"));
    EXPECT_EQ(dlg.MarginLists[2]->currentIndex(), 6);
    dlg.UseInches->click();
    EXPECT_EQ(dlg.MarginLists[0]->currentText(), QStringLiteral("1¼ Inch"));
    // After the round trip the top list has its empty entry too, making seven.
    EXPECT_EQ(dlg.MarginLists[1]->count(), 7);
    EXPECT_EQ(dlg.MarginLists[1]->currentIndex(), 1);
    // The switch itself changes no margin.
    EXPECT_EQ(ex.LeftMarginInch(), 1.25f);
    EXPECT_EQ(ex.TopMarginInch(), 0.5f);
    EXPECT_EQ(ex.RightMarginInch(), 0.0f);
    // The switch repopulates the lists while setting controls; the flag being clear again means
    // later choices reach the page.
    EXPECT_FALSE(dlg.SettingControls);
}

// The dialog and its buttons are on the screen whatever its size, and so is the whole example
// page at 30 % where the screen has the room: the tab row scrolls where the screen is narrower
// than the nine tabs, and on a very small screen the example scrolls too.
TEST_F(CalPropFixture, TheDialogAndItsExamplePageStayOnTheScreen)
{
    ex.SetZoom(0.3f);
    auto* view = qobject_cast<PageView*>(dlg.ExampleArea->widget());
    ASSERT_NE(view, nullptr);
    // Checks the dialog frame lies in the given area, the example and OK button lie inside the
    // dialog, and, when wholePage is set, the whole page view fits in the scroll viewport.
    auto expectInside = [&](const QRect& area, bool wholePage) {
        EXPECT_TRUE(area.contains(dlg.frameGeometry()))
            << dlg.frameGeometry().x() << "," << dlg.frameGeometry().y() << " "
            << dlg.frameGeometry().width() << "x" << dlg.frameGeometry().height();
        for (const QWidget* w :
             {static_cast<QWidget*>(dlg.ExampleArea), static_cast<QWidget*>(dlg.OkButton)})
            EXPECT_TRUE(dlg.rect().contains(QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size())));
        if (wholePage) {
            EXPECT_TRUE(dlg.ExampleArea->viewport()->rect().contains(view->geometry()))
                << dlg.ExampleArea->viewport()->width() << "x"
                << dlg.ExampleArea->viewport()->height();
        }
    };
    // Shown on the offscreen screen, 800 pixels wide: the example may scroll there.
    dlg.show();
    const QRect screen = dlg.screen()->availableGeometry();
    // The test relies on a narrow screen below 850 pixels so the tab row must scroll there.
    ASSERT_LT(screen.width(), 850);
    {
        SCOPED_TRACE("shown");
        expectInside(screen, false);
        EXPECT_TRUE(dlg.Tabs->usesScrollButtons());
    }

    // Each case fits the dialog to an area and says whether the nine tabs need scroll buttons in
    // it.
    const struct
    {
        QRect area;
        bool scrolls;
    } cases[] = {
        {QRect(0, 0, 1600, 1200), false},  // room for every tab
        {QRect(0, 0, 853, 533), true},     // 1280 x 800 at 150 %
        {QRect(1280, 40, 853, 533), true}, // a second screen right of the first
        {QRect(0, 0, 1600, 1200), false},  // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.x());
        SCOPED_TRACE(c.area.width());
        // FitToArea is called with areas larger and smaller than the real screen, and with an
        // offset origin, to check both resizing and positioning.
        dlg.FitToArea(c.area);
        expectInside(c.area, true);
        EXPECT_EQ(dlg.Tabs->usesScrollButtons(), c.scrolls);
        if (!c.scrolls) {
            const QTabBar* bar = dlg.Tabs->tabBar();
            // Without scroll buttons every tab, up to the last, must be fully visible in the bar.
            EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width());
        }
    }
}

TEST_F(CalPropFixture, ZoomButtonsStopAtTwentyAndHundredPercent)
{
    ex.SetZoom(0.5f);
    dlg.Activate();
    // More clicks than needed from 50 %: the extra ones stop at 100 %.
    for (int i = 0; i < 8; ++i)
        dlg.ZoomInButton->click();
    EXPECT_EQ(dlg.ZoomLabel->text(), QStringLiteral("100%"));
    EXPECT_FLOAT_EQ(ex.Zoom(), 1.0f);
    // Twelve clicks down go past 20 % and stop there.
    for (int i = 0; i < 12; ++i)
        dlg.ZoomOutButton->click();
    EXPECT_EQ(dlg.ZoomLabel->text(), QStringLiteral("20%"));
    EXPECT_FLOAT_EQ(ex.Zoom(), 0.2f);
}

TEST_F(CalPropFixture, NameMemosApplyTheirLinesOnLeaving)
{
    dlg.Activate();
    const QString november = ex.MonthName(11);
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("M%1").arg(i);
    // Ten names plus a trailing newline: months 1 to 10 change, 11 and 12 keep their names, so a
    // short memo does not blank the rest.
    dlg.MonthNamesMemo->setPlainText(ten.join('\n') + '\n');
    QFocusEvent out(QEvent::FocusOut);
    // Names are taken from the memo only when it loses focus, so the event is sent by hand.
    QCoreApplication::sendEvent(dlg.MonthNamesMemo, &out);
    EXPECT_EQ(ex.MonthName(1), QStringLiteral("M1"));
    EXPECT_EQ(ex.MonthName(10), QStringLiteral("M10"));
    EXPECT_EQ(ex.MonthName(11), november);

    dlg.DayNamesMemo->setPlainText(QStringLiteral("Sun\nMon"));
    QCoreApplication::sendEvent(dlg.DayNamesMemo, &out);
    EXPECT_EQ(ex.DayName(2), QStringLiteral("Mon"));
    // DayName is 1-based and the table 0-based, so day 3 is days[2], the English default left in
    // place.
    EXPECT_EQ(ex.DayName(3), LanguageNames(Language::English).days[2]);
}

TEST_F(CalPropFixture, LanguageButtonsFillAndApplyTheNames)
{
    dlg.Activate();
    // A language button sets both the page names and the memo text at once.
    dlg.LanguageButtons[2]->click(); // "Deutsch"
    EXPECT_EQ(dlg.LanguageButtons[2]->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(ex.MonthName(3), QStringLiteral("März"));
    EXPECT_EQ(ex.DayName(1), QStringLiteral("Sonntag"));
    EXPECT_EQ(dlg.DayNamesMemo->toPlainText().split('\n').first(), QStringLiteral("Sonntag"));
    dlg.LanguageButtons[1]->click(); // "Français"
    EXPECT_EQ(ex.MonthName(3), QStringLiteral("Mars"));
    dlg.LanguageButtons[0]->click();
    EXPECT_EQ(ex.MonthName(3), QStringLiteral("March"));
    // Refilling the memo puts its cursor back at the start.
    EXPECT_EQ(dlg.MonthNamesMemo->textCursor().position(), 0);
}

// Any language Qt knows, found by typing part of its name, gives its stand-alone names; a
// built-in set afterwards drops the locale again.
TEST_F(CalPropFixture, AnyLanguageFoundByNameFillsTheNames)
{
    dlg.Activate();
    // The list holds the locales Qt knows, far more than the built-in languages.
    EXPECT_GT(dlg.LocaleList->count(), 200);
    dlg.LocaleList->setFocus();
    dlg.LocaleList->lineEdit()->clear();
    // The typed native name finds one entry whose text begins with the English name, so a match
    // need not start the entry.
    QTest::keyClicks(dlg.LocaleList->lineEdit(), QStringLiteral("polski (Pol"));
    QAbstractItemView* popup = dlg.LocaleList->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 1);
    EXPECT_TRUE(popup->model()->index(0, 0).data().toString().startsWith(
        QStringLiteral("Polish (Poland)")));
    QTest::keyClick(popup, Qt::Key_Down);
    // Down then Return picks the single suggestion into the line edit; the locale applies only on
    // the button press that follows.
    QTest::keyClick(popup, Qt::Key_Return);
    dlg.UseLocaleButton->click();
    EXPECT_EQ(ex.NamesLocale(), QStringLiteral("pl_PL"));
    EXPECT_EQ(ex.MonthName(1), QString::fromUtf16(u"styczeń"));
    EXPECT_EQ(ex.DayName(2), QString::fromUtf16(u"poniedziałek"));
    EXPECT_EQ(dlg.MonthNamesMemo->toPlainText().split('\n').at(2), QStringLiteral("marzec"));

    dlg.LanguageButtons[2]->click(); // "Deutsch"
    // A built-in language clears both the stored locale and the combo text.
    EXPECT_TRUE(ex.NamesLocale().isEmpty());
    EXPECT_TRUE(dlg.LocaleList->currentText().isEmpty());
}

TEST_F(CalPropFixture, StartingTimeFromTheTimeDialog)
{
    // -1 marks that the time dialog was not called.
    TDateTime offered = -1;
    dlg.AskTime = [&](TDateTime& t) {
        offered = t;
        t = 13.5 / 24.0;
        return true;
    };
    dlg.Activate();
    // The default layout greys this button, so it is enabled by hand to test the handler alone.
    dlg.StartingTimeButton->setEnabled(true);
    dlg.StartingTimeButton->click();
    // The offered time is the page's current start, 08:00 as a fraction of a day.
    EXPECT_DOUBLE_EQ(offered, 8.0 / 24.0);
    EXPECT_DOUBLE_EQ(ex.PlannerStartTime(), 13.5 / 24.0);
    EXPECT_EQ(dlg.TimeLabel->text(), FormatShortTime(13.5 / 24.0));

    // A label without a valid time offers the current time instead.
    dlg.TimeLabel->setText(QStringLiteral("??"));
    dlg.AskTime = [&](TDateTime& t) {
        offered = t;
        return false;
    };
    const QTime now = QTime::currentTime();
    dlg.StartingTimeButton->click();
    // Fractions times 24 times 60 give minutes; a one-minute tolerance covers the clock ticking
    // between reading now and clicking.
    EXPECT_NEAR(offered * 24 * 60, now.hour() * 60 + now.minute(), 1.0);
    EXPECT_DOUBLE_EQ(ex.PlannerStartTime(), 13.5 / 24.0); // cancelled: unchanged
}

TEST_F(CalPropFixture, StyleSheetNamesAreChecked)
{
    dlg.Activate();
    // Names with the wrong extension are refused with a message before the save or load hook is
    // called.
    saveName = QStringLiteral("/tmp/look.txt");
    dlg.SaveStyleButton->click();
    openName = QStringLiteral("/tmp/look.qvf");
    dlg.LoadStyleButton->click();
    EXPECT_EQ(infos, QStringList({QStringLiteral("Must save as a Calendar Style Sheet (*.QVS)"),
                                  QStringLiteral("Must be a Calendar Style Sheet (*.QVS)")}));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(loaded.isEmpty());

    infos.clear();
    // Upper and lower case extensions are both accepted.
    saveName = QStringLiteral("/tmp/MyStyle.QVS");
    dlg.SaveStyleButton->click();
    openName = QStringLiteral("/tmp/style.qvs");
    dlg.LoadStyleButton->click();
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_EQ(saved, QStringList({saveName}));
    EXPECT_EQ(loaded, QStringList({openName}));
    // The fake load set the title colour, and the colour button shows it, so the controls are
    // refilled after loading.
    EXPECT_EQ(dlg.TitleColorButton->Color(), clAqua); // controls refreshed from the sheet

    // Cancelled file dialogs do nothing.
    saveName.clear();
    openName.clear();
    // An empty name from the file chooser means cancelled; neither hook runs.
    dlg.SaveStyleButton->click();
    dlg.LoadStyleButton->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(loaded.size(), 1);
}

TEST_F(CalPropFixture, UnreadableStyleSheetIsReportedAndControlsRefreshed)
{
    dlg.Activate();
    loadSucceeds = false;
    openName = QStringLiteral("/tmp/broken.QVS");
    // A failed load gives one warning and no info message.
    dlg.LoadStyleButton->click();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(infos.isEmpty());
    EXPECT_EQ(warnings[0], QStringLiteral("Unable to open /tmp/broken.QVS. Possibly \ncorrupted, "
                                          "possibly not a Calendar Style file"));
    // Controls are refreshed even on failure, since the fake load changed the page before
    // reporting the error.
    EXPECT_EQ(dlg.TitleColorButton->Color(), ex.TitleBGColor());
    EXPECT_FALSE(dlg.SettingControls);
    dlg.ShowYearInTitle->setChecked(!ex.TitleShowYear());
    // Toggling the box changes the page to match, showing SettingControls was reset after the
    // refresh.
    EXPECT_EQ(dlg.ShowYearInTitle->isChecked(), ex.TitleShowYear()); // controls act again
}

TEST_F(CalPropFixture, DefaultStyleResetsExampleAndControls)
{
    dlg.Activate();
    chooseLayout(10, -1);
    dlg.WeekStartsOn->Button(1)->click();
    // The default button resets the example and refills the controls, undoing the planner layout
    // and week start.
    dlg.DefaultStyleButton->click();
    EXPECT_EQ(ex.CalendarLayout(), loFCMinisInTitleLS);
    EXPECT_EQ(ex.StartOfWeek(), 1);
    EXPECT_EQ(dlg.LayoutList->currentRow(), 1);
    EXPECT_EQ(dlg.WeekStartsOn->ItemIndex(), 0);
    EXPECT_TRUE(dlg.OrientationGroup->isEnabled());
    EXPECT_FALSE(dlg.SettingControls);
}

TEST_F(CalPropFixture, ControlsExplainThemselves)
{
    struct Case
    {
        QWidget* control;
        const char* text;
    };
    // Each control's tooltip and What's This text are the same string.
    const Case cases[] = {
        {dlg.LayoutList, "Select a layout for the calendar from this list"},
        {dlg.NowButton, "Click for today's date"},
        {dlg.CellFontButton, "Select theNumber Cells font\n(the number cells are the part of the "
                             "calendar \nshowing the individual days by number)"},
        {dlg.MiniHeaderColorButton,
         "Select the Mini Calendar Header background color\n(the header is the part of the "
         "calendar showing \nthe names of the days)"},
        {dlg.MiniHeaderFontButton, "Select the Mini Calendar Header font\n(the header is the part "
                                   "of the calendar showing \nthe names of the days)"},
        {dlg.LanguageButtons[3], "Use Italian names for the months \nand days of the week."},
        {dlg.MarginLists[1], "Select the top margin for the printed calendar"},
        {dlg.ZoomOutButton, "Click to zoom out (make the calendar smaller)"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.control->toolTip(), text);
        // The What's This text is looked up through the dialog's helper, not the widget's own
        // property.
        EXPECT_EQ(dlg.WhatsThis->TextOf(c.control), text);
    }
}

TEST_F(CalPropFixture, HelpOpensTheContextOfTheShownPage)
{
    // The help context depends on the current tab: 2108 for tab 8 and 2100 for tab 0.
    dlg.Tabs->setCurrentIndex(8);
    dlg.HelpButton->click();
    EXPECT_EQ(helpContext, 2108);
    dlg.Tabs->setCurrentIndex(0);
    dlg.HelpButton->click();
    EXPECT_EQ(helpContext, 2100);
}

TEST_F(CalPropFixture, ClosingSavesThePlacement)
{
    int restored = 0;
    int savedPlacements = 0;
    dlg.RestorePlacement = [&](QWidget*) { ++restored; };
    dlg.SavePlacement = [&](QWidget*) { ++savedPlacements; };
    // The click is queued so it runs inside the event loop exec starts; calling it first would
    // leave exec waiting.
    QTimer::singleShot(0, &dlg, [&] { dlg.CancelButton->click(); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(restored, 1);
    // One exec restores the placement once and saves it once on close.
    EXPECT_EQ(savedPlacements, 1);
}

// The dialog's own file services on real files.
TEST(CalPropStyleSheets, ASheetSavedFromOneCalendarGivesAnotherTheSameLook)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("look.QVS"));
    TCalendarProperties first;
    keepToItself(first);
    first.ExampleCalendar()->ResetToDefaults(QDate(1998, 3, 15));
    first.AskSaveStyleSheetName = [&] { return name; };
    first.Activate();
    // Row 3, teal title, the fifth language button and right margin step 4 are all written to the
    // sheet.
    first.LayoutList->setCurrentRow(3);
    first.TitleColorButton->ChooseColor(clTeal);
    first.LanguageButtons[4]->click();
    first.MarginLists[2]->setCurrentIndex(4);
    // As in chooseMargin, activated must be raised by hand.
    emit first.MarginLists[2]->activated(4);
    first.SaveStyleButton->click();
    ASSERT_TRUE(QFileInfo::exists(name));

    TCalendarProperties second;
    keepToItself(second);
    // The second page starts from a different date so the check on the month can show the sheet
    // does not carry one.
    second.ExampleCalendar()->ResetToDefaults(QDate(2026, 7, 1));
    second.AskOpenStyleSheetName = [&] { return name; };
    QStringList infos;
    second.ShowInfo = [&](const QString& t) { infos << t; };
    second.Activate();
    second.LoadStyleButton->click();
    EXPECT_TRUE(infos.isEmpty());
    const TCalendarPage& a = *first.ExampleCalendar();
    const TCalendarPage& b = *second.ExampleCalendar();
    EXPECT_EQ(b.CalendarLayout(), a.CalendarLayout());
    EXPECT_EQ(b.TitleBGColor(), clTeal);
    EXPECT_EQ(b.MonthName(3), a.MonthName(3));
    // Margin step 4 is 1.25 inches, carried through the file.
    EXPECT_EQ(b.RightMarginInch(), 1.25f);
    EXPECT_EQ(second.LayoutList->currentRow(), 3); // the controls show the sheet
    EXPECT_EQ(second.TitleColorButton->Color(), clTeal);
    // The loaded style changes the look but not the date, so July stays.
    EXPECT_EQ(b.MainCalMonth(), 7); // a sheet carries no date
}

TEST(CalPropStyleSheets, AFailedSaveIsReported)
{
    QTemporaryDir dir;
    // A path through folders that do not exist makes the save fail.
    const QString name = dir.filePath(QStringLiteral("no/such/folder/look.QVS"));
    TCalendarProperties d;
    keepToItself(d);
    QStringList infos;
    d.ShowInfo = [&](const QString& t) { infos << t; };
    QStringList warnings;
    d.ShowWarning = [&](const QString& t) { warnings << t; };
    d.AskSaveStyleSheetName = [&] { return name; };
    d.Activate();
    d.SaveStyleButton->click();
    EXPECT_TRUE(infos.isEmpty());
    // The warning names the full path; no info message is shown and no file is left behind.
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Unable to save ") + name}));
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST(CalPropStyleSheets, AnUnreadableSheetLeavesTheExampleAsItWas)
{
    QTemporaryDir dir;
    TCalendarPage good;
    good.ResetToDefaults(QDate(1998, 3, 15));
    good.SetTitleBGColor(clLime);
    const QString goodName = dir.filePath(QStringLiteral("good.qvs"));
    // A real sheet is saved to get valid bytes to cut short.
    good.SaveStyleSheet(goodName);
    QFile goodFile(goodName);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();

    // Cut short at several places, and bytes that are no style sheet at all.
    const QByteArray bad[] = {bytes.left(bytes.size() / 2), bytes.left(bytes.size() - 1),
                              QByteArray("not a style sheet"), QByteArray()};
    for (const QByteArray& content : bad) {
        const QString name = dir.filePath(QStringLiteral("bad.qvs"));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();

        TCalendarPage page;
        page.ResetToDefaults(QDate(2026, 7, 1));
        TCalendarPage before;
        // A separate page copies the style before loading, to compare against afterwards.
        before.AssignStyleFrom(page);
        EXPECT_FALSE(LoadStyleSheetWhole(page, name)) << content.size();
        // A failing load leaves the page's style exactly as it was, unlike the fixture's fake load
        // which changed it.
        EXPECT_TRUE(page.SameStyleAs(before)) << content.size();
    }
    TCalendarPage page;
    // A missing file fails in the same way, while the intact sheet still loads and gives the lime
    // title.
    EXPECT_FALSE(LoadStyleSheetWhole(page, dir.filePath(QStringLiteral("missing.qvs"))));
    EXPECT_TRUE(LoadStyleSheetWhole(page, goodName));
    EXPECT_EQ(page.TitleBGColor(), clLime);
}

// The floating calendar's properties dialog offscreen: its controls and lists, the sample
// that follows every control once the dialog is shown, the font and colour choices, OK and
// Cancel through the calendar's "Properties" command, help and "What's this?".
#include "objects/flatcal/tgflatcalendar.h"
#include "objects/flatcal/ui/tflatcalendareditor.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"
#include "tests/support/menus.h"
#include "widgets/colorbutton.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs `act` on the modal dialog once it is shown.
void whenShown(std::function<void(TFlatCalendarEditor&)> act)
{
    // A zero-delay timer runs once the event loop turns again. This happens inside the modal
    // dialog's own loop, after the command that opened it has blocked.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<TFlatCalendarEditor*>(QApplication::activeModalWidget());
        // A failed ASSERT returns only from this lambda, so `act` is skipped when no modal dialog
        // is up.
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

QStringList items(const QComboBox* box)
{
    // Returns the combo box's item texts in order, so lists can be compared whole.
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The caption of the label whose buddy is the control.
QString labelOf(const QWidget* control)
{
    // Returns an empty string when no label in the control's window names the control as its
    // buddy.
    for (const QLabel* l : control->window()->findChildren<QLabel*>())
        if (l->buddy() == control)
            return l->text();
    return {};
}

// A shown dialog whose sample is a 1998 February calendar of 200 x 160 pixels.
struct ShownEditor
{
    TFlatCalendarEditor dialog;
    ShownEditor()
    {
        // The sample is set before `show()` because the controls take the sample's values when the
        // dialog is shown.
        dialog.Sample()->SetBounds(0, 0, 200, 160);
        dialog.Sample()->SetYear(1998);
        dialog.Sample()->SetMonth(2);
        dialog.show();
    }
};

} // namespace

TEST(FlatCalendarEditor, ControlsAndLists)
{
    TFlatCalendarEditor d;
    EXPECT_EQ(d.windowTitle(), "Floating Calendar Properties");
    // The sample box must be 254 x 146 with a white base colour.
    EXPECT_EQ(d.SampleBox()->size(), QSize(254, 146));
    EXPECT_EQ(d.SampleBox()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(d.Sample()->Zoom(), 1.0f);

    const QStringList months = items(d.MonthBox());
    EXPECT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), "January");
    EXPECT_EQ(months.last(), "December");
    EXPECT_EQ(d.YearBox()->minimum(), 1950);
    EXPECT_EQ(d.YearBox()->maximum(), 2500);
    EXPECT_EQ(d.YearBox()->value(), QDate::currentDate().year());
    EXPECT_EQ(d.WeekStartGroup()->title(), "Week Starts On");
    EXPECT_EQ(d.WeekStartGroup()->toolTip(), "Select the day that the calendar week starts on");
    EXPECT_EQ(d.SundayButton()->text(), "Sunday");
    EXPECT_EQ(d.MondayButton()->text(), "Monday");
    EXPECT_EQ(d.ShowYearBox()->text(), "Show Year in Title");
    EXPECT_EQ(items(d.HeaderStyleBox()),
              QStringList({"First Character", "First Three Characters", "Whole Word"}));
    EXPECT_EQ(labelOf(d.HeaderStyleBox()), "Header Style");
    EXPECT_EQ(items(d.LanguageBox()),
              QStringList({"English", "Deutsch", "Français", "L'italiano", "Español"}));
    EXPECT_EQ(labelOf(d.LanguageBox()), "Language");
    EXPECT_EQ(d.TitleFontButton()->text(), "Title Font");
    EXPECT_EQ(d.HeaderFontButton()->text(), "Header Font");
    EXPECT_EQ(d.CellFontButton()->text(), "Cell Font");

    // All three border boxes share one item order: None, All, Top, Bottom, Top & Bottom. Index 4
    // is therefore Top & Bottom.
    const QStringList borders = {"None", "All", "Top", "Bottom", "Top & Bottom"};
    const struct
    {
        QComboBox* box;
        const char* caption;
    } borderBoxes[] = {{d.CalendarBorderBox(), "Calendar "},
                       {d.HeaderBorderBox(), "Header"},
                       {d.CellBorderBox(), "Cell "}};
    for (const auto& b : borderBoxes) {
        EXPECT_EQ(items(b.box), borders);
        EXPECT_EQ(labelOf(b.box), b.caption);
        EXPECT_EQ(qobject_cast<QGroupBox*>(b.box->parentWidget())->title(), "Borders");
    }
    const struct
    {
        TColorButton* button;
        const char* caption;
        const char* group;
    } colours[] = {{d.TitleBackground(), "Title Background", "Colors"},
                   {d.HeaderBackground(), "Header Background ", "Colors"},
                   {d.BodyBackground(), "Body Background ", "Colors"},
                   {d.ShadowColorButton(), "Color", "Shadow"}};
    for (const auto& c : colours) {
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_EQ(qobject_cast<QGroupBox*>(c.button->parentWidget())->title(), c.group);
        // Each colour button must offer 20 palette swatches and an "&Other" button. The ampersand
        // marks the button's keyboard mnemonic.
        EXPECT_EQ(c.button->PaletteSwatches().size(), 20);
        ASSERT_NE(c.button->OtherButton(), nullptr);
        EXPECT_EQ(c.button->OtherButton()->text(), "&Other");
    }
    EXPECT_EQ(d.TransparentBox()->text(), "Transparent");
    EXPECT_EQ(items(d.OrientationBox()),
              QStringList({"Lower Right", "Lower Left", "UpperRight", "UpperLeft"}));
    EXPECT_FALSE(d.OrientationBox()->isEditable());
    EXPECT_EQ(labelOf(d.OrientationBox()), "Orientation");
    EXPECT_EQ(labelOf(d.DepthBox()), "Depth");
    EXPECT_EQ(d.DepthBox()->minimum(), 0);
    EXPECT_EQ(d.DepthBox()->maximum(), 10);
    EXPECT_EQ(d.OkButton()->text(), "Ok");
    EXPECT_EQ(d.CancelButton()->text(), "Cancel");
    EXPECT_EQ(d.HelpButton()->text(), "Help");
}

TEST(FlatCalendarEditor, WhatsThisTexts)
{
    TFlatCalendarEditor d;
    const struct
    {
        QWidget* control;
        const char* text;
    } cases[] = {
        {d.MonthBox(), "Set the month for the calendar"},
        {d.YearBox(), "Set the year for the calendar"},
        {d.WeekStartGroup(), "Set the day the week starts on - either Sunday or Monday"},
        {d.ShowYearBox(), "Check here to show the year in the title, in addition to the month"},
        {d.HeaderStyleBox(), "Set the header name style (first letter, first three letters, etc)"},
        {d.LanguageBox(), "Select one of five languages to display the month and day names in"},
        {d.TitleFontButton(), "Set the title font, including size, color and style"},
        {d.HeaderFontButton(), "Set the heaer font, including size, color and style"},
        {d.CellFontButton(), "Set the cell font, including size, color and style"},
        {d.CalendarBorderBox(), "Set the line and border style for the calendar outline"},
        {d.HeaderBorderBox(), "Set the line and border style for the headers"},
        {d.CellBorderBox(), "Set the line and border style for the individual day cells"},
        {d.TitleBackground(), "Set the background color for the Title area of the calendar"},
        {d.HeaderBackground(), "Set the background color for the Header part of the calendar "
                               "(where the day names are)"},
        {d.BodyBackground(),
         "Set the background color for the body of the calendar (day cell area)"},
        {d.ShadowColorButton(), "Click here to set the shadow color"},
        {d.OrientationBox(), "Set the shadow orientation"},
        {d.DepthBox(), "Set the depth (in pixels) of the shadow"},
        {d.OkButton(), "Click to accept and return to the previous screen"},
        {d.CancelButton(), "Click to cancel and return to the previous screen"},
        {d.HelpButton(), "Click to bring up Windows Help"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.WhatsThis()->TextOf(c.control), QString::fromUtf8(c.text));
    // In "What's this?" mode a click on a radio button shows its group's text.
    d.show();
    d.WhatsThis()->EnterWhatsThisMode();
    // The click lands 8 pixels into the Monday radio button.
    QTest::mouseClick(d.MondayButton(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_NE(d.WhatsThis()->CurrentPopup(), nullptr);
    EXPECT_EQ(d.WhatsThis()->CurrentPopup()->TextLabel()->text(),
              "Set the day the week starts on - either Sunday or Monday");
    // In "What's this?" mode the click only shows help, so the radio button stays unchecked.
    EXPECT_FALSE(d.MondayButton()->isChecked());
    // The popup is closed so it does not stay open past this test.
    d.WhatsThis()->CurrentPopup()->close();
}

TEST(FlatCalendarEditor, ControlsWaitUntilTheDialogIsShown)
{
    TFlatCalendarEditor d;
    d.Sample()->SetMonth(7);
    d.Sample()->SetShadowDepth(3);
    // Before the dialog is shown, moving these controls must not reach the sample.
    d.MonthBox()->setCurrentIndex(0);
    d.DepthBox()->setValue(9);
    d.TransparentBox()->setChecked(true);
    EXPECT_EQ(d.Sample()->Month(), 7);
    EXPECT_EQ(d.Sample()->ShadowDepth(), 3);
    EXPECT_FALSE(d.Sample()->CalTransparent());

    d.show();
    // Shown, the controls take the sample's values without changing it.
    EXPECT_EQ(d.MonthBox()->currentIndex(), 6);
    EXPECT_EQ(d.DepthBox()->value(), 3);
    EXPECT_FALSE(d.TransparentBox()->isChecked());
    EXPECT_EQ(d.Sample()->Month(), 7);
}

TEST(FlatCalendarEditor, EveryControlChangesTheSampleAtOnce)
{
    ShownEditor e;
    TFlatCalendarEditor& d = e.dialog;
    TGFlatCalendar& s = *d.Sample();
    // The sample view is grabbed before any change, so the final comparison shows the sample was
    // repainted and not only updated.
    const QImage before = d.SampleView()->grab().toImage();
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::function<bool()> took;
    } cases[] = {
        {"month", [&] { d.MonthBox()->setCurrentIndex(10); }, [&] { return s.Month() == 11; }},
        {"year", [&] { d.YearBox()->setValue(2042); }, [&] { return s.Year() == 2042; }},
        {"monday", [&] { d.MondayButton()->setChecked(true); },
         [&] { return s.StartOfWeek() == 2; }},
        {"sunday", [&] { d.SundayButton()->setChecked(true); },
         [&] { return s.StartOfWeek() == 1; }},
        {"show year", [&] { d.ShowYearBox()->setChecked(true); }, [&] { return s.ShowYear(); }},
        {"header style", [&] { d.HeaderStyleBox()->setCurrentIndex(2); },
         [&] { return s.DayNameStyle() == fdsWhole; }},
        {"language", [&] { d.LanguageBox()->setCurrentIndex(3); },
         [&] { return s.Language() == fclItalian; }},
        {"calendar border", [&] { d.CalendarBorderBox()->setCurrentIndex(4); },
         [&] { return s.CalendarBorderStyle() == fcbTopBottom; }},
        {"header border", [&] { d.HeaderBorderBox()->setCurrentIndex(2); },
         [&] { return s.DayNameBorderStyle() == fcbTop; }},
        {"cell border", [&] { d.CellBorderBox()->setCurrentIndex(3); },
         [&] { return s.CellBorderStyle() == fcbBottom; }},
        {"title background", [&] { d.TitleBackground()->PaletteSwatches()[9]->click(); },
         [&] { return s.TitleBGcolor() == clRed; }},
        {"header background", [&] { d.HeaderBackground()->PaletteSwatches()[17]->click(); },
         [&] { return s.DayNameBGColor() == RGBColor(166, 202, 240); }},
        {"body background", [&] { d.BodyBackground()->PaletteSwatches()[13]->click(); },
         [&] { return s.Backgroundcolor() == clFuchsia; }},
        {"shadow colour", [&] { d.ShadowColorButton()->PaletteSwatches()[14]->click(); },
         [&] { return s.ShadowColor() == clAqua; }},
        {"orientation", [&] { d.OrientationBox()->setCurrentIndex(3); },
         [&] { return s.ShadowPosition() == fcpUpperLeft; }},
        {"depth", [&] { d.DepthBox()->setValue(7); }, [&] { return s.ShadowDepth() == 7; }},
        {"transparent", [&] { d.TransparentBox()->setChecked(true); },
         [&] { return s.CalTransparent(); }},
    };
    // Cases run in order on one dialog, and each checks only its own setting right after its
    // control moves.
    for (const auto& c : cases) {
        c.act();
        EXPECT_TRUE(c.took()) << c.what;
    }
    EXPECT_NE(d.SampleView()->grab().toImage(), before);
}

TEST(FlatCalendarEditor, OtherAsksForAnyColour)
{
    ShownEditor e;
    TColorButton* b = e.dialog.TitleBackground();
    bool accept = false;
    // The hook always writes a colour into `c`. Only its return value decides whether the colour
    // is used.
    b->AskCustomColor = [&](TColor, TColor& c) {
        c = RGBColor(12, 34, 56);
        return accept;
    };
    b->OtherButton()->click();
    // When the hook declines, the title background stays at its default white.
    EXPECT_EQ(e.dialog.Sample()->TitleBGcolor(), clWhite);
    accept = true;
    b->OtherButton()->click();
    EXPECT_EQ(e.dialog.Sample()->TitleBGcolor(), RGBColor(12, 34, 56));
    EXPECT_EQ(b->Color(), RGBColor(12, 34, 56));
}

TEST(FlatCalendarEditor, FontButtonsStartFromTheSampleFont)
{
    ShownEditor e;
    TFlatCalendarEditor& d = e.dialog;
    d.Sample()->DayNameFont().Assign(TFont(QStringLiteral("Courier New"), 9, fsItalic, clNavy));
    TFont offered;
    QString title;
    bool ok = false;
    // The hook records the font it was offered and the dialog title. It replaces the font only
    // when `ok` is set.
    d.AskFontHook = [&](QWidget*, TFont& font, const QString& t) {
        offered = font;
        title = t;
        if (ok)
            font.Assign(TFont(QStringLiteral("Times New Roman"), 12,
                              fsBold | fsUnderline | fsStrikeOut, clMaroon));
        return ok;
    };
    d.HeaderFontButton()->click();
    EXPECT_EQ(title, "Header Font");
    EXPECT_EQ(offered, TFont(QStringLiteral("Courier New"), 9, fsItalic, clNavy));
    // Cancelling the font dialog leaves the sample's header font as it was.
    EXPECT_EQ(d.Sample()->DayNameFont(), offered);

    ok = true;
    d.CellFontButton()->click();
    EXPECT_EQ(title, "Cell Font");
    EXPECT_EQ(d.Sample()->CellFont(), TFont(QStringLiteral("Times New Roman"), 12,
                                            fsBold | fsUnderline | fsStrikeOut, clMaroon));
    // Accepting for the cell font changes the cell font only, and the header font keeps its name.
    EXPECT_EQ(d.Sample()->DayNameFont().Name(), "Courier New");
    d.TitleFontButton()->click();
    EXPECT_EQ(title, "Title Font");
    // The hook still accepts here, so the title font takes the hook's maroon colour.
    EXPECT_EQ(d.Sample()->TitleFont().Color(), clMaroon);
}

TEST(FlatCalendarEditor, OkCopiesBackCancelLeavesTheCalendar)
{
    // Connects the real dialog to the calendar's "Properties" command. The static hook is cleared
    // at the end so later tests do not open the dialog.
    InstallFlatCalendarDialogs();
    // Cancel runs first, then OK, each on a fresh surface and calendar.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        TGBasePanel surface;
        surface.SetSize(600, 600);
        int changes = 0;
        surface.LabelChangedEvent = [&](QObject*) { ++changes; };
        auto* cal = new TGFlatCalendar(&surface);
        cal->Loaded();
        cal->SetParent(&surface);
        cal->SetBounds(40, 40, 120, 90);
        cal->SetZoomValue(0.5f);
        cal->SetMonth(3);
        cal->SetYear(2026);
        QSize sampleSize;
        int shownMonth = 0;
        whenShown([&](TFlatCalendarEditor& d) {
            sampleSize = d.Sample()->BoundsRect().size();
            shownMonth = d.MonthBox()->currentIndex() + 1;
            // Month index 8 is September, and language index 2 is Français.
            d.MonthBox()->setCurrentIndex(8);
            d.LanguageBox()->setCurrentIndex(2);
            d.DepthBox()->setValue(4);
            (ok ? d.OkButton() : d.CancelButton())->click();
        });
        orv::test::FindItem(cal->ObjectMenu(), QStringLiteral("Properties"))->trigger();
        // The object is 120 x 90 at zoom 0.5, so its sample at zoom 1 is 240 x 180.
        EXPECT_EQ(sampleSize, QSize(240, 180)); // the object at zoom 1
        EXPECT_EQ(shownMonth, 3);
        EXPECT_EQ(cal->Month(), ok ? 9 : 3);
        EXPECT_EQ(cal->Language(), ok ? fclFrench : fclEnglish);
        EXPECT_EQ(cal->ShadowDepth(), ok ? 4 : 0);
        EXPECT_EQ(cal->BoundsRect(), QRect(40, 40, 120, 90));
        // OK raises exactly one notice and Cancel raises none.
        EXPECT_EQ(changes, ok ? 1 : 0);
    }
    TGFlatCalendar::EditFlatCalendarHook = {};
}

TEST(FlatCalendarEditor, HelpOpensTheFloatingCalendarPage)
{
    // The help folder comes from a build-time macro, so the help page can be found.
    SetHelpFolder(QStringLiteral(ORV_HELP_DIR));
    TFlatCalendarEditor d;
    d.HelpButton()->click();
    // Help must open the floating calendar page at its "properties" anchor.
    EXPECT_EQ(HelpWindow()->CurrentPage(), "floating-calendar.html#properties");
    HelpWindow()->close();
}

// Page styles: every setting of the page except its cell texts and objects.
#include "calendar/styles.h"

#include "calendar/calpage.h"
#include "calendar/names.h"

#include <QDate>

namespace orv {

// Used by SameStyleAs, so two pages whose fonts differ only in size still count as the same style.
bool SameFont(const TFont& a, const TFont& b)
{
    return a.Name() == b.Name() && a.Style() == b.Style() && a.Color() == b.Color();
}

void TCalendarPage::ResetToDefaults()
{
    // Resets to today's date, so a reset page shows the current month.
    ResetToDefaults(QDate::currentDate());
}

// Takes the date as an argument, so the result depends on no clock reading made here.
void TCalendarPage::ResetToDefaults(const QDate& today)
{
    Batch batch(*this);
    StorePaperA4(false);
    SetUserTitle(QString());
    StoreLayout(loFCMinisInTitleLS);
    StoreStartOfWeek(1);
    TakeSystemNames();
    StoreDate(today.day(), today.month(), today.year());
    // The fonts of a page just made: a new calendar keeps nothing of the one before it.
    {
        // A default-constructed page supplies the fonts and the headers style, so these defaults
        // are whatever TCalendarPage's constructor gives. fresh lives only to the closing brace.
        const TCalendarPage fresh;
        SetTitleFont(&fresh.TitleFont());
        SetHeadersFont(&fresh.HeadersFont());
        SetHeadersStyle(fresh.HeadersStyle());
        SetCellFont(&fresh.CellFont());
        SetMiniTitleFont(&fresh.MiniTitleFont());
        SetMiniHeadersFont(&fresh.MiniHeadersFont());
        SetMiniCellFont(&fresh.MiniCellFont());
    }
    SetTitleBGColor(clWhite);
    SetHeadersBGColor(clWhite);
    SetMiniCalBGColor(clWhite);
    // Comes after the mini headers font was taken from fresh above, and this black colour
    // overrides that font's colour. Placed before that line, it would be overwritten.
    MiniHeadersFont().SetColor(clBlack);
    SetMiniHeadersBGColor(clWhite);
    SetMiniHeadersStyle(dsFirstChar);
    SetTitleShowYear(true);
    SetMiniShowYear(true);
    // Margins are in inches, half an inch on each side, in the order left, top, right, bottom that
    // AssignStyleFrom also uses.
    StoreMargins(0.5f, 0.5f, 0.5f, 0.5f);
    // The planner start time is a fraction of a day: 8.0 / 24.0 is 08:00.
    StorePlannerStartTime(8.0 / 24.0);
    SetCalendarLineLayout(llFull);
    SetMiniCalendarLineLayout(mllBoxed);
    SetWeekNumbers(false);
    SetMoonPhases(false);
    SetNamesLocale(QString());
    // Relayout and changed(true) come last, after every setting has its new value.
    Relayout(true);
    changed(true);
}

// Copies every setting SameStyleAs compares, field for field, the date and user title included. A
// setting added to one of the two belongs in the other as well.
void TCalendarPage::AssignStyleFrom(const TCalendarPage& other)
{
    Batch batch(*this);
    StorePaperA4(other.PaperA4());
    StoreLayout(other.CalendarLayout());
    StoreStartOfWeek(other.StartOfWeek());
    // Month numbers run 1..12 and day numbers 1..7, here as in SameStyleAs.
    for (int m = 1; m <= 12; ++m)
        SetMonthName(m, other.MonthName(m));
    for (int d = 1; d <= 7; ++d)
        SetDayName(d, other.DayName(d));
    SetMainCalDay(other.MainCalDay());
    SetMainCalMonth(other.MainCalMonth());
    SetMainCalYear(other.MainCalYear());
    SetTitleFont(&other.TitleFont());
    SetTitleBGColor(other.TitleBGColor());
    SetHeadersFont(&other.HeadersFont());
    SetHeadersBGColor(other.HeadersBGColor());
    SetHeadersStyle(other.HeadersStyle());
    SetCellFont(&other.CellFont());
    SetMiniCalBGColor(other.MiniCalBGColor());
    SetMiniTitleFont(&other.MiniTitleFont());
    SetMiniHeadersFont(&other.MiniHeadersFont());
    SetMiniHeadersBGColor(other.MiniHeadersBGColor());
    SetMiniHeadersStyle(other.MiniHeadersStyle());
    SetMiniCellFont(&other.MiniCellFont());
    SetTitleShowYear(other.TitleShowYear());
    SetMiniShowYear(other.MiniShowYear());
    StoreMargins(other.LeftMarginInch(), other.TopMarginInch(), other.RightMarginInch(),
                 other.BottomMarginInch());
    StorePlannerStartTime(other.PlannerStartTime());
    SetCalendarLineLayout(other.CalendarLineLayout());
    SetMiniCalendarLineLayout(other.MiniCalendarLineLayout());
    SetUserTitle(other.UserTitle());
    SetWeekNumbers(other.WeekNumbers());
    SetMoonPhases(other.MoonPhases());
    SetNamesLocale(other.NamesLocale());
    // Unlike ResetToDefaults, no Relayout is called here.
    changed(true);
}

bool TCalendarPage::SameStyleAs(const TCalendarPage& o) const
{
    // The cheap scalar tests come first, then the names, returning at the first name that differs.
    // The rest is one conjunction that stops at the first mismatch.
    if (PaperA4() != o.PaperA4() || CalendarLayout() != o.CalendarLayout() ||
        StartOfWeek() != o.StartOfWeek())
        return false;
    for (int m = 1; m <= 12; ++m)
        if (MonthName(m) != o.MonthName(m))
            return false;
    for (int d = 1; d <= 7; ++d)
        if (DayName(d) != o.DayName(d))
            return false;
    return MainCalDay() == o.MainCalDay() && MainCalMonth() == o.MainCalMonth() &&
           MainCalYear() == o.MainCalYear() && SameFont(TitleFont(), o.TitleFont()) &&
           TitleBGColor() == o.TitleBGColor() && SameFont(HeadersFont(), o.HeadersFont()) &&
           HeadersBGColor() == o.HeadersBGColor() && HeadersStyle() == o.HeadersStyle() &&
           SameFont(CellFont(), o.CellFont()) && MiniCalBGColor() == o.MiniCalBGColor() &&
           SameFont(MiniTitleFont(), o.MiniTitleFont()) &&
           SameFont(MiniHeadersFont(), o.MiniHeadersFont()) &&
           MiniHeadersBGColor() == o.MiniHeadersBGColor() &&
           MiniHeadersStyle() == o.MiniHeadersStyle() &&
           SameFont(MiniCellFont(), o.MiniCellFont()) && TitleShowYear() == o.TitleShowYear() &&
           MiniShowYear() == o.MiniShowYear() && LeftMarginInch() == o.LeftMarginInch() &&
           TopMarginInch() == o.TopMarginInch() && RightMarginInch() == o.RightMarginInch() &&
           BottomMarginInch() == o.BottomMarginInch() &&
           PlannerStartTime() == o.PlannerStartTime() &&
           CalendarLineLayout() == o.CalendarLineLayout() &&
           MiniCalendarLineLayout() == o.MiniCalendarLineLayout() && UserTitle() == o.UserTitle() &&
           WeekNumbers() == o.WeekNumbers() && MoonPhases() == o.MoonPhases() &&
           NamesLocale() == o.NamesLocale();
}

} // namespace orv

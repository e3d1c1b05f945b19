/*
 * Copies a calendar page's settings into a TCalDrawInfo for the three things a page draws: its
 * main month grid, its mini calendars and a planner. Each filler takes the three font groups
 * through takeFont with the zoom. It takes the month and day names through takeNames, and the
 * marks and locale names through FillGridMarks. It then sets only the fields its own drawing
 * reads, and every other field keeps what the info already held.
 */
#include "calendar/drawinfo.h"

#include "almanac/moon.h"
#include "calendar/calpage.h"
#include "calendar/gridmarks.h"
#include "core/font.h"

#include <cmath>

namespace orv {

namespace {

// References into one of the info's three font groups, so a single takeFont call fills title,
// header or cell fields alike.
struct FontFields
{
    QString& name;
    int& size;
    TFontStyles& style;
    TColor& color;
};

void takeFont(FontFields to, const TFont& font, float zoom)
{
    to.name = font.Name();
    to.size = ZoomedPoints(font, zoom);
    to.style = font.Style();
    to.color = font.Color();
}

// The page numbers months 1..12 and days 1..7, while the info's arrays hold them from index 0.
void takeNames(TCalDrawInfo& d, const TCalendarPage& page)
{
    for (int m = 1; m <= 12; ++m)
        d.MonthNames[size_t(m - 1)] = page.MonthName(m);
    for (int w = 1; w <= 7; ++w)
        d.DayNames[size_t(w - 1)] = page.DayName(w);
}

} // namespace

// The day, the area and the minimum title height are left to the caller.
void FillMonthInfo(TCalDrawInfo& d, const TCalendarPage& page, float z)
{
    d.BackColor = clWhite;
    d.TitleBackColor = page.TitleBGColor();
    d.Month = page.MainCalMonth();
    d.Year = page.MainCalYear();
    d.NumberPosition = page.NumberPosition();
    d.StartOfWeek = page.StartOfWeek();
    d.CalendarBorder = page.CalendarBorder();
    takeFont({d.TitleFontName, d.TitleFontSize, d.TitleFontStyle, d.TitleFontColor},
             page.TitleFont(), z);
    d.ShowYear = page.TitleShowYear();
    takeFont({d.HeaderFontName, d.HeaderFontSize, d.HeaderFontStyle, d.HeaderFontColor},
             page.HeadersFont(), z);
    d.HeadersBorder = page.HeadersBorder();
    d.HeadersStyle = page.HeadersStyle();
    d.HeadersBackColor = page.HeadersBGColor();
    takeFont({d.CellFontName, d.CellFontSize, d.CellFontStyle, d.CellFontColor}, page.CellFont(),
             z);
    d.CellBorder = page.CellBorder();
    takeNames(d, page);
    FillGridMarks(d, page);
    d.Scale = z;
    d.WeekNumbers = page.WeekNumbers();
    // Cleared first, so a page without moon phases shows no marks left over from an earlier fill.
    d.MoonOfDay = {};
    if (page.MoonPhases()) {
        // Filled at every layout: the phases of the last month asked are kept.
        thread_local int lastYear = 0;
        thread_local int lastMonth = 0;
        thread_local decltype(d.MoonOfDay) lastPhases{};
        // The phases are recomputed only when the year or month differs from the last call, and
        // each thread keeps its own copy.
        if (d.Year != lastYear || d.Month != lastMonth) {
            lastPhases = {};
            for (const MoonDay& m : MoonPhasesInMonth(d.Year, d.Month))
                lastPhases[size_t(m.date.day())] = static_cast<signed char>(int(m.phase) + 1);
            lastYear = d.Year;
            lastMonth = d.Month;
        }
        d.MoonOfDay = lastPhases;
    }
}

// Month, year, area, week numbers and moon marks are not set here.
void FillMiniInfo(TCalDrawInfo& d, const TCalendarPage& page, float z)
{
    d.BackColor = page.MiniCalBGColor();
    d.TitleBackColor = page.MiniCalBGColor();
    d.MinTitleHeight = 0;
    d.NumberPosition = cnpCenter;
    d.StartOfWeek = page.StartOfWeek();
    d.CalendarBorder = page.MiniCalBorder();
    takeFont({d.TitleFontName, d.TitleFontSize, d.TitleFontStyle, d.TitleFontColor},
             page.MiniTitleFont(), z);
    d.ShowYear = page.MiniShowYear();
    takeFont({d.HeaderFontName, d.HeaderFontSize, d.HeaderFontStyle, d.HeaderFontColor},
             page.MiniHeadersFont(), z);
    d.HeadersBorder = page.MiniHeadersBorder();
    d.HeadersStyle = page.MiniHeadersStyle();
    d.HeadersBackColor = page.MiniHeadersBGColor();
    takeFont({d.CellFontName, d.CellFontSize, d.CellFontStyle, d.CellFontColor},
             page.MiniCellFont(), z);
    d.CellBorder = page.MiniCellBorder();
    takeNames(d, page);
    FillGridMarks(d, page);
    d.Scale = z;
}

// Unlike the other two fillers, this one also takes the area.
void FillPlannerInfo(TCalDrawInfo& d, const TCalendarPage& page, const QRect& area, float z)
{
    d.BackColor = clWhite;
    d.TitleBackColor = page.TitleBGColor();
    d.Month = page.MainCalMonth();
    d.Year = page.MainCalYear();
    d.Day = page.MainCalDay();
    d.Area = area;
    takeFont({d.TitleFontName, d.TitleFontSize, d.TitleFontStyle, d.TitleFontColor},
             page.TitleFont(), z);
    takeFont({d.HeaderFontName, d.HeaderFontSize, d.HeaderFontStyle, d.HeaderFontColor},
             page.HeadersFont(), z);
    takeFont({d.CellFontName, d.CellFontSize, d.CellFontStyle, d.CellFontColor}, page.CellFont(),
             z);
    d.HeadersStyle = page.HeadersStyle();
    d.HeadersBackColor = page.HeadersBGColor();
    takeNames(d, page);
    FillGridMarks(d, page);
    // A planner has no weekday row, and only its boxes are cells: the rectangles of an earlier
    // layout must not answer hit tests or show notes.
    d.HeadersRect = QRect();
    for (TCalCell& c : d.Cells)
        c = TCalCell{};
}

} // namespace orv

#pragma once
// The page's enumerations and the records one calendar drawing works with.
#include "core/colors.h"
#include "core/font.h"
#include "core/ltrb.h"
#include "surface/registry.h" // TLPanelState

#include <QRect>
#include <QString>
#include <array>

namespace orv {

enum TCalendarLayout : unsigned char {
    loFullCalendar,
    LOFullCalendarLS,
    loFCMinisInTitle,
    loFCMinisInTitleLS,
    loFC6Before6After,
    loFC6Before6AfterLS,
    loFC12After,
    loFC12AfterLS,
    lopMC6Month,
    lopMC6MonthLS,
    loMC12Month,
    loMC12MonthLS,
    loMC24Month,
    loMC24MonthLS,
    loMC48Month,
    loMC48MonthLS,
    loMC60Month,
    loMC60MonthLS,
    loWeek,
    lo2Week,
    loDay10,
    loDay15,
};
constexpr int kLayoutCount = 22;

enum TCalendarOrientation : unsigned char { coPortrait, coLandscape };
enum TCalBorderStyle : unsigned char { cbNone, cbAll, cbTop, cbBottom, cbTopBottom };
enum TCalHeadersStyle : unsigned char { dsFirstChar, dsThreeChars, dsWhole };
enum TCalendarLineLayout : unsigned char { llFull, llHeadersAndCells, llCellsOnly };
enum TMiniCalendarLineLayout : unsigned char { mllFull, mllBoxed, mllMinimal };
enum TCalendarNumberPosition : unsigned char { cnpCenter, cnpUpperRight };

// A time of day or a date as a fraction of a day (the integer part counts days).
using TDateTime = double;

// One day cell.
struct TCalCell
{
    QRect rTotal; // the whole cell, for hit testing
    int iDay = 0; // the day drawn in the cell, 0 for none
    QRect rFree;  // where the cell's rich text is drawn and edited; empty when it has none
};

// Everything one calendar drawing needs; the drawing writes cells and the two rectangles back.
struct TCalDrawInfo
{
    TColor BackColor = clWhite;
    TColor TitleBackColor = clWhite;
    int MinTitleHeight = 0;
    int Month = 1;
    int Year = 1997;
    int Day = 0;
    QRect Area;
    TCalendarNumberPosition NumberPosition = cnpUpperRight;
    int StartOfWeek = 1;
    TCalBorderStyle CalendarBorder = cbAll;
    QString TitleFontName;
    int TitleFontSize = 0;
    TFontStyles TitleFontStyle = 0;
    TColor TitleFontColor = clBlack;
    bool ShowYear = true;
    QString HeaderFontName;
    int HeaderFontSize = 0;
    TFontStyles HeaderFontStyle = 0;
    TColor HeaderFontColor = clBlack;
    TCalBorderStyle HeadersBorder = cbAll;
    TCalHeadersStyle HeadersStyle = dsThreeChars;
    TColor HeadersBackColor = clWhite;
    QString CellFontName;
    int CellFontSize = 0;
    TFontStyles CellFontStyle = 0;
    TColor CellFontColor = clBlack;
    TCalBorderStyle CellBorder = cbAll;
    std::array<QString, 12> MonthNames;
    std::array<QString, 7> DayNames;
    std::array<TCalCell, 42> Cells;
    QRect TitleRect;
    QRect HeadersRect;
    int PlannerDays = 7;
    int PlannerRows = 10;
    TDateTime PlannerStart = 8.0 / 24.0;
    // Device pixels per page pixel (1/96 inch): the zoom on screen, the printer's dots per inch
    // over 96 on paper. Sizes of the week column and the moon symbols follow it.
    double Scale = 1.0;
    int CellFontPoints = 0; // the day numbers' font size as stored, before any zoom
    bool WeekNumbers = false;
    // By day of the month: 0 none, else 1 + the MoonPhase (new, first quarter, full, last
    // quarter) that falls on that day.
    std::array<signed char, 32> MoonOfDay{};
    // The locale the names came from (empty: none): the title's order and short day names.
    QString TitleLocale;
    std::array<QString, 7> ShortDayNames;  // per day where the name is the locale's own
    std::array<QString, 7> NarrowDayNames; // likewise
};

} // namespace orv

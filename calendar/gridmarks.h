#pragma once
// What a month grid shows besides its days: the ISO week number beside each row, the moon's
// phases in the corners of their days' cells, the title in the order of the names' locale and
// the locale's short day names. The marks are drawn by one routine on any QPainter in device
// pixels, the screen's (window pixels at the zoom) or the printer's; each medium gives the
// grid as it laid it out.
#include "calendar/caltypes.h"

class QPainter;

namespace orv {

class TCalendarPage;

// The width of the week column at the left of a month grid in device pixels, 0 without week
// numbers: wide enough for "53" in the week numbers' font.
int WeekColumnWidth(const TCalDrawInfo& info, double scale);

// The grid of a month as a medium laid it out, in its device pixels.
struct GridFrame
{
    int left = 0;     // the calendar's left edge: the week column lies from here
    int gridLeft = 0; // the first day column's left line
    int top = 0;      // the first row's top line
    int colW = 0;
    int rowH = 0;
    double scale = 1.0; // device pixels per page pixel
};

// Draws the week numbers and moon symbols the info asks for.
void DrawGridMarks(QPainter& painter, const TCalDrawInfo& info, const GridFrame& frame);

// The title of a month grid: the user's title, else the month's name with the year (when
// shown) in the order of the names' locale ("marzec 2027", "2027年3月").
QString GridTitle(const TCalDrawInfo& info, const QString& userTitle);

// The weekday header of a day (1 = Sunday) cut by the headers style; where the day's name is
// the locale's own, the locale's abbreviated or narrow form stands for the cut name.
QString GridHeaderText(const TCalDrawInfo& info, int day);

// Fills the info's marks, title locale and short names from the page's options.
void FillGridMarks(TCalDrawInfo& info, const TCalendarPage& page);

} // namespace orv

#pragma once
// Filling a draw info from the page's settings, shared by painting on screen (window pixels
// at the zoom) and printing (printer pixels, fonts at their own sizes). The area and the
// minimum title height are the caller's: they depend on the device.
#include "calendar/caltypes.h"

namespace orv {

class TCalendarPage;

// The main month grid: white background, the title, header and cell settings, fonts at
// trunc(size × zoom) points, month and day names.
void FillMonthInfo(TCalDrawInfo& d, const TCalendarPage& page, float zoom);
// The mini calendars: their colours, borders and fonts (× zoom), centred day numbers.
void FillMiniInfo(TCalDrawInfo& d, const TCalendarPage& page, float zoom);
// A planner at `area`: the date, colours, fonts (× zoom) and names; the weekday row and every
// cell are cleared, since only the planner's boxes are cells.
void FillPlannerInfo(TCalDrawInfo& d, const TCalendarPage& page, const QRect& area, float zoom);

} // namespace orv

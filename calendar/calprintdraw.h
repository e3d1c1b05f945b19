#pragma once
// The calendar drawing routines on paper: one month grid (main or mini) and the planner boxes,
// drawn through the print layer in printer pixels. They follow the screen routines of
// caldraw.h step by step and write the cell rectangles, TitleRect and HeadersRect back into
// the draw info in printer pixels. Where paper differs from the screen:
//
// - the background is not filled, and the title band only when its colour is not white;
// - titles and weekday names are cut from the end until they fit their rectangle, then
//   centred with their line's top at top + (height - 1.4 × font height) / 2;
// - day numbers sit at the top of their cell (right-aligned 0.05 inch from the cell's right
//   edge, or centred), and the text area of a cell starts Y(h) + trunc(h × dpiY) below the
//   cell's top, h being the cell font's height in inches;
// - lines are drawn in inches, one printer pixel wide, cell by cell;
// - strike-out is never applied.
#include "calendar/caltypes.h"

#include <QStringList>

namespace orv {

class TBaseReport;

// Sets the report's font from (name, size in points, style, colour): name and size, then the
// colour, then bold, italic and underline.
void SetReportFont(TBaseReport& report, const QString& name, int size, TFontStyles style,
                   TColor color);

// The lines DrawBorder draws for a printer-pixel rectangle (L, T, R, B), drawn in inches with
// the report's pen.
void PrintBorder(TBaseReport& report, const QRect& rect, TCalBorderStyle style);

// With `opaque` the background and the title band are filled whatever their colour, as on
// screen: for a grid that lies on top of something coloured rather than on the white sheet.
void PrintMonthGrid(TBaseReport& report, TCalDrawInfo& info, const QString& userTitle,
                    bool opaque = false);
void PrintPlannerBoxes(TBaseReport& report, TCalDrawInfo& info, int boxCount, const QString& title,
                       const QStringList& upperLabels, const QStringList& lowerLabels);

// `text` cut from the end, one character at a time, while the report measures it wider than
// the printer-pixel rectangle (Right - Left + 1 pixels).
QString ShortenToFit(const TBaseReport& report, const QString& text, const QRect& rect);

} // namespace orv

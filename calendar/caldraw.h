#pragma once
// The calendar drawing routines: one month grid (the main calendar or a mini calendar) with
// its title band and weekday row, the week and day planners, and the small helpers they
// share. Each is one routine for the screen and for paper: it draws on a Canvas
// (canvas/canvas.h) in the canvas's device pixels and reads the draw info only. The layout routines
// compute from the same geometry the cell rectangles, TitleRect and HeadersRect, which the
// page keeps for hit testing and printing keeps for the notes.
//
// Where paper differs from the screen (each written where the routine draws it):
//
// - the background is not filled, and the title band only when its colour is not white,
//   unless the grid lies on something coloured;
// - the titles and weekday names of a month grid are cut from the end until they fit their
//   rectangle, and a line of 1.4 font sizes is centred in it (canvas/canvas.h, Text);
// - day numbers sit at the top of their cell, right-aligned 0.05 inch from the cell's right
//   edge or centred; the text area of a cell starts one line of the print layer's cell font
//   below the cell's top, and its margins are page pixels, not printer pixels;
// - the weekday row is 1.5 header font sizes high in the printer's pixels, the planner's
//   title 1.6 title font sizes, and the planner's title line starts at the top of its band;
// - lines are one printer pixel wide, the month grid's drawn cell by cell;
// - strike-out is never applied (the paper canvas never strikes text out).
//
// Rectangles follow the page's convention (right and bottom excluded, see caltypes.h); lines
// on screen are one-pixel fills so they stay crisp on images with a device pixel ratio.
#include "calendar/caltypes.h"

#include <QStringList>

class QPainter;
class QColor;
class QFont;

namespace orv {

class Canvas;

// Applies a font given as (name, size in points on the 96 PPI page, style, colour).
void SetCanvasFont(QPainter& canvas, const QString& name, int size, TFontStyles style,
                   TColor color);
// The QFont SetCanvasFont applies.
QFont CanvasFont(const QString& name, int size, TFontStyles style);

// Fills (l, t, r, b), right and bottom excluded.
void FillLTRB(QPainter& canvas, int l, int t, int r, int b, const QColor& color);
// A rectangle as a one-pixel black pen and a solid brush draw it: the outline on the pixels
// l..r-1 and t..b-1, the inside filled.
void OutlinedLTRB(QPainter& canvas, int l, int t, int r, int b, const QColor& brush);
// One line of text in (l, t, r, b) with a transparent background; "&" is shown as itself.
void TextLTRB(QPainter& canvas, int l, int t, int r, int b, int align, const QString& s);
// The pixel height a font of this point size has on the 96 PPI page.
int FontPixelHeight(int points);

// Outlines rect = (L, T, R, B) by style: cbAll the closed outline through the four corners,
// cbTop the line L,T-R,T, cbBottom the line L,B-R,B, cbTopBottom both. Black, one device pixel
// (the canvas's Line).
void DrawBorder(Canvas& canvas, const QRect& rect, TCalBorderStyle style);
void DrawBorder(QPainter& canvas, const QRect& rect, TCalBorderStyle style);

// A rectangle of the page at a zoom, each edge truncated.
QRect ZoomedRect(const QRect& r, float zoom);

// time + n minutes (in days, as the planners count them), never below 0.
TDateTime AddMinutes(int n, TDateTime time);
// "h:mm AM" of the time of day in t.
QString FormatPlannerTime(TDateTime t);
// A weekday header cut by the headers style.
QString HeaderText(const QString& dayName, TCalHeadersStyle style);

// Writes the cells, TitleRect and HeadersRect of the drawing on the canvas into the info.
void LayoutMonthGrid(Canvas& canvas, TCalDrawInfo& info);
void LayoutPlannerBoxes(Canvas& canvas, TCalDrawInfo& info, int boxCount,
                        const QStringList& lowerLabels);
// The same on screen, in window pixels at the info's scale.
void LayoutMonthGrid(TCalDrawInfo& info);
void LayoutWeekPlanner(TCalDrawInfo& info);
void LayoutDayPlanner(TCalDrawInfo& info);
void LayoutPlannerBoxes(TCalDrawInfo& info, int boxCount, const QStringList& lowerLabels);

// With `opaque`, paper fills the background and the title band whatever their colour, as the
// screen does: for a grid that lies on something coloured rather than on the white sheet.
void DrawMonthGrid(Canvas& canvas, const TCalDrawInfo& info, const QString& userTitle,
                   bool opaque = false);
void DrawPlannerBoxes(Canvas& canvas, const TCalDrawInfo& info, int boxCount, const QString& title,
                      const QStringList& upperLabels, const QStringList& lowerLabels);
// The same on a QPainter in window pixels.
void DrawMonthGrid(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle);
void DrawWeekPlanner(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle);
void DrawDayPlanner(QPainter& canvas, const TCalDrawInfo& info, const QString& userTitle);
void DrawPlannerBoxes(QPainter& canvas, const TCalDrawInfo& info, int boxCount,
                      const QString& title, const QStringList& upperLabels,
                      const QStringList& lowerLabels);

// The title and the box labels of a planner: one upper and one lower label per box, the
// last box being "Notes".
struct PlannerText
{
    QString title;
    QStringList upper;
    QStringList lower;
};
PlannerText WeekPlannerText(const TCalDrawInfo& info, const QString& userTitle);
PlannerText DayPlannerText(const TCalDrawInfo& info, const QString& userTitle);

// The title a week planner gets when the user gave none.
QString WeekPlannerTitle(const TCalDrawInfo& info);
// The title a day planner gets when the user gave none.
QString DayPlannerTitle(const TCalDrawInfo& info);

} // namespace orv

// Printing the calendar page: the page's drawings on a paper canvas (canvas/canvas.h), through the
// print layer at the printer's resolution. The page's rectangles in page pixels are converted
// to inches, and the print layer turns inches into printer pixels.
#include "calendar/caldraw.h"
#include "calendar/calpanel32.h"
#include "calendar/drawinfo.h"
#include "canvas/canvas.h"
#include "print/basereport.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"

#include <QPainter>
#include <QPicture>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr double kPPI = kPagePPI;

// Larger notes than this are not laid out for print: no cell of a sheet comes near it.
constexpr qint64 kMaxNotePixels = 16 * 1024 * 1024;

} // namespace

void TCalendarPanel32::SetReportOrientation(TBaseReport& report) const
{
    report.SetOrientation(CalendarOrientation() == coLandscape ? poLandscape : poPortrait);
}

// What one PrintPage hands to its steps; it lives for that one call.
struct TCalendarPanel32::PrintState
{
    TBaseReport& report;
    QRect area; // CalendarRect in printer pixels
    double offsetX = 0;
    double offsetY = 0;
    PrintedLayout layout;
};

QRect TCalendarPanel32::printRect(const PrintState& p, const QRect& r, int grow) const
{
    return p.report.RectToPixels(r.left() / kPPI + p.offsetX, r.top() / kPPI + p.offsetY,
                                 (RightOf(r) + grow) / kPPI + p.offsetX,
                                 (BottomOf(r) + grow) / kPPI + p.offsetY);
}

bool TCalendarPanel32::HasDecoratedText() const
{
    for (const TGGraphicControl* o : Objects())
        if (o->ClassName() == "TGSuperText")
            return true;
    return false;
}

void TCalendarPanel32::PrintPage(TBaseReport& report, double offsetX, double offsetY,
                                 PrintedLayout* printed) const
{
    PrintState p{report, QRect(), offsetX, offsetY, {}};
    p.area = printRect(p, CalendarRect, 0);

    report.SetPen(clBlack, Qt::SolidLine, kPenHundredthInch);
    report.SetBrush(clWhite, Qt::SolidPattern);
    report.SetTextBackground(true);

    switch (CalendarLayout()) {
    case loWeek:
        printWeekPlanner(p, 7);
        break;
    case lo2Week:
        printWeekPlanner(p, 14);
        break;
    case loDay10:
        printDayPlanner(p, 10, PlannerStartTime());
        break;
    case loDay15:
        printDayPlanner(p, 15, PlannerStartTime());
        break;
    default:
        if (ShowMonthGrid)
            printMonth(p);
        break;
    }
    if (ShowMinis)
        printMinis(p);
    PrintObjects(&report, offsetX, offsetY);
    if (printed)
        *printed = p.layout;
}

void TCalendarPanel32::printMonth(PrintState& p) const
{
    TCalDrawInfo& d = p.layout.main;
    FillMonthInfo(d, *this, 1.0f);
    d.MinTitleHeight = int(std::trunc(p.report.DpiX() * 1.5));
    d.Area = p.area;
    PaperCanvas canvas(p.report);
    LayoutMonthGrid(canvas, d);
    DrawMonthGrid(canvas, d, UserTitle());
    printCellNotes(p);
}

void TCalendarPanel32::printMinis(PrintState& p) const
{
    // Minis lying on a coloured title band are filled as on screen; elsewhere the white
    // sheet is their background.
    QRect band;
    const bool monthPrinted = ShowMonthGrid && !IsPlanner && CalendarLayout() < loWeek;
    if (monthPrinted && TitleBGColor() != clWhite) {
        const TCalDrawInfo& m = p.layout.main;
        band =
            LTRB(m.TitleRect.left(), m.TitleRect.top(), RightOf(m.TitleRect), m.HeadersRect.top());
    }
    TCalDrawInfo d;
    FillMiniInfo(d, *this, 1.0f);
    PaperCanvas canvas(p.report);
    const int count = std::clamp(MiniCount, 0, 60);
    for (int k = 1; k <= count; ++k) {
        d.Month = MiniMonths[size_t(k)].Month;
        d.Year = MiniMonths[size_t(k)].Year;
        d.Area = printRect(p, MiniRects[size_t(k)], 1);
        LayoutMonthGrid(canvas, d);
        DrawMonthGrid(canvas, d, QString(), band.intersects(d.Area));
        p.layout.lastMini = d.Area;
    }
}

void TCalendarPanel32::printWeekPlanner(PrintState& p, int days) const
{
    TCalDrawInfo& d = p.layout.main;
    FillPlannerInfo(d, *this, p.area, 1.0f);
    d.PlannerDays = days;
    const PlannerText t = WeekPlannerText(d, UserTitle());
    printPlannerBoxes(p, t);
}

void TCalendarPanel32::printDayPlanner(PrintState& p, int rows, TDateTime start) const
{
    TCalDrawInfo& d = p.layout.main;
    FillPlannerInfo(d, *this, p.area, 1.0f);
    d.PlannerRows = rows;
    d.PlannerStart = start;
    const PlannerText t = DayPlannerText(d, UserTitle());
    printPlannerBoxes(p, t);
}

void TCalendarPanel32::printPlannerBoxes(PrintState& p, const PlannerText& t) const
{
    TCalDrawInfo& d = p.layout.main;
    PaperCanvas canvas(p.report);
    const int boxes = int(t.upper.size());
    LayoutPlannerBoxes(canvas, d, boxes, t.lower);
    DrawPlannerBoxes(canvas, d, boxes, t.title, t.upper, t.lower);
    printCellNotes(p);
}

void TCalendarPanel32::printCellNotes(PrintState& p) const
{
    for (int i = 1; i <= 42; ++i)
        if (!CellStorage(i).IsEmpty())
            printCellText(p, i);
}

void TCalendarPanel32::printCellText(PrintState& p, int i) const
{
    if (i < 1 || i > 42)
        return;
    TBaseReport& report = p.report;
    const QRect& f = p.layout.main.Cells[size_t(i - 1)].rFree;
    const QSize size = NotePageSize(i);
    // A cell without a text area prints no text, as on screen.
    if (RectIsZero(f) || f.width() <= 0 || f.height() <= 0 || size.isEmpty() ||
        qint64(size.width()) * size.height() > kMaxNotePixels)
        return;
    QTextDocument doc;
    if (!ReadRtf(CellStorage(i).Rtf(), &doc))
        return;
    // Laid out on the page the screen lays the note out on (its text area at zoom 1), text
    // only, as a vector recording drawn from this cell's text area's top-left corner at the
    // size the screen shows it at zoom 1 (a page pixel is 1/96 inch), so that lines break and
    // the text sits as on screen at every zoom. Where
    // paper gives a text area less room than that, the note shrinks evenly until it fits and
    // keeps its shape.
    const QPicture note = RecordRtfDocument(doc, size.width(), size.height(), true, true);
    const double sx = report.DpiX() / kPPI;
    const double sy = report.DpiY() / kPPI;
    const double scale = std::min(
        {1.0, (f.width() + sx) / (size.width() * sx), (f.height() + sy) / (size.height() * sy)});
    const QSize target(std::max(1, int(std::lround(size.width() * sx * scale))),
                       std::max(1, int(std::lround(size.height() * sy * scale))));
    report.StretchDraw(QRect(f.topLeft(), target), note);
}

} // namespace orv

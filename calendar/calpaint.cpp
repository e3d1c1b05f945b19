// Painting the calendar page: the month grid or planner, the mini calendars and the notes of
// the cells, in window pixels at the page zoom. Painting reads the page and its layout and
// changes neither.
#include "calendar/caldraw.h"
#include "calendar/calpage.h"
#include "calendar/drawcache.h"
#include "calendar/drawinfo.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <cmath>

namespace orv {

namespace {

// The first row of a day planner in an exported picture: 8:00 AM.
constexpr TDateTime kExportPlannerStart = 8.0 / 24.0;

} // namespace

PageDrawCache& TCalendarPage::DrawCache() const
{
    if (!m_drawCache)
        m_drawCache = std::make_shared<PageDrawCache>();
    return *m_drawCache;
}

void TCalendarPage::PaintPage(QPainter& painter) const
{
    if (m_inPaint)
        return;
    const QScopedValueRollback guard(m_inPaint, true);
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), WindowSize()), Qt::white);
    paintCalendar(painter, PlannerStartTime());
    painter.restore();
}

QImage TCalendarPage::RenderToBitmap() const
{
    const QSize size = WindowSize();
    QImage image(std::max(1, size.width()), std::max(1, size.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        paintCalendar(p, kExportPlannerStart);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

void TCalendarPage::paintCalendar(QPainter& canvas, TDateTime dayPlannerStart) const
{
    PageDrawCache& cache = DrawCache();
    cache.grids.BeginPaint();
    cache.notes.BeginPaint();
    const PaintedMain m = paintedMain();
    switch (CalendarLayout()) {
    case loWeek:
        paintWeekPlanner(canvas, m, 7);
        break;
    case lo2Week:
        paintWeekPlanner(canvas, m, 14);
        break;
    case loDay10:
        paintDayPlanner(canvas, m, 10, dayPlannerStart);
        break;
    case loDay15:
        paintDayPlanner(canvas, m, 15, dayPlannerStart);
        break;
    default:
        if (ShowMonthGrid)
            paintMonth(canvas, m);
        break;
    }
    if (ShowMinis)
        PaintMinis(canvas);
    cache.grids.EndPaint();
    cache.notes.EndPaint();
}

TCalendarPage::PaintedMain TCalendarPage::paintedMain() const
{
    PaintedMain m{laidOutMainInfo(Zoom()), {}};
    m.natural = Zoom() == 1.0f ? m.main : laidOutMainInfo(1.0f);
    return m;
}

void TCalendarPage::PaintMonth(QPainter& canvas) const
{
    paintMonth(canvas, paintedMain());
}

void TCalendarPage::PaintWeekPlanner(QPainter& canvas, int days) const
{
    paintWeekPlanner(canvas, paintedMain(), days);
}

void TCalendarPage::PaintDayPlanner(QPainter& canvas, int rows, TDateTime startTime) const
{
    paintDayPlanner(canvas, paintedMain(), rows, startTime);
}

void TCalendarPage::PaintCellText(QPainter& canvas, int i) const
{
    paintNote(canvas, paintedMain(), i);
}

void TCalendarPage::paintMonth(QPainter& canvas, const PaintedMain& m) const
{
    DrawCache().grids.DrawMonthGrid(canvas, m.main, UserTitle());
    for (int i = 1; i <= 42; ++i)
        paintNote(canvas, m, i);
}

void TCalendarPage::PaintMinis(QPainter& canvas) const
{
    TCalDrawInfo d = miniInfo();
    const int count = std::clamp(MiniCount, 0, 60);
    for (int k = 1; k <= count; ++k) {
        d.Month = MiniMonths[size_t(k)].Month;
        d.Year = MiniMonths[size_t(k)].Year;
        d.Area = ZoomedRect(MiniRects[size_t(k)], Zoom());
        DrawCache().grids.DrawMonthGrid(canvas, d, QString());
    }
}

void TCalendarPage::paintWeekPlanner(QPainter& canvas, const PaintedMain& m, int days) const
{
    TCalDrawInfo d = m.main;
    d.PlannerDays = days;
    DrawWeekPlanner(canvas, d, UserTitle());
    for (int i = 1; i <= 42; ++i)
        if (!CellStorage(i).IsEmpty())
            paintNote(canvas, m, i);
}

void TCalendarPage::paintDayPlanner(QPainter& canvas, const PaintedMain& m, int rows,
                                    TDateTime startTime) const
{
    TCalDrawInfo d = m.main;
    d.PlannerRows = rows;
    d.PlannerStart = startTime;
    DrawDayPlanner(canvas, d, UserTitle());
    for (int i = 1; i <= 42; ++i) {
        const QRect& f = d.Cells[size_t(i - 1)].rFree;
        if (!RectIsZero(f) && f.width() > 0 && f.height() > 0)
            paintNote(canvas, m, i);
    }
}

// Where a note is painted: W x H = one pixel wider and higher than rFree spans, so the extra
// pixel falls on the white gap inside the cell, never on a grid line; empty without a text area.
static QRect noteRectOf(const QRect& f)
{
    if (RectIsZero(f) || f.width() <= 0 || f.height() <= 0)
        return QRect();
    return QRect(f.topLeft(), QSize(f.width() + 1, f.height() + 1));
}

QRect TCalendarPage::NoteRect(int i) const
{
    if (i < 1 || i > 42)
        return QRect();
    return noteRectOf(Cell(i).rFree);
}

QSize TCalendarPage::NotePageSize(int i) const
{
    if (i < 1 || i > 42)
        return QSize();
    return noteRectOf(laidOutMainInfo(1.0f).Cells[size_t(i - 1)].rFree).size();
}

// The percent a note laid out on `page` is drawn at into `note`: the zoom (rounded: a page at
// 0.9f, just below 0.9, shows its notes at 90 %), lowered to a whole percent at which the page
// fits where the zoomed text area has less room than the zoomed page.
static int notePercent(float zoom, const QSize& note, const QSize& page)
{
    int percent = int(std::lround(double(zoom) * 100));
    if (page.width() > 0 && page.height() > 0)
        percent = std::min(
            {percent, note.width() * 100 / page.width(), note.height() * 100 / page.height()});
    return std::max(1, percent);
}

int TCalendarPage::NoteZoomPercent(int i) const
{
    return notePercent(Zoom(), NoteRect(i).size(), NotePageSize(i));
}

void TCalendarPage::paintNote(QPainter& canvas, const PaintedMain& m, int i) const
{
    if (i < 1 || i > 42)
        return;
    const QRect note = noteRectOf(m.main.Cells[size_t(i - 1)].rFree);
    const QRect page = noteRectOf(m.natural.Cells[size_t(i - 1)].rFree);
    // A cell without a text area shows no text; an empty note leaves the white cell as it is.
    if (note.isEmpty() || page.isEmpty() || CellStorage(i).IsEmpty())
        return;
    // Laid out at zoom 1 and drawn scaled, the note breaks its lines as it does at 100 % and on
    // paper, wherever the zoomed text area's own size would break them.
    DrawCache().notes.Draw(canvas, note.topLeft(), CellStorage(i).Rtf(), page.size(), note.size(),
                           notePercent(Zoom(), note.size(), page.size()));
}

} // namespace orv

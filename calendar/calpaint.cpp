// Painting the calendar page: the month grid or planner, the mini calendars and the notes of
// the cells, in window pixels at the surface zoom, then the page objects on top.
#include "calendar/caldraw.h"
#include "calendar/calpanel32.h"
#include "calendar/drawcache.h"
#include "calendar/drawinfo.h"

#include <QPainter>
#include <cmath>

namespace orv {

namespace {

int zoomed(int v, float zoom)
{
    return int(std::trunc(double(v) * double(zoom)));
}

QRect zoomedRect(const QRect& r, float zoom)
{
    return LTRB(zoomed(r.left(), zoom), zoomed(r.top(), zoom), zoomed(RightOf(r), zoom),
                zoomed(BottomOf(r), zoom));
}

// Clears the guard on every way out of a painting.
struct PaintGuard
{
    bool& flag;
    explicit PaintGuard(bool& f) : flag(f) { flag = true; }
    ~PaintGuard() { flag = false; }
};

// The first row of a day planner in an exported picture: 8:00 AM.
constexpr TDateTime kExportPlannerStart = 8.0 / 24.0;

} // namespace

PageDrawCache& TCalendarPanel32::DrawCache()
{
    if (!m_drawCache)
        m_drawCache = std::make_shared<PageDrawCache>();
    return *m_drawCache;
}

void TCalendarPanel32::Paint(QPainter& painter)
{
    if (PaintSuspended || m_inPaint)
        return;
    PaintGuard guard(m_inPaint);
    painter.save();
    painter.fillRect(QRect(0, 0, Width(), Height()), Qt::white);
    paintCalendar(painter, PlannerStartTime());
    painter.restore();
    TGBasePanel::Paint(painter);
}

QImage TCalendarPanel32::RenderToBitmap()
{
    QImage image(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        paintCalendar(p, kExportPlannerStart);
    }
    Invalidate();
    return image.convertToFormat(QImage::Format_RGB32);
}

void TCalendarPanel32::paintCalendar(QPainter& canvas, TDateTime dayPlannerStart)
{
    PageDrawCache& cache = DrawCache();
    cache.grids.BeginPaint();
    cache.notes.BeginPaint();

    // A layout without a month grid or planner has no cells and no title to click: stale
    // rectangles of an earlier layout must not answer hit tests.
    auto clearHitAreas = [this](int fromCell) {
        for (int i = fromCell; i <= 42; ++i)
            MainDrawInfo.Cells[size_t(i - 1)] = TCalCell{};
    };

    switch (CalendarLayout()) {
    case loWeek:
        PaintWeekPlanner(canvas, 7);
        break;
    case lo2Week:
        PaintWeekPlanner(canvas, 14);
        break;
    case loDay10:
        PaintDayPlanner(canvas, 10, dayPlannerStart);
        break;
    case loDay15:
        PaintDayPlanner(canvas, 15, dayPlannerStart);
        break;
    default:
        if (ShowMonthGrid) {
            PaintMonth(canvas);
        } else {
            clearHitAreas(1);
            MainDrawInfo.TitleRect = QRect();
            MainDrawInfo.HeadersRect = QRect();
        }
        break;
    }
    if (ShowMinis)
        PaintMinis(canvas);

    cache.grids.EndPaint();
    cache.notes.EndPaint();
}

void TCalendarPanel32::PaintMonth(QPainter& canvas)
{
    const float z = Zoom();
    TCalDrawInfo& d = MainDrawInfo;
    FillMonthInfo(d, *this, z);
    d.MinTitleHeight = int(std::trunc(kPagePPI * 1.5 * double(z)));
    d.Area = zoomedRect(CalendarRect, z);
    for (TCalCell& c : d.Cells)
        c.rFree = QRect();

    DrawCache().grids.DrawMonthGrid(canvas, d, UserTitle());
    for (int i = 1; i <= 42; ++i)
        PaintCellText(canvas, i);
}

void TCalendarPanel32::PaintMinis(QPainter& canvas)
{
    const float z = Zoom();
    TCalDrawInfo& d = MiniDrawInfo;
    FillMiniInfo(d, *this, z);

    const int count = std::clamp(MiniCount, 0, 60);
    for (int k = 1; k <= count; ++k) {
        d.Month = MiniMonths[size_t(k)].Month;
        d.Year = MiniMonths[size_t(k)].Year;
        d.Area = zoomedRect(MiniRects[size_t(k)], z);
        DrawCache().grids.DrawMonthGrid(canvas, d, QString());
    }
}

void TCalendarPanel32::PaintWeekPlanner(QPainter& canvas, int days)
{
    const float z = Zoom();
    TCalDrawInfo& d = MainDrawInfo;
    FillPlannerInfo(d, *this, zoomedRect(CalendarRect, z), z);
    d.PlannerDays = days;
    DrawWeekPlanner(canvas, d, UserTitle());
    for (int i = 1; i <= 42; ++i)
        if (!CellStorage(i).IsEmpty())
            PaintCellText(canvas, i);
}

void TCalendarPanel32::PaintDayPlanner(QPainter& canvas, int rows, TDateTime startTime)
{
    const float z = Zoom();
    TCalDrawInfo& d = MainDrawInfo;
    FillPlannerInfo(d, *this, zoomedRect(CalendarRect, z), z);
    d.PlannerRows = rows;
    d.PlannerStart = startTime;
    DrawDayPlanner(canvas, d, UserTitle());
    for (int i = 1; i <= 42; ++i) {
        const QRect& f = d.Cells[size_t(i - 1)].rFree;
        if (!RectIsZero(f) && f.width() > 0 && f.height() > 0)
            PaintCellText(canvas, i);
    }
}

QRect TCalendarPanel32::NoteRect(int i) const
{
    if (i < 1 || i > 42)
        return QRect();
    const QRect& f = Cell(i).rFree;
    if (RectIsZero(f) || f.width() <= 0 || f.height() <= 0)
        return QRect();
    // One pixel wider and higher than rFree spans: the extra pixel falls on the white gap
    // inside the cell, never on a grid line.
    return QRect(f.topLeft(), QSize(f.width() + 1, f.height() + 1));
}

int TCalendarPanel32::NoteZoomPercent() const
{
    return int(std::trunc(double(Zoom()) * 100));
}

void TCalendarPanel32::PaintCellText(QPainter& canvas, int i)
{
    const QRect note = NoteRect(i);
    // A cell without a text area shows no text; an empty note leaves the white cell as it is.
    if (note.isEmpty() || CellStorage(i).IsEmpty())
        return;
    DrawCache().notes.Draw(canvas, note.topLeft(), CellStorage(i).Rtf(), note.size(),
                           NoteZoomPercent());
}

} // namespace orv

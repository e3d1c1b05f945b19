// The layout engine: sheet size, orientation and the rectangles of the main calendar and of
// up to 60 mini calendars, in page pixels (1/96 inch).
#include "calendar/caldraw.h"
#include "calendar/calpage.h"
#include "calendar/calrules.h"
#include "calendar/drawinfo.h"

#include <cmath>

namespace orv {

namespace {

// Trunc(PPI × x) with x a 32-bit float; the product is exact in long double.
int px(float x)
{
    // For example, px(8.5f) = 816, and px(0.3f) = 28, since the float nearest 0.3 times 96 is just
    // above 28.8.
    return int(std::trunc(static_cast<long double>(kPagePPI) * static_cast<long double>(x)));
}

// px(margin + c): the sum is formed first and kept as a 32-bit float, then converted once.
int pxPlus(float margin, long double c)
{
    // For example, a margin of 0.5f plus 1.3 gives 1.8 rounded to float, which becomes 172 pixels.
    return px(static_cast<float>(static_cast<long double>(margin) + c));
}

struct SheetLayout
{
    int rows;
    int cols;
    // The point size of the mini titles; headers and cells get 0.8 of it.
    int fontSize;
};

} // namespace

int TCalendarPage::InchesToPixels(float x)
{
    return px(x);
}

void TCalendarPage::ComputePageSize()
{
    const bool landscape = CalendarOrientation() == coLandscape;
    int w;
    int h;
    // Letter paper is 816 × 1056. A4 is trunc(793.92) × trunc(1122.24) = 793 × 1122. Landscape
    // swaps the two.
    if (!PaperA4()) {
        w = px(8.5f);
        h = kPagePPI * 11;
    } else {
        w = int(std::trunc(kPagePPI * 8.27L));
        h = int(std::trunc(kPagePPI * 11.69L));
    }
    if (landscape)
        std::swap(w, h);
    PageWidthPx = w;
    PageHeightPx = h;
}

void TCalendarPage::SetMiniFontSizes(int n)
{
    // trunc(0.8 n), so 10 gives 8, 12 gives 9, 18 gives 14 and 8 gives 6.
    const int small = int(std::trunc(static_cast<long double>(n) * 0.8L));
    Batch batch(*this);
    MiniTitleFont().SetSize(n);
    MiniHeadersFont().SetSize(small);
    MiniCellFont().SetSize(small);
}

void TCalendarPage::PlaceMiniGrid(int rows, int cols, int first, int last, const QRect& area)
{
    const int aL = area.left();
    const int aT = area.top();
    const int aR = RightOf(area);
    const int aB = BottomOf(area);
    const int hgt = aB - aT;
    const int wid = aR - aL;
    // Gaps are 1 % of the area's height and width, truncated.
    const int gapV = int(std::trunc(hgt * 0.01L));
    const int gapH = int(std::trunc(wid * 0.01L));
    const int cellH = int(std::trunc(static_cast<long double>(hgt - gapV * (rows - 1)) / rows));
    const int cellW = int(std::trunc(static_cast<long double>(wid - gapH * (cols - 1)) / cols));
    int k = first;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            // The last column and row are pinned to the right and bottom edges, so truncation's
            // leftover goes into the last gap. For example, a 700-wide area in 6 columns gets gaps
            // of 7 and cells of 110, with columns at 0, 117 … 468. The last column starts at 590,
            // leaving a gap of 12.
            const int left = j == cols - 1 ? aR - cellW : aL + j * (gapH + cellW);
            const int top = i == rows - 1 ? aB - cellH : aT + i * (gapV + cellH);
            // Indexes outside 1..60 are still counted but are not stored.
            if (k >= 1 && k <= 60)
                MiniRects[size_t(k)] = LTRB(left, top, left + cellW, top + cellH);
            // Stops at the last slot of the grid or after index last, whichever comes first.
            if (i * cols + j + 1 == rows * cols)
                return;
            ++k;
            if (k > last)
                return;
        }
    }
}

void TCalendarPage::Relayout(bool ResetMiniFonts)
{
    // New mini font sizes are a change of the page, told once the layout is done.
    Batch batch(*this);
    const TCalendarLayout layout = CalendarLayout();
    // Layouts at or above kLayoutCount skip all placement and keep the previous rectangles, but
    // the cells and window size below are still recomputed.
    if (layout < kLayoutCount) {
        // Odd layouts up to the last multi-month sheet are landscape; planners are portrait.
        const bool landscape = layout % 2 == 1 && layout <= loMC60MonthLS;
        StoreOrientation(landscape ? coLandscape : coPortrait);
        ComputePageSize();

        const int L = px(LeftMarginInch());
        const int T = px(TopMarginInch());
        const int R = px(RightMarginInch());
        const int B = px(BottomMarginInch());
        const int W = PageWidthPx;
        const int H = PageHeightPx;
        // The printable area, 2 pixels inside each margin.
        const QRect P = LTRB(L + 2, T + 2, W - R - 2, H - B - 2);
        const int month = MainCalMonth();
        const int year = MainCalYear();

        // Mini k shows the month offset months away from the main one, with the year carried by
        // AddMonths.
        auto miniMonth = [&](int k, int offset) {
            int m = month;
            int y = year;
            AddMonths(m, y, offset);
            MiniMonths[size_t(k)] = TMiniMonth{m, y};
        };
        // Mini font sizes change only when the caller asks for a reset.
        auto fonts = [&](int n) {
            if (ResetMiniFonts)
                SetMiniFontSizes(n);
        };

        if (layout <= loFC12AfterLS) {
            ShowMonthGrid = true;
            IsPlanner = false;
            ShowMinis = layout >= loFCMinisInTitle;
        } else if (layout <= loMC60MonthLS) {
            ShowMonthGrid = false;
            IsPlanner = false;
            ShowMinis = true;
        } else {
            ShowMonthGrid = false;
            IsPlanner = true;
            ShowMinis = false;
        }

        switch (layout) {
        case loFullCalendar:
        case LOFullCalendarLS:
        case loWeek:
        case lo2Week:
        case loDay10:
        case loDay15:
            CalendarRect = P;
            break;
        case loFCMinisInTitle:
        case loFCMinisInTitleLS: {
            fonts(10);
            CalendarRect = P;
            // Two minis go in the calendar's top corners, as squares of S − 2h = 144 − 24 = 120
            // pixels set h = 12 in from its edges.
            const int h = kPagePPI / 8;
            const int S = px(1.5f);
            const QRect& CR = CalendarRect;
            MiniRects[1] = LTRB(CR.left() + h, CR.top() + h, CR.left() + S - h, CR.top() + S - h);
            MiniRects[2] =
                LTRB(RightOf(CR) - (S - h), CR.top() + h, RightOf(CR) - h, CR.top() + S - h);
            // The previous month goes on the left and the next one on the right.
            miniMonth(1, -1);
            miniMonth(2, 1);
            MiniCount = 2;
            break;
        }
        case loFC6Before6After: {
            fonts(10);
            // A band of 1.3 inches beyond the top and bottom margins holds six minis each.
            const int top13 = pxPlus(TopMarginInch(), 1.3L);
            const int bottom13 = pxPlus(BottomMarginInch(), 1.3L);
            CalendarRect = LTRB(L + 2, top13 + 2, W - R - 2, H - bottom13 - 2);
            PlaceMiniGrid(1, 6, 1, 6, LTRB(L + 2, T + 2, W - R - 2, top13 - 2));
            PlaceMiniGrid(1, 6, 7, 12, LTRB(L + 2, H - bottom13 + 2, W - R - 2, H - B - 2));
            // Minis 1..6 show the six months before (offsets −6..−1), and 7..12 the six after
            // (+1..+6).
            for (int k = 1; k <= 6; ++k)
                miniMonth(k, k - 7);
            for (int k = 7; k <= 12; ++k)
                miniMonth(k, k - 6);
            MiniCount = 12;
            break;
        }
        case loFC6Before6AfterLS: {
            fonts(10);
            // The same twelve months, placed in columns to the left and right of the calendar.
            const int left13 = pxPlus(LeftMarginInch(), 1.3L);
            const int right13 = pxPlus(RightMarginInch(), 1.3L);
            CalendarRect = LTRB(left13 + 4, T + 2, W - right13 - 4, H - B - 2);
            PlaceMiniGrid(6, 1, 1, 6, LTRB(L + 2, T + 2, left13, H - B - 2));
            PlaceMiniGrid(6, 1, 7, 12, LTRB(W - right13 + 2, T + 2, W - R - 2, H - B - 2));
            for (int k = 1; k <= 6; ++k)
                miniMonth(k, k - 7);
            for (int k = 7; k <= 12; ++k)
                miniMonth(k, k - 6);
            MiniCount = 12;
            break;
        }
        case loFC12After: {
            fonts(10);
            // The calendar stops 2.9 inches above the bottom margin. The minis start about 0.1
            // inch lower, in two rows of six showing the next twelve months.
            CalendarRect = LTRB(L + 2, T + 2, W - R - 2, H - pxPlus(BottomMarginInch(), 2.9L) - 2);
            PlaceMiniGrid(
                2, 6, 1, 12,
                LTRB(L + 2, H - pxPlus(BottomMarginInch(), 2.8L) + 2, W - R - 2, H - B + 2));
            for (int k = 1; k <= 12; ++k)
                miniMonth(k, k);
            MiniCount = 12;
            break;
        }
        case loFC12AfterLS: {
            fonts(10);
            CalendarRect = LTRB(L + 2, T + 2, W - pxPlus(RightMarginInch(), 2.9L) - 2, H - B - 2);
            PlaceMiniGrid(6, 2, 1, 12,
                          LTRB(W - pxPlus(RightMarginInch(), 2.8L) + 2, T + 2, W - R, H - B - 2));
            for (int k = 1; k <= 12; ++k)
                miniMonth(k, k);
            MiniCount = 12;
            break;
        }
        default: {
            // The multi-month sheets: layouts 8..17 leave CalendarRect as it was.
            static const SheetLayout sheets[10] = {
                {3, 2, 18}, {2, 3, 18}, {4, 3, 18}, {3, 4, 18}, {6, 4, 12},
                {4, 6, 12}, {8, 6, 10}, {6, 8, 10}, {10, 6, 8}, {6, 10, 8},
            };
            // Indexed from lopMC6Month. For example, {10, 6, 8} gives 60 minis, with titles at 8
            // points and the rest at 6, and mini k shows the main month plus k − 1.
            const SheetLayout& s = sheets[layout - lopMC6Month];
            fonts(s.fontSize);
            const int n = s.rows * s.cols;
            PlaceMiniGrid(s.rows, s.cols, 1, n, P);
            for (int k = 1; k <= n; ++k)
                miniMonth(k, k - 1);
            MiniCount = n;
            break;
        }
        }
    }
    // Cells are laid out only after the rectangles are placed, using the current zoom.
    layoutCells();
    // Truncated, so 816 wide at zoom 1.5 gives 1224.
    const QSize window(int(std::trunc(double(PageWidthPx) * double(Zoom()))),
                       int(std::trunc(double(PageHeightPx) * double(Zoom()))));
    m_windowSize = window;
    pageResized(window);
    pageChanged(false);
}

// The window follows the zoom as the design surface's does (rounded to nearest, halves to
// even, from the size before), so that a page on a surface and the surface agree on its size.
void TCalendarPage::SetZoom(float factor)
{
    if (factor == m_zoom)
        return;
    // A zero zoom is taken as 1, so the ratio below never divides by zero.
    if (m_zoom * 10 == 0)
        m_zoom = 1.0f;
    const float r = factor / m_zoom;
    // Rounded to nearest from the previous window size. For example, 816 going from 1.0 to 1.25
    // gives 1020.
    m_windowSize = QSize(int(std::nearbyint(double(m_windowSize.width()) * double(r))),
                         int(std::nearbyint(double(m_windowSize.height()) * double(r))));
    m_zoom = factor;
    layoutCells();
    pageChanged(false);
}

// --- the main calendar at the zoom: cells, title and weekday row ------------------------------

TCalDrawInfo TCalendarPage::mainInfo(float z) const
{
    TCalDrawInfo d;
    FillMonthInfo(d, *this, z);
    d.Day = MainCalDay();
    d.Area = ZoomedRect(CalendarRect, z);
    d.PlannerStart = PlannerStartTime();
    if (!IsPlanner)
        d.MinTitleHeight = int(std::trunc(kPagePPI * 1.5 * double(z)));
    return d;
}

TCalDrawInfo TCalendarPage::miniInfo() const
{
    TCalDrawInfo d;
    FillMiniInfo(d, *this, Zoom());
    return d;
}

// A layout without a month grid or planner has no cells and no title to click, and a planner
// has no weekday row: what another layout laid out must not answer hit tests.
TCalDrawInfo TCalendarPage::laidOutMainInfo(float z) const
{
    TCalDrawInfo d = mainInfo(z);
    switch (CalendarLayout()) {
    case loWeek:
    case lo2Week:
        // Week planners take 7 or 14 days, and day planners 10 or 15 rows.
        d.PlannerDays = CalendarLayout() == loWeek ? 7 : 14;
        LayoutWeekPlanner(d);
        break;
    case loDay10:
    case loDay15:
        d.PlannerRows = CalendarLayout() == loDay10 ? 10 : 15;
        LayoutDayPlanner(d);
        break;
    default:
        // Other layouts are laid out only when they show a month grid. Otherwise the info stays
        // unlaid, so no cells answer hit tests.
        if (ShowMonthGrid)
            LayoutMonthGrid(d);
        break;
    }
    return d;
}

void TCalendarPage::layoutCells()
{
    // Kept for painting and hit tests until layoutCells runs again.
    m_main = laidOutMainInfo(Zoom());
}

} // namespace orv

/*
 * Checks where the calendar page puts its parts: the page size in pixels at 96 per inch, the
 * calendar rectangle inside the margins, the mini-month rectangles and the months they show, and
 * the mini-month font sizes. Every test builds a fresh page and drives it through setters. Most
 * tests use setup to fix the paper, margins and month before choosing a layout. The last test
 * recomputes all 22 layouts from their descriptions and compares them edge by edge.
 */
#include "calendar/calpanel32.h"
#include "calendar/calrules.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A rectangle as its four edges. This makes an off-by-one in any edge visible in a failure
// message, where QRect would print width and height instead.
struct R
{
    int l, t, r, b;
    bool operator==(const R& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};
// The right and bottom edges come from RightOf and BottomOf, the same helpers the calendar rules
// use, rather than from QRect's own right() and bottom().
R toR(const QRect& q)
{
    return R{q.left(), q.top(), RightOf(q), BottomOf(q)};
}
// Lets gtest print an R as "(l,t,r,b)" when an EXPECT_EQ on two rectangles fails.
std::ostream& operator<<(std::ostream& os, const R& r)
{
    return os << "(" << r.l << "," << r.t << "," << r.r << "," << r.b << ")";
}

// The layout is set after paper, margins and month. The tests then read the rectangles and mini
// months for the values given here.
void setup(TCalendarPanel32& page, TCalendarLayout layout, bool a4, float margin, int month = 12,
           int year = 1997)
{
    page.SetPaperA4(a4);
    // Applies the same margin to all four sides through member-function pointers.
    for (auto setter :
         {&TCalendarPanel32::SetLeftMarginInch, &TCalendarPanel32::SetTopMarginInch,
          &TCalendarPanel32::SetRightMarginInch, &TCalendarPanel32::SetBottomMarginInch})
        (page.*setter)(margin);
    page.SetMainCalMonth(month);
    page.SetMainCalYear(year);
    page.SetCalendarLayout(layout);
}

} // namespace

// Letter landscape is 11 × 8.5 inches, or 1056 × 816 px. A 0.5 inch margin is 48 px and the
// calendar sits 2 px inside it: 50 to 1006 across and 50 to 766 down. The two minis are 120 px
// squares set 12 px in from the calendar's top corners: 62..182 on the left, and 994 − 120 = 874
// on the right. They show the months either side of December 1997.
TEST(Layout, WorkedExampleMinisInTitleLandscape)
{
    TCalendarPanel32 page;
    setup(page, loFCMinisInTitleLS, false, 0.5f);
    EXPECT_EQ(page.CalendarOrientation(), coLandscape);
    EXPECT_EQ(page.PageWidthPx, 1056);
    EXPECT_EQ(page.PageHeightPx, 816);
    EXPECT_EQ(toR(page.CalendarRect), (R{50, 50, 1006, 766}));
    EXPECT_EQ(page.MiniCount, 2);
    EXPECT_EQ(toR(page.MiniRects[1]), (R{62, 62, 182, 182}));
    EXPECT_EQ(toR(page.MiniRects[2]), (R{874, 62, 994, 182}));
    EXPECT_EQ(page.MiniMonths[1].Month, 11);
    EXPECT_EQ(page.MiniMonths[2].Month, 1);
    EXPECT_EQ(page.MiniMonths[2].Year, 1998);

    // A 0.25 inch margin is 24 px, so every edge moves 24 px outward, to 26 and 1030.
    TCalendarPanel32 narrow;
    setup(narrow, loFCMinisInTitleLS, false, 0.25f);
    EXPECT_EQ(toR(narrow.CalendarRect), (R{26, 26, 1030, 790}));
    EXPECT_EQ(toR(narrow.MiniRects[1]), (R{38, 38, 158, 158}));
    EXPECT_EQ(toR(narrow.MiniRects[2]), (R{898, 38, 1018, 158}));
}

// Portrait Letter gives the area (50,50,766,1006). The gaps are 956/100 = 9 down and 716/100 = 7
// across. Four rows give a height of (956 − 27)/4 = 232, and three columns a width of (716 − 14)/3
// = 234. The last column starts at 766 − 234 = 532 and the last row at 1006 − 232 = 774.
TEST(Layout, TwelveMonthSheetPlacesGapsAndPinsLastRowAndColumn)
{
    TCalendarPanel32 page;
    setup(page, loMC12Month, false, 0.5f);
    EXPECT_EQ(page.CalendarOrientation(), coPortrait);
    EXPECT_FALSE(page.ShowMonthGrid);
    EXPECT_TRUE(page.ShowMinis);
    EXPECT_EQ(page.MiniCount, 12);
    EXPECT_EQ(toR(page.MiniRects[1]), (R{50, 50, 284, 282}));
    EXPECT_EQ(toR(page.MiniRects[3]), (R{532, 50, 766, 282}));
    EXPECT_EQ(toR(page.MiniRects[12]), (R{532, 774, 766, 1006}));
    EXPECT_EQ(page.MiniMonths[1].Month, 12); // mini 1 is the page's own month
    EXPECT_EQ(page.MiniMonths[12].Month, 11);
    EXPECT_EQ(page.MiniMonths[12].Year, 1998);
}

// The default page is Letter portrait. A4 is 23 px narrower, which moves the calendar's right edge
// by 23 px. Its bottom is 1122 less the default 24 px margin less 2.
TEST(Layout, PaperAndOrientationFollowTheLayout)
{
    TCalendarPanel32 page;
    EXPECT_EQ(page.PageWidthPx, 816);
    EXPECT_EQ(page.PageHeightPx, 1056);
    const int right = RightOf(page.CalendarRect);
    page.SetPaperA4(true);
    EXPECT_EQ(page.PageWidthPx, 793);
    EXPECT_EQ(page.PageHeightPx, 1122);
    EXPECT_EQ(RightOf(page.CalendarRect), right - 23);
    EXPECT_EQ(BottomOf(page.CalendarRect), 1122 - 24 - 2);
    // The layout decides the orientation.
    page.SetCalendarOrientation(coLandscape);
    EXPECT_EQ(page.CalendarOrientation(), coPortrait);
    // The window follows the zoom.
    page.SetZoom(0.6f);
    EXPECT_EQ(page.Width(), 476); // round(793 × 0.6)
    // A landscape layout swaps the page, so the width becomes 1122 × 0.6 = 673.2. The check
    // expects 673, truncated, while the portrait case above gives 476 from 475.8.
    page.SetCalendarLayout(LOFullCalendarLS);
    EXPECT_EQ(page.Width(), int(std::trunc(1122 * double(0.6f))));
}

// With January 1998 as the main month, the six minis before it are July to December 1997. The six
// after it are February to July 1998, so the main month itself is skipped. Twelve months after
// December 1997 are January to December 1998.
TEST(Layout, MiniMonthsAroundTheMainMonth)
{
    TCalendarPanel32 page;
    setup(page, loFC6Before6After, false, 0.5f, 1, 1998);
    ASSERT_EQ(page.MiniCount, 12);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(page.MiniMonths[size_t(k)].Month, 6 + k);
        EXPECT_EQ(page.MiniMonths[size_t(k)].Year, 1997);
    }
    for (int k = 7; k <= 12; ++k) {
        EXPECT_EQ(page.MiniMonths[size_t(k)].Month, k - 5);
        EXPECT_EQ(page.MiniMonths[size_t(k)].Year, 1998);
    }
    setup(page, loFC12After, false, 0.5f, 12, 1997);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(page.MiniMonths[size_t(k)].Month, k);
        EXPECT_EQ(page.MiniMonths[size_t(k)].Year, 1998);
    }
}

// Changing the layout alone leaves the mini fonts as they were; the new sizes only come with
// Relayout(true).
TEST(Layout, MiniFontSizesOnlyWhenAsked)
{
    TCalendarPanel32 page;
    EXPECT_EQ(page.MiniTitleFont().Size(), 6);
    page.SetCalendarLayout(loMC60Month);
    EXPECT_EQ(page.MiniTitleFont().Size(), 6);
    EXPECT_EQ(page.MiniHeadersFont().Size(), 8);
    page.Relayout(true);
    EXPECT_EQ(page.MiniTitleFont().Size(), 8);
    EXPECT_EQ(page.MiniHeadersFont().Size(), 6);
    EXPECT_EQ(page.MiniCellFont().Size(), 6);
    // Each layout is paired with its mini title size; small holds the matching mini cell sizes in
    // the same order.
    const std::pair<TCalendarLayout, int> sizes[] = {
        {loFCMinisInTitle, 10}, {lopMC6Month, 18}, {loMC24MonthLS, 12}, {loMC48Month, 10}};
    const int small[] = {8, 14, 9, 8};
    int i = 0;
    for (auto [layout, size] : sizes) {
        page.SetCalendarLayout(layout);
        page.Relayout(true);
        EXPECT_EQ(page.MiniTitleFont().Size(), size);
        EXPECT_EQ(page.MiniCellFont().Size(), small[i++]);
    }
}

// Switching to a planner hides the minis but keeps the previous layout's MiniCount of 2 and the
// cell notes.
TEST(Layout, PlannersAndLayoutsWithoutMinisKeepTheMiniArrays)
{
    TCalendarPanel32 page;
    setup(page, loFCMinisInTitleLS, false, 0.5f);
    page.SetCellRtf(8, "{\\rtf1 x}");
    page.SetCalendarLayout(loWeek);
    EXPECT_TRUE(page.IsPlanner);
    EXPECT_FALSE(page.ShowMinis);
    EXPECT_EQ(page.MiniCount, 2);
    EXPECT_EQ(page.CalendarOrientation(), coPortrait);
    EXPECT_TRUE(page.HasAnyCellText());
    // Unknown layouts change nothing but the window size.
    const QRect before = page.CalendarRect;
    // 40 is beyond the 22 known layouts.
    page.SetCalendarLayout(TCalendarLayout(40));
    EXPECT_EQ(page.CalendarRect, before);
}

// An independent computation of every layout from its description, for Letter and A4 with
// margins of 0.25 and 0.5 inch.
TEST(Layout, AllLayoutsMatchAnIndependentComputation)
{
    // Converts inches to pixels at 96 per inch, passing the value through float as the page's
    // margins are. The 1e-9 keeps a product that falls a hair short of an integer from being
    // floored one pixel low. For example, 0.5 + 1.3 inches gives 172.8, which becomes 172.
    auto px = [](double inches) { return int(std::floor(96.0 * double(float(inches)) + 1e-9)); };
    for (bool a4 : {false, true}) {
        for (float margin : {0.25f, 0.5f}) {
            for (int layout = 0; layout < 22; ++layout) {
                TCalendarPanel32 page;
                setup(page, TCalendarLayout(layout), a4, margin, 3, 2001);
                page.Relayout(true);
                // Odd layouts below 18 are landscape; layouts 18 and up are portrait.
                const bool landscape = layout % 2 == 1 && layout < 18;
                int W = a4 ? 793 : 816;
                int H = a4 ? 1122 : 1056;
                if (landscape)
                    std::swap(W, H);
                SCOPED_TRACE(testing::Message()
                             << "layout " << layout << " a4 " << a4 << " margin " << margin);
                ASSERT_EQ(page.PageWidthPx, W);
                ASSERT_EQ(page.PageHeightPx, H);
                const int m = px(margin);
                // The printable area: each margin plus 2 px, the same inset the calendar rectangle
                // uses.
                const R P{m + 2, m + 2, W - m - 2, H - m - 2};
                // Strip edges for the side-strip layouts: the margin plus 1.3, 2.8 or 2.9 inches.
                const int p13 = px(double(margin) + 1.3);
                const int p28 = px(double(margin) + 2.8);
                const int p29 = px(double(margin) + 2.9);
                std::vector<R> expected;
                R calendar = P;
                // rows × cols sub-grids of an area, row by row
                auto grid = [&](R a, int rows, int cols) {
                    const int gv = (a.b - a.t) / 100;
                    const int gh = (a.r - a.l) / 100;
                    const int ch = ((a.b - a.t) - gv * (rows - 1)) / rows;
                    const int cw = ((a.r - a.l) - gh * (cols - 1)) / cols;
                    for (int i = 0; i < rows; ++i)
                        for (int j = 0; j < cols; ++j) {
                            const int l = j + 1 == cols ? a.r - cw : a.l + j * (gh + cw);
                            const int t = i + 1 == rows ? a.b - ch : a.t + i * (gv + ch);
                            expected.push_back(R{l, t, l + cw, t + ch});
                        }
                };
                switch (layout) {
                // Layouts 2 and 3 have two 120 px minis set 12 px in from the top corners of the
                // printable area.
                case 2:
                case 3:
                    expected = {R{P.l + 12, P.t + 12, P.l + 132, P.t + 132},
                                R{P.r - 132, P.t + 12, P.r - 12, P.t + 132}};
                    break;
                // Six minis in a strip above the calendar and six below it; the calendar is
                // squeezed between the strips.
                case 4:
                    calendar = R{m + 2, p13 + 2, W - m - 2, H - p13 - 2};
                    grid(R{m + 2, m + 2, W - m - 2, p13 - 2}, 1, 6);
                    grid(R{m + 2, H - p13 + 2, W - m - 2, H - m - 2}, 1, 6);
                    break;
                // Six minis in a column on each side of the calendar.
                case 5:
                    calendar = R{p13 + 4, m + 2, W - p13 - 4, H - m - 2};
                    grid(R{m + 2, m + 2, p13, H - m - 2}, 6, 1);
                    grid(R{W - p13 + 2, m + 2, W - m - 2, H - m - 2}, 6, 1);
                    break;
                // Twelve minis in two rows of six under a shortened calendar.
                case 6:
                    calendar = R{m + 2, m + 2, W - m - 2, H - p29 - 2};
                    grid(R{m + 2, H - p28 + 2, W - m - 2, H - m + 2}, 2, 6);
                    break;
                // Twelve minis in six rows of two to the right of a narrowed calendar.
                case 7:
                    calendar = R{m + 2, m + 2, W - p29 - 2, H - m - 2};
                    grid(R{W - p28 + 2, m + 2, W - m, H - m - 2}, 6, 2);
                    break;
                default:
                    // Layouts 8 to 17 are sheets of minis only, given as rows × columns. Each even
                    // layout's portrait grid is followed by its landscape transpose.
                    if (layout >= 8 && layout <= 17) {
                        static const int rc[10][2] = {{3, 2}, {2, 3}, {4, 3}, {3, 4},  {6, 4},
                                                      {4, 6}, {8, 6}, {6, 8}, {10, 6}, {6, 10}};
                        grid(P, rc[layout - 8][0], rc[layout - 8][1]);
                    }
                }
                EXPECT_EQ(page.ShowMonthGrid, layout <= 7);
                EXPECT_EQ(page.IsPlanner, layout >= 18);
                EXPECT_EQ(page.ShowMinis, !expected.empty());
                // Mini-only sheets have no month grid, so their calendar rectangle is not
                // compared.
                if (layout < 8 || layout > 17) {
                    EXPECT_EQ(toR(page.CalendarRect), calendar);
                }
                if (!expected.empty()) {
                    // Minis are numbered from 1, so expected[k] is checked against MiniRects[k +
                    // 1].
                    ASSERT_EQ(page.MiniCount, int(expected.size()));
                    for (size_t k = 0; k < expected.size(); ++k)
                        EXPECT_EQ(toR(page.MiniRects[k + 1]), expected[k]) << "mini " << k + 1;
                }
            }
        }
    }
}

#include "almanac/weeks.h"

#include <gtest/gtest.h>

using namespace orv;

// Rows of month grids whose weeks cross a year end, for both week starts. The expected numbers
// are ISO 8601 weeks of the Monday of the row as the grid lays it out.
TEST(GridWeekNumbers, YearEndsForBothWeekStarts)
{
    struct Case
    {
        int year, month, weekStart;
        std::array<int, 6> weeks;
    };
    const Case cases[] = {
        // December 2020 starts on a Tuesday; Thursday 31 December lies in week 53 of 2020.
        {2020, 12, 2, {49, 50, 51, 52, 53, 0}},
        // Sunday first: the row of Sunday 27 December has Monday 28 December (week 53).
        {2020, 12, 1, {49, 50, 51, 52, 53, 0}},
        // January 2021 starts on a Friday: its first row (Monday 28 December) is week 53 of
        // 2020, and Sunday 3 January still belongs to it.
        {2021, 1, 2, {53, 1, 2, 3, 4, 0}},
        // Sunday first: row 0 holds Friday 1 and Saturday 2; row 1 starts on Sunday 3 January,
        // whose row's Monday is 4 January (week 1).
        {2021, 1, 1, {53, 1, 2, 3, 4, 5}},
        // 2026 has 53 weeks: Monday 28 December 2026 is week 53.
        {2026, 12, 2, {49, 50, 51, 52, 53, 0}},
        {2026, 12, 1, {49, 50, 51, 52, 53, 0}},
        // January 2027 starts on a Friday, in week 53 of 2026.
        {2027, 1, 2, {53, 1, 2, 3, 4, 0}},
        // A month whose first row begins in the old year and is week 1 of the new one:
        // Monday 30 December 2024 is week 1 of 2025.
        {2025, 1, 2, {1, 2, 3, 4, 5, 0}},
        {2024, 12, 2, {48, 49, 50, 51, 52, 1}},
        // February 2021 starts on a Monday and fills exactly four rows.
        {2021, 2, 2, {5, 6, 7, 8, 0, 0}},
        // Sunday first, a month starting on Sunday (May 2022): row 0's Monday is 2 May.
        {2022, 5, 1, {18, 19, 20, 21, 22, 0}},
        // Sunday first, last row holding only Sunday 31 (October 2021 starts on a Friday):
        // its Monday is 1 November (week 44).
        {2021, 10, 1, {39, 40, 41, 42, 43, 44}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridWeekNumbers(c.year, c.month, c.weekStart), c.weeks)
            << c.year << "-" << c.month << " week start " << c.weekStart;
}

// Every month of two centuries, both week starts: a row is numbered exactly when it holds a
// day of the month, with the week of its Monday, which lies in the row.
TEST(GridWeekNumbers, EveryRowOfTwoCenturies)
{
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            const QDate last = first.addMonths(1).addDays(-1);
            for (int weekStart : {1, 2}) {
                const auto weeks = GridWeekNumbers(year, month, weekStart);
                // The first row starts on the week's first day on or before the 1st.
                const int back = weekStart == 1 ? first.dayOfWeek() % 7 : first.dayOfWeek() - 1;
                for (int row = 0; row < 6; ++row) {
                    const QDate rowStart = first.addDays(7 * row - back);
                    const QDate monday = GridRowMonday(year, month, weekStart, row);
                    ASSERT_EQ(monday.dayOfWeek(), 1);
                    ASSERT_EQ(rowStart.daysTo(monday), weekStart == 1 ? 1 : 0);
                    const bool holdsDay = rowStart.addDays(6) >= first && rowStart <= last;
                    ASSERT_EQ(weeks[size_t(row)], holdsDay ? monday.weekNumber() : 0)
                        << year << "-" << month << " start " << weekStart << " row " << row;
                }
            }
        }
    }
}

#include "calendar/calrules.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace orv;

TEST(CalendarRules, LeapYearsAndMonthLengths)
{
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

// Every month from 1900 to 2100, both week starts, against QDate as an independent oracle.
TEST(CalendarRules, GridMatchesQDateForTwoCenturies)
{
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int weekStart : {1, 2}) {
                const QDate first(year, month, 1);
                // QDate: 1 = Monday .. 7 = Sunday.
                const int column0 = weekStart == 1 ? first.dayOfWeek() % 7 : first.dayOfWeek() - 1;
                for (int pos = 0; pos < 42; ++pos) {
                    const int expected = pos - column0 + 1;
                    const int want = expected >= 1 && expected <= first.daysInMonth() ? expected : 0;
                    ASSERT_EQ(DayAtGrid(year, month, weekStart, pos / 7, pos % 7), want)
                        << year << "-" << month << " start " << weekStart << " pos " << pos;
                }
            }
        }
    }
}

TEST(CalendarRules, GridEdgeCases)
{
    // August 1998 starts on a Saturday: with Sunday first day 31 is in row 5, column 1.
    EXPECT_EQ(DayAtGrid(1998, 8, 1, 0, 6), 1);
    EXPECT_EQ(DayAtGrid(1998, 8, 1, 5, 1), 31);
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(DayAtGrid(1998, 8, 1, 5, c), 0);
    // June 1997 starts on a Sunday: Monday first puts day 1 in the seventh column.
    EXPECT_EQ(DayAtGrid(1997, 6, 2, 0, 6), 1);
    EXPECT_EQ(DayNameIndexOfColumn(2, 6), 1);
    EXPECT_EQ(DayNameIndexOfColumn(2, 0), 2);
    EXPECT_EQ(DayNameIndexOfColumn(1, 0), 1);
    // Any week start other than 1 means Monday first.
    for (int start : {0, 7})
        for (int pos = 0; pos < 42; ++pos)
            EXPECT_EQ(DayAtGrid(1997, 6, start, pos / 7, pos % 7),
                      DayAtGrid(1997, 6, 2, pos / 7, pos % 7));
}

TEST(CalendarRules, AddMonths)
{
    struct Case
    {
        int m, y, n, wantM, wantY;
    };
    const Case cases[] = {
        {1, 1998, -6, 7, 1997}, {12, 1997, 1, 1, 1998}, {5, 2000, 0, 5, 2000},
        {1, 2000, 59, 12, 2004}, {3, 2000, -27, 12, 1997},
    };
    for (const Case& c : cases) {
        int m = c.m;
        int y = c.y;
        AddMonths(m, y, c.n);
        EXPECT_EQ(m, c.wantM) << c.m << "/" << c.y << " + " << c.n;
        EXPECT_EQ(y, c.wantY) << c.m << "/" << c.y << " + " << c.n;
    }
}

/*
 * Gregorian date arithmetic for the month grid. A weekday comes from a day count since 1 March of
 * year 0, and grid positions, column day names and month steps are built on that weekday.
 */
#include "calendar/calrules.h"

#include <cstdlib>

namespace orv {

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int DayOfWeek(int year, int month, int day)
{
    // Days since 1 March of year 0 of the proleptic Gregorian calendar; that day was a Wednesday.
    long long y = year;
    long long m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    // Floors the division for negative years, so yoe always stays within 0..399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // Months count from March, so the leap day falls at the end of the counted year; March gives 0
    // and April (153+2)/5 = 31.
    long long doy = (153 * (m - 3) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe;
    // Adding 3 makes day 0, a Wednesday, come out as 3, with 0 = Sunday.
    long long w = (days + 3) % 7; // 0 = Sunday
    if (w < 0)
        w += 7;
    return int(w) + 1;
}

int FirstPosition(int year, int month, int startOfWeek)
{
    int w = DayOfWeek(year, month, 1);
    if (startOfWeek == 1)
        return w;
    // Week starting Monday: Sunday (1) moves to position 7, and every other weekday shifts one
    // place left.
    return w == 1 ? 7 : w - 1;
}

int DayAtGrid(int year, int month, int startOfWeek, int row, int column)
{
    // Example: first position 3 puts day 1 at row 0, column 2, since 0+2+2-3 = 1.
    int d = 7 * row + column + 2 - FirstPosition(year, month, startOfWeek);
    return d >= 1 && d <= DaysInMonth(year, month) ? d : 0;
}

int DayNameIndexOfColumn(int startOfWeek, int column)
{
    if (startOfWeek == 1)
        return column + 1;
    return column == 6 ? 1 : column + 2;
}

void AddMonths(int& month, int& year, int n)
{
    // Steps one month at a time, so the loop runs |n| times.
    for (int i = 0; i < std::abs(n); ++i) {
        if (n > 0) {
            if (++month > 12) {
                month = 1;
                ++year;
            }
        } else {
            if (--month < 1) {
                month = 12;
                --year;
            }
        }
    }
}

} // namespace orv

#pragma once
// Gregorian calendar rules. Weekdays are 1 = Sunday .. 7 = Saturday, months 1..12.
namespace orv {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Weekday (1 = Sunday) of a Gregorian date.
int DayOfWeek(int year, int month, int day);
// Grid position (1..7) of day 1 of the month in the first row; any StartOfWeek other than 1
// starts the week on Monday.
int FirstPosition(int year, int month, int startOfWeek);
// The day shown in row 0..5, column 0..6, or 0 when that cell shows no day.
int DayAtGrid(int year, int month, int startOfWeek, int row, int column);
// Index 1..7 into the day names of the weekday shown in column 0..6.
int DayNameIndexOfColumn(int startOfWeek, int column);
// Moves (month, year) by n months.
void AddMonths(int& month, int& year, int n);

} // namespace orv

#pragma once
// ISO 8601 week numbers for the rows of a month grid.
#include <QDate>
#include <array>

namespace orv {

// The ISO 8601 week of the Monday of row 0..5 of the month's grid (the row as the page lays it
// out for `startOfWeek`: 1 = Sunday first, any other value Monday first), or 0 when the row
// shows no day of the month. The Monday may lie in the month before or after.
std::array<int, 6> GridWeekNumbers(int year, int month, int startOfWeek);

// The date of the Monday of that row, whether or not it is a day of the month.
QDate GridRowMonday(int year, int month, int startOfWeek, int row);

} // namespace orv

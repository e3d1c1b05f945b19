#include "almanac/weeks.h"

#include "calendar/calrules.h"

namespace orv {

QDate GridRowMonday(int year, int month, int startOfWeek, int row)
{
    // Monday is the second column of a week that starts on Sunday and the first otherwise.
    const int mondayColumn = startOfWeek == 1 ? 1 : 0;
    // The grid puts day d at position d + p - 2 (0-based); the same rule reaches into the
    // neighbouring months.
    const int offset = 7 * row + mondayColumn + 1 - FirstPosition(year, month, startOfWeek);
    return QDate(year, month, 1).addDays(offset);
}

std::array<int, 6> GridWeekNumbers(int year, int month, int startOfWeek)
{
    std::array<int, 6> weeks{};
    for (int row = 0; row < 6; ++row) {
        bool holdsDay = false;
        for (int column = 0; column < 7 && !holdsDay; ++column)
            holdsDay = DayAtGrid(year, month, startOfWeek, row, column) != 0;
        if (holdsDay)
            weeks[size_t(row)] = GridRowMonday(year, month, startOfWeek, row).weekNumber();
    }
    return weeks;
}

} // namespace orv

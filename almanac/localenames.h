#pragma once
// Month and day names and the month title of any locale, in the forms a calendar page shows
// them: month and day names stand-alone (the nominative "styczeń", not "stycznia"), the title
// in the locale's own order and words ("marzec 2027", "2027年3月").
#include <QLocale>
#include <QString>
#include <array>

namespace orv {

struct LocaleNames
{
    std::array<QString, 12> months;      // stand-alone, wide; January first
    std::array<QString, 12> shortMonths; // stand-alone, abbreviated
    std::array<QString, 7> days;         // stand-alone, wide; Sunday first
    std::array<QString, 7> shortDays;    // stand-alone, abbreviated
};

LocaleNames NamesOfLocale(const QLocale& locale);

// The title of a month (1..12) of a Gregorian year as the locale writes a month and year
// (the pattern its data give for a wide month and a year); "month year" with the
// stand-alone month name when the locale's data cannot be read.
QString MonthYearTitle(const QLocale& locale, int month, int year);

} // namespace orv

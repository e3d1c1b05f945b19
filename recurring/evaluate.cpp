/*
 * Works out where recurring entry lines fall in a given month and year. KindOfEntry classifies
 * each line and the parsers of formula.h read its formula. Fixed dates, nth weekdays, weekday sets
 * and the three feasts tied to Easter each become days of the month, and any day the month lacks
 * is dropped. FillOffer filters a store for the fill command, and FillDayTexts expands the chosen
 * lines into day and text pairs.
 */
#include "recurring/evaluate.h"

#include "calendar/calrules.h"
#include "recurring/formula.h"

namespace orv {

namespace {

// The short rule for 1900 to 2099, where the century corrections of the Gregorian computus
// stay constant.
QDate easterShortRule(int y)
{
    // Worked for 2024: 2024 % 19 is 10, so d = (225 - 110 - 21) % 30 + 21 = 25. Then e = (2024 +
    // 506 + 25 + 1) % 7 = 1 and q = 25 + 7 - 1 = 31, which gives March 31.
    int d = ((225 - 11 * (y % 19)) - 21) % 30 + 21;
    if (d > 48)
        d -= 1;
    const int e = (y + y / 4 + d + 1) % 7;
    const int q = d + 7 - e;
    return q < 32 ? QDate(y, 3, q) : QDate(y, 4, q - 31);
}

// The full Gregorian computus (with the century corrections) for every other year.
QDate easterComputus(int y)
{
    const int a = y % 19;
    const int b = y / 100;
    const int c = y % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

int dayIfInMonth(const QDate& date, int month)
{
    // Gives 0 when Easter is invalid (a year below 1) or the feast falls in another month.
    return date.isValid() && date.month() == month ? date.day() : 0;
}

int nthWeekdayDay(const NthWeekday& f, int year, int month)
{
    const int last = DaysInMonth(year, month);
    // Weekday 7 picks a day of the month itself: occurrences 0 to 4 give days 1 to 5, and
    // occurrence 5 gives the last day.
    if (f.weekday == 7)
        return f.occurrence == 5 ? last : f.occurrence + 1;
    const int w = f.weekday + 1;
    const int n = f.occurrence + 1;
    // Occurrence 5 (n of 6) means the last such weekday, found by counting back from the month's
    // end.
    if (n == 6) {
        for (int h = last; h >= 1; --h)
            if (DayOfWeek(year, month, h) == w)
                return h;
        return 0;
    }
    int count = 0;
    for (int h = 1; h <= last; ++h)
        if (DayOfWeek(year, month, h) == w && ++count == n)
            return h;
    // Gives 0 when the month has no such occurrence, such as a fifth Monday in a month with four,
    // and add() then places nothing.
    return 0;
}

// The day of a feast keyword in the month; nullopt for a keyword that names no feast.
std::optional<int> feastDay(const QString& formula, int year, int month)
{
    const QString keyword = TrimBlanks(formula).toUpper();
    if (keyword == QLatin1String("#EASTER"))
        return EasterDayInMonth(year, month);
    if (keyword == QLatin1String("#GOODFRIDAY"))
        return GoodFridayDayInMonth(year, month);
    if (keyword == QLatin1String("#PALMSUNDAY"))
        return PalmSundayDayInMonth(year, month);
    return std::nullopt;
}

bool namesMonth(int code, int month)
{
    // A month code of 0 stands for every month.
    return code == month || code == 0;
}

} // namespace

QDate EasterSunday(int year)
{
    if (year < 1)
        return {};
    if (year >= 1900 && year <= 2099)
        return easterShortRule(year);
    return easterComputus(year);
}

int EasterDayInMonth(int year, int month)
{
    return dayIfInMonth(EasterSunday(year), month);
}

int GoodFridayDayInMonth(int year, int month)
{
    const QDate easter = EasterSunday(year);
    return dayIfInMonth(easter.isValid() ? easter.addDays(-2) : easter, month);
}

int PalmSundayDayInMonth(int year, int month)
{
    const QDate easter = EasterSunday(year);
    return dayIfInMonth(easter.isValid() ? easter.addDays(-7) : easter, month);
}

QList<int> EntryDaysInMonth(const QString& line, int year, int month)
{
    const int last = DaysInMonth(year, month);
    QList<int> days;
    auto add = [&](int day) {
        // A day the month does not have finds no cell.
        if (day >= 1 && day <= last)
            days << day;
    };
    const QString formula = FormulaOf(line);
    switch (KindOfEntry(line)) {
    case FormulaKind::FixedDate:
        if (const auto f = ParseFixedDate(formula); f && namesMonth(f->month, month))
            add(f->day);
        break;
    case FormulaKind::NthWeekday:
        if (const auto f = ParseNthWeekday(formula); f && namesMonth(f->month, month))
            add(nthWeekdayDay(*f, year, month));
        break;
    case FormulaKind::Weekdays: {
        const WeekdaySet set = WeekdaysOf(formula);
        for (int h = 1; h <= last; ++h)
            if (set[size_t(DayOfWeek(year, month, h) - 1)])
                days << h;
        break;
    }
    case FormulaKind::Keyword:
        add(feastDay(formula, year, month).value_or(0));
        break;
    case FormulaKind::None:
    case FormulaKind::Other:
        break;
    }
    return days;
}

bool EntryBelongsToMonth(const QString& line, int year, int month)
{
    const QString formula = FormulaOf(line);
    switch (KindOfEntry(line)) {
    case FormulaKind::FixedDate: {
        const auto f = ParseFixedDate(formula);
        return f && namesMonth(f->month, month);
    }
    case FormulaKind::NthWeekday: {
        const auto f = ParseNthWeekday(formula);
        return f && namesMonth(f->month, month);
    }
    case FormulaKind::Keyword:
        // A keyword that names no feast counts as belonging through value_or(1), so it is offered
        // although EntryDaysInMonth places nothing for it.
        return feastDay(formula, year, month).value_or(1) != 0;
    case FormulaKind::Weekdays:
    case FormulaKind::None:
    case FormulaKind::Other:
        return true;
    }
    return true;
}

QStringList FillOffer(const QStringList& lines, int year, int month)
{
    QStringList offer;
    for (const QString& line : lines)
        if (EntryBelongsToMonth(line, year, month))
            offer << line;
    return offer;
}

QList<DayText> FillDayTexts(const QStringList& chosen, int year, int month)
{
    QList<DayText> placements;
    for (const QString& line : chosen) {
        const QString text = EntryFillText(line);
        for (int day : EntryDaysInMonth(line, year, month))
            placements << DayText{day, text};
    }
    return placements;
}

} // namespace orv

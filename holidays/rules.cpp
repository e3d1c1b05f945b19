/*
 * Computes the dates a holiday rule yields in a Gregorian year. HolidayRule::parse turns a rule's
 * words into weekday steps, one anchor and modifiers. daysIn filters the year by range, parity and
 * period, takes the anchor dates from anchorsIn and moves each through stepped. It then applies
 * the weekday filters and the first matching move, and returns the days sorted. Anchors come from
 * the two Easter computations, a Julian-to-Gregorian conversion, an equinox estimate, or ICU's
 * Islamic and Hebrew calendars through otherCalendarDays, which keeps one ICU calendar of each
 * kind per thread.
 */
#include "holidays/rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orv {

// For 2024 the steps give h = 4, l = 5 and m = 0, so 123 / 31 = 3 and 123 % 31 + 1 = 31: 31 March.
QDate WesternEaster(int year)
{
    // The anonymous Gregorian computus.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// Computes the day number with the Julian calendar's rule (every fourth year a leap year, no
// century correction), and QDate then reads it as a Gregorian date: Julian 25 December 2024 gives
// 7 January 2025.
QDate JulianToGregorian(int year, int month, int day)
{
    // Julian day number of the Julian calendar date.
    const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    const qint64 jdn = day + (153 * m + 2) / 5 + 365LL * y + y / 4 - 32083;
    return QDate::fromJulianDay(jdn);
}

// For 2024 it gives d = 25 and e = 6, that is Julian 22 April, which is Gregorian 5 May.
QDate OrthodoxEaster(int year)
{
    // Meeus' Julian computus, then the Julian date carried to the Gregorian calendar.
    const int a = year % 4, b = year % 7, c = year % 19;
    const int d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31, day = (d + e + 114) % 31 + 1;
    return JulianToGregorian(year, month, day);
}

// Returns a fractional Julian day in Universal Time; y counts thousands of years from 2000, and
// the sign of each coefficient differs between the two equinoxes.
double EquinoxJulianDay(int year, bool september)
{
    // The mean equinox (table 27.B, years 1000 to 3000) corrected by the 24 periodic terms of
    // table 27.C; the result is in Dynamical Time, ΔT brings it to Universal Time.
    const double y = (year - 2000) / 1000.0;
    const double jde0 = september ? 2451810.21715 + 365242.01767 * y - 0.11575 * y * y +
                                        0.00337 * y * y * y + 0.00078 * y * y * y * y
                                  : 2451623.80984 + 365242.37404 * y + 0.05169 * y * y -
                                        0.00411 * y * y * y - 0.00057 * y * y * y * y;
    static constexpr double terms[24][3] = {
        {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},
        {182, 27.85, 445267.112}, {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
        {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
        {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
        {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
        {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
        {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
        {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074}};
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double t = (jde0 - 2451545.0) / 36525.0;
    const double w = (35999.373 * t - 2.47) * rad;
    const double dl = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    double s = 0;
    for (const auto& term : terms)
        s += term[0] * std::cos((term[1] + term[2] * t) * rad);
    // The periodic sum is scaled by dl and counted in units of 0.00001 day before it corrects the
    // mean instant.
    const double jde = jde0 + 0.00001 * s / dl;
    // ΔT in seconds: Espenak and Meeus' polynomial for 2005-2050, the long-term parabola
    // elsewhere (a minute off at worst in the years a calendar shows).
    const double u = year - 2000.0;
    // The condition uses the polynomial for the years 1986 to 2050 and the parabola for all
    // others. The seconds are divided by 86400 so they can be subtracted in days.
    const double deltaT = year >= 1986 && year <= 2050
                              ? 62.92 + 0.32217 * u + 0.005589 * u * u
                              : -20 + 32 * std::pow((year - 1820) / 100.0, 2);
    return jde - deltaT / 86400.0;
}

// An offset of +09:00 adds 540 / 1440 = 0.375 day. An equinox at Julian day N.2 falls on day N at
// UTC but on day N+1 at +09:00, since N.2 + 0.5 + 0.375 = N + 1.075.
QDate EquinoxDay(int year, bool september, int utcOffsetMinutes)
{
    // A Julian day starts at noon: the civil day at the offset is floor(jd + 0.5 + offset).
    const double jd = EquinoxJulianDay(year, september) + 0.5 + utcOffsetMinutes / 1440.0;
    return QDate::fromJulianDay(qint64(std::floor(jd)));
}

namespace {

// Index + 1 equals QDate::dayOfWeek, Monday 1 to Sunday 7, and that number is also the bit used
// for weekday sets.
const QStringList& weekdayNames()
{
    static const QStringList names = {QStringLiteral("monday"),    QStringLiteral("tuesday"),
                                      QStringLiteral("wednesday"), QStringLiteral("thursday"),
                                      QStringLiteral("friday"),    QStringLiteral("saturday"),
                                      QStringLiteral("sunday")};
    return names;
}

const QStringList& monthNames()
{
    static const QStringList names = {
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

// Indexed from 0 like ICU's UCAL_MONTH; parse stores the index unchanged as m_month.
const QStringList& islamicMonthNames()
{
    static const QStringList names = {
        QStringLiteral("muharram"),        QStringLiteral("safar"),
        QStringLiteral("rabi-al-awwal"),   QStringLiteral("rabi-al-thani"),
        QStringLiteral("jumada-al-awwal"), QStringLiteral("jumada-al-thani"),
        QStringLiteral("rajab"),           QStringLiteral("shaban"),
        QStringLiteral("ramadan"),         QStringLiteral("shawwal"),
        QStringLiteral("dhu-al-qidah"),    QStringLiteral("dhu-al-hijjah")};
    return names;
}

// In the order of ICU's Hebrew months, Adar I included (index 5).
const QStringList& hebrewMonthNames()
{
    static const QStringList names = {
        QStringLiteral("tishrei"), QStringLiteral("heshvan"), QStringLiteral("kislev"),
        QStringLiteral("tevet"),   QStringLiteral("shevat"),  QStringLiteral("adar-i"),
        QStringLiteral("adar"),    QStringLiteral("nisan"),   QStringLiteral("iyar"),
        QStringLiteral("sivan"),   QStringLiteral("tamuz"),   QStringLiteral("av"),
        QStringLiteral("elul")};
    return names;
}

// Converts between QDate day numbers and ICU's UDate, which counts milliseconds from the Unix
// epoch.
constexpr qint64 kUnixEpochJulianDay = 2440588;
constexpr double kMsPerDay = 86400000.0;

// The Gregorian days of the given day of a month of another calendar in one Gregorian year:
// the other calendar's years that overlap it are tried in turn.
QList<QDate> otherCalendarDays(const char* calendar, int gregorianYear, int month0, int day)
{
    // Any ICU failure ends the search and returns the days found so far, possibly none.
    QList<QDate> out;
    UErrorCode status = U_ZERO_ERROR;
    // Each calendar is created once per thread and then reused; each use clears it first. A name
    // starting with 'h' picks the Hebrew slot, and any other name the Islamic one.
    thread_local std::unique_ptr<icu::Calendar> islamic, hebrew;
    std::unique_ptr<icu::Calendar>& cal = calendar[0] == 'h' ? hebrew : islamic;
    if (!cal) {
        icu::Locale locale("en", "", "", (std::string("calendar=") + calendar).c_str());
        // GMT keeps ICU's day boundaries on the same UTC days that the conversions below use.
        cal.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
        if (U_FAILURE(status) || !cal) {
            cal.reset();
            return out;
        }
    }
    const double first =
        double(QDate(gregorianYear, 1, 1).toJulianDay() - kUnixEpochJulianDay) * kMsPerDay;
    cal->clear();
    cal->setTime(first, status);
    // The other calendar's year in progress on 1 January of the Gregorian year.
    const int startYear = cal->get(UCAL_EXTENDED_YEAR, status);
    if (U_FAILURE(status))
        return out;
    // An Islamic year is about eleven days shorter than a Gregorian one, so one Gregorian year can
    // hold the same Islamic date twice. Trying the year in progress and the next two covers every
    // overlapping year, and dates outside gregorianYear are dropped below.
    for (int y = startYear; y <= startYear + 2; ++y) {
        cal->clear();
        cal->set(UCAL_EXTENDED_YEAR, y);
        cal->set(UCAL_MONTH, month0);
        cal->set(UCAL_DATE, 1);
        // A month that year lacks (Adar I of a common Hebrew year) or a day past its end.
        if (cal->get(UCAL_MONTH, status) != month0 ||
            day > cal->getActualMaximum(UCAL_DATE, status))
            continue;
        cal->set(UCAL_DATE, day);
        const UDate t = cal->getTime(status);
        if (U_FAILURE(status))
            return out;
        // The floor of the milliseconds over ms per day is the GMT day, which is shifted back to a
        // Julian day number.
        const QDate d =
            QDate::fromJulianDay(kUnixEpochJulianDay + qint64(std::floor(t / kMsPerDay)));
        if (d.year() == gregorianYear)
            out.append(d);
    }
    return out;
}

int weekdayOf(const QString& word)
{
    return int(weekdayNames().indexOf(word)) + 1;
} // 0: none
int monthOf(const QString& word)
{
    return int(monthNames().indexOf(word)) + 1;
}

// Returns 1 to 5 for "1st" to "5th", -1 for "last" and 0 otherwise; callers that must exclude
// "last" test for ord > 0.
int ordinalOf(const QString& word)
{
    static const QStringList ords = {QStringLiteral("1st"), QStringLiteral("2nd"),
                                     QStringLiteral("3rd"), QStringLiteral("4th"),
                                     QStringLiteral("5th")};
    if (word == QLatin1String("last"))
        return -1;
    return int(ords.indexOf(word)) + 1;
}

// A "MM-DD" that exists in some year (29 February included).
bool monthDay(const QString& word, int* month, int* day)
{
    // Checked against 2000, a leap year, so "02-29" passes while "02-30" and "13-01" fail.
    static const QRegularExpression re(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const auto m = re.match(word);
    if (!m.hasMatch())
        return false;
    *month = m.captured(1).toInt();
    *day = m.captured(2).toInt();
    return QDate(2000, *month, 1).isValid() && *day >= 1 &&
           *day <= QDate(2000, *month, 1).daysInMonth();
}

QDate fullDate(const QString& word)
{
    // The pattern demands exactly YYYY-MM-DD. A date of that shape that does not exist, such as
    // 2023-02-29, gives an invalid QDate.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
    return re.match(word).hasMatch() ? QDate::fromString(word, Qt::ISODate) : QDate();
}

// Also fails on the empty word that word() returns past the end, so an optional number that is
// absent is simply not consumed.
bool number(const QString& word, int lo, int hi, int* out)
{
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// Always moves at least one day: forward to Monday from a Monday gives the Monday a week later.
QDate shifted(QDate d, int weekday, bool forward)
{
    do
        d = d.addDays(forward ? 1 : -1);
    while (d.dayOfWeek() != weekday);
    return d;
}

} // namespace

std::optional<HolidayRule> HolidayRule::parse(const QString& text, QString* error)
{
    // word() yields "" past the last word, so every lookahead below stays in range.
    const QStringList w = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    HolidayRule r;
    qsizetype i = 0;
    auto fail = [&](const QString& what) -> std::optional<HolidayRule> {
        if (error)
            *error = what;
        return std::nullopt;
    };
    auto word = [&](qsizetype at) { return at < w.size() ? w[at] : QString(); };
    // "saturday,sunday" sets bits 1 << 6 and 1 << 7. One unknown name fails the whole list, and
    // bit 0 is never set.
    auto weekdays = [&](const QString& list, int* bits) {
        *bits = 0;
        for (const QString& name : list.split(QLatin1Char(','))) {
            const int wd = weekdayOf(name);
            if (!wd)
                return false;
            *bits |= 1 << wd;
        }
        return true;
    };
    if (w.isEmpty())
        return fail(QStringLiteral("the rule is empty"));
    if (word(i) == QLatin1String("substitutes")) {
        r.m_substitutesOnly = true;
        ++i;
    }
    // Steps: [ORD] WEEKDAY before|after|nearest ...
    while (i < w.size()) {
        int count = 1;
        qsizetype j = i;
        // "last" yields -1, so it is never read as a count here.
        if (const int ord = ordinalOf(word(j)); ord > 0 && weekdayOf(word(j + 1))) {
            count = ord;
            ++j;
        }
        const int wd = weekdayOf(word(j));
        const QString dir = word(j + 1);
        if (!wd || (dir != QLatin1String("before") && dir != QLatin1String("after") &&
                    dir != QLatin1String("from") && dir != QLatin1String("nearest")))
            break;
        if (dir == QLatin1String("nearest") && count != 1)
            return fail(QStringLiteral("\"nearest\" takes no count"));
        r.m_steps.push_back({count, wd,
                             dir == QLatin1String("before")  ? Direction::Before
                             : dir == QLatin1String("after") ? Direction::After
                             : dir == QLatin1String("from")  ? Direction::From
                                                             : Direction::Nearest});
        i = j + 2;
    }
    if (r.m_steps.size() > 8)
        return fail(QStringLiteral("too many weekday steps"));
    // The anchor.
    const QString a = word(i);
    if (a.isEmpty())
        return fail(QStringLiteral("a date is missing"));
    // The order matters: a month name alone means its first day, so "1st monday from june" steps
    // from 1 June.
    if (monthDay(a, &r.m_month, &r.m_day)) {
        r.m_anchor = Anchor::MonthDay;
        ++i;
    } else if (const QDate d = fullDate(a); d.isValid()) {
        r.m_anchor = Anchor::OneDate;
        r.m_year = d.year();
        r.m_month = d.month();
        r.m_day = d.day();
        ++i;
    } else if (monthOf(a)) {
        r.m_anchor = Anchor::MonthDay;
        r.m_month = monthOf(a);
        r.m_day = 1;
        ++i;
    } else if (a == QLatin1String("easter") || a == QLatin1String("orthodox")) {
        r.m_anchor = a == QLatin1String("easter") ? Anchor::Easter : Anchor::Orthodox;
        ++i;
        // "easter 39" is 39 days after Easter and "easter -2" two days before. A missing or
        // out-of-range number is not consumed and fails later as an unknown word.
        if (number(word(i), -400, 400, &r.m_offset))
            ++i;
    } else if (a == QLatin1String("islamic") || a == QLatin1String("hebrew")) {
        const bool islamic = a == QLatin1String("islamic");
        const QStringList& months = islamic ? islamicMonthNames() : hebrewMonthNames();
        // "islamic 1 shawwal" gives m_day 1 and m_month 9, the month's 0-based index.
        const int month = int(months.indexOf(word(i + 2)));
        if (!number(word(i + 1), 1, 30, &r.m_day) || month < 0)
            return fail(QStringLiteral("\"%1\" needs a day and a month of that calendar").arg(a));
        r.m_anchor = islamic ? Anchor::Islamic : Anchor::Hebrew;
        r.m_month = month;
        i += 3;
        if (number(word(i), -400, 400, &r.m_offset))
            ++i;
    } else if (a == QLatin1String("equinox")) {
        static const QRegularExpression offset(QStringLiteral("^([+-])(\\d\\d):(\\d\\d)$"));
        const QString month = word(i + 1);
        if (month != QLatin1String("march") && month != QLatin1String("september"))
            return fail(QStringLiteral("\"equinox\" needs \"march\" or \"september\""));
        r.m_anchor = Anchor::Equinox;
        r.m_month = monthOf(month);
        i += 2;
        // "+09:00" gives 540 minutes. More than 840, fourteen hours, is refused.
        if (const auto m = offset.match(word(i)); m.hasMatch()) {
            const int minutes = m.captured(2).toInt() * 60 + m.captured(3).toInt();
            if (minutes > 14 * 60)
                return fail(QStringLiteral("an offset from UTC is at most 14:00"));
            r.m_offset = m.captured(1) == QLatin1String("-") ? -minutes : minutes;
            ++i;
        }
    } else if (a == QLatin1String("julian")) {
        if (!monthDay(word(i + 1), &r.m_month, &r.m_day))
            return fail(QStringLiteral("\"julian\" needs a day as MM-DD"));
        r.m_anchor = Anchor::Julian;
        i += 2;
    } else if (ordinalOf(a) && weekdayOf(word(i + 1)) && word(i + 2) == QLatin1String("in") &&
               monthOf(word(i + 3))) {
        r.m_anchor = Anchor::NthInMonth;
        r.m_nth = ordinalOf(a);
        r.m_weekday = weekdayOf(word(i + 1));
        r.m_month = monthOf(word(i + 3));
        i += 4;
    } else if (weekdayOf(a) && word(i + 1) == QLatin1String("between")) {
        int m2 = 0, d2 = 0;
        if (!monthDay(word(i + 2), &r.m_month, &r.m_day) || word(i + 3) != QLatin1String("and") ||
            !monthDay(word(i + 4), &m2, &d2))
            return fail(QStringLiteral("\"between\" needs two days as MM-DD and MM-DD"));
        const QDate from(2001, r.m_month, r.m_day), to(2001, m2, d2);
        if (!from.isValid() || !to.isValid() || from.daysTo(to) != 6)
            return fail(QStringLiteral("\"between\" needs two days six days apart"));
        r.m_anchor = Anchor::Between;
        r.m_weekday = weekdayOf(a);
        i += 5;
    } else {
        return fail(QStringLiteral("\"%1\" is not a date").arg(a));
    }
    // Modifiers.
    while (i < w.size()) {
        const QString m = w[i];
        int v = 0;
        if (m == QLatin1String("since") || m == QLatin1String("until")) {
            if (!number(word(i + 1), 1, 9999, &v))
                return fail(QStringLiteral("\"%1\" needs a year").arg(m));
            if (m == QLatin1String("since"))
                r.m_since = std::max(r.m_since, v);
            else
                r.m_until = r.m_until ? std::min(r.m_until, v) : v;
            i += 2;
        } else if (m == QLatin1String("in") && word(i + 2) == QLatin1String("years") &&
                   (word(i + 1) == QLatin1String("even") || word(i + 1) == QLatin1String("odd"))) {
            // m_parity is 1 for odd years, 2 for even years and 0 for none.
            r.m_parity = word(i + 1) == QLatin1String("odd") ? 1 : 2;
            i += 3;
        } else if (m == QLatin1String("every")) {
            // Counted from "since": "since 2000 every 4 years" gives 2000, 2004 and so on.
            if (!number(word(i + 1), 1, 1000, &r.m_every) || word(i + 2) != QLatin1String("years"))
                return fail(QStringLiteral("\"every\" needs a number of years"));
            i += 3;
        } else if (m == QLatin1String("on") ||
                   (m == QLatin1String("not") && word(i + 1) == QLatin1String("on"))) {
            const bool negative = m == QLatin1String("not");
            if (negative)
                ++i;
            if (!weekdays(word(i + 1), negative ? &r.m_notOnWeekdays : &r.m_onWeekdays))
                return fail(QStringLiteral("\"on\" needs weekdays"));
            i += 2;
        } else if (m == QLatin1String("and")) {
            // The original day stays and the moved one is added as a substitute.
            r.m_keep = true;
            ++i;
        } else if (m == QLatin1String("if") && word(i + 1) == QLatin1String("between") &&
                   word(i + 2) == QLatin1String("holidays")) {
            r.m_betweenHolidays = true;
            i += 3;
        } else if (m == QLatin1String("if")) {
            // "if sunday then next monday". daysIn uses the first move, in written order, whose
            // weekdays contain the day.
            Move move;
            const QString dir = word(i + 3);
            if (!weekdays(word(i + 1), &move.fromWeekdays) ||
                word(i + 2) != QLatin1String("then") ||
                (dir != QLatin1String("next") && dir != QLatin1String("previous")) ||
                !weekdayOf(word(i + 4)))
                return fail(QStringLiteral("expected \"if WEEKDAYS then next|previous WEEKDAY\""));
            move.next = dir == QLatin1String("next");
            move.weekday = weekdayOf(word(i + 4));
            r.m_moves.push_back(move);
            i += 5;
        } else if (m == QLatin1String("days")) {
            if (!number(word(i + 1), 1, 31, &r.m_days))
                return fail(QStringLiteral("\"days\" needs a number from 1 to 31"));
            i += 2;
        } else if (m == QLatin1String("disable") || m == QLatin1String("enable")) {
            // "disable" drops a stepped date. "enable" adds a fixed date in its year, bypassing
            // every filter.
            const QDate d = fullDate(word(i + 1));
            if (!d.isValid())
                return fail(QStringLiteral("\"%1\" needs a date as YYYY-MM-DD").arg(m));
            (m == QLatin1String("disable") ? r.m_disabled : r.m_enabled).append(d);
            i += 2;
        } else {
            return fail(QStringLiteral("unknown word \"%1\"").arg(m));
        }
    }
    if (r.m_every && !r.m_since)
        return fail(QStringLiteral("\"every\" needs \"since\""));
    if (r.m_substitutesOnly && r.m_moves.empty())
        return fail(QStringLiteral("\"substitutes\" needs an \"if\""));
    if (r.m_disabled.size() + r.m_enabled.size() > 64)
        return fail(QStringLiteral("too many disabled or enabled dates"));
    return r;
}

// Returns at most one date, except for Islamic and Hebrew anchors, which can return several.
QList<QDate> HolidayRule::anchorsIn(int year) const
{
    QDate d;
    switch (m_anchor) {
    case Anchor::MonthDay:
    case Anchor::Between:
        d = QDate(year, m_month, m_day);
        if (!d.isValid())
            return {}; // 29 February of a common year
        if (m_anchor == Anchor::Between)
            d = d.addDays((m_weekday - d.dayOfWeek() + 7) % 7);
        break;
    case Anchor::OneDate:
        if (year != m_year)
            return {};
        d = QDate(m_year, m_month, m_day);
        break;
    case Anchor::Easter:
        d = WesternEaster(year).addDays(m_offset);
        break;
    case Anchor::Orthodox:
        d = OrthodoxEaster(year).addDays(m_offset);
        break;
    case Anchor::Julian:
        d = JulianToGregorian(year, m_month, m_day);
        if (d.year() != year) // 12-25 Julian falls on 7 January of the next year
            d = JulianToGregorian(year - 1, m_month, m_day);
        if (d.year() != year)
            return {};
        break;
    case Anchor::Islamic:
    case Anchor::Hebrew: {
        // With an offset the day itself may lie in the year before or after.
        QList<QDate> out;
        // With an offset, the days of the neighbouring years are searched too, clamped to 1..9999.
        // A date shifted across the new year then still counts, and duplicates are dropped.
        for (int y = std::max(1, m_offset ? year - 1 : year);
             y <= std::min(9999, m_offset ? year + 1 : year); ++y)
            for (const QDate& day :
                 otherCalendarDays(m_anchor == Anchor::Islamic ? "islamic-umalqura" : "hebrew", y,
                                   m_month, m_day))
                if (day.addDays(m_offset).year() == year && !out.contains(day.addDays(m_offset)))
                    out.append(day.addDays(m_offset));
        return out;
    }
    case Anchor::Equinox:
        d = EquinoxDay(year, m_month == 9, m_offset);
        break;
    case Anchor::NthInMonth: {
        if (m_nth > 0) {
            d = QDate(year, m_month, 1);
            // November 2024 starts on a Friday (5). (4 - 5 + 7) % 7 = 6 gives 7 November, and 21
            // more days give Thursday 28 November.
            d = d.addDays((m_weekday - d.dayOfWeek() + 7) % 7 + 7 * (m_nth - 1));
            if (d.month() != m_month)
                return {}; // no fifth such weekday
        } else {
            d = QDate(year, m_month, QDate(year, m_month, 1).daysInMonth());
            // 31 May 2024 is a Friday (5). (5 - 1 + 7) % 7 = 4 days back gives Monday 27 May.
            d = d.addDays(-((d.dayOfWeek() - m_weekday + 7) % 7));
        }
        break;
    }
    }
    return {d};
}

QDate HolidayRule::stepped(QDate d) const
{
    // The steps run from the last parsed to the first, so the step written nearest the anchor acts
    // first. In "monday after sunday before 12-25", "sunday before 12-25" is applied first.
    for (auto s = m_steps.rbegin(); s != m_steps.rend(); ++s) {
        if (s->direction == Direction::Nearest) {
            // From a Thursday the nearest Monday is 4 days ahead, so it becomes 3 days back; from
            // a Friday it is 3 days ahead; a Monday stays put.
            const int ahead = (s->weekday - d.dayOfWeek() + 7) % 7;
            d = d.addDays(ahead <= 3 ? ahead : ahead - 7);
            continue;
        }
        if (s->direction == Direction::From)
            d = d.addDays(-1); // the anchor itself counts
        const bool forward = s->direction != Direction::Before;
        for (int n = 0; n < s->count; ++n)
            d = shifted(d, s->weekday, forward);
    }
    return d;
}

QList<HolidayDay> HolidayRule::daysIn(int year) const
{
    QList<HolidayDay> out;
    // Years outside 1..9999, and outside the since and until bounds, yield nothing.
    if (year < 1 || year > 9999 || (m_since && year < m_since) || (m_until && year > m_until))
        return out;
    if ((m_parity == 1 && year % 2 == 0) || (m_parity == 2 && year % 2 != 0))
        return out;
    if (m_every && (year - m_since) % m_every != 0)
        return out;
    // Each day spans m_days consecutive days, and any day that comes out invalid is skipped.
    auto add = [&](QDate d, bool substitute) {
        for (int n = 0; n < m_days; ++n)
            if (d.addDays(n).isValid())
                out.append({d.addDays(n), substitute});
    };
    // Enabled dates go in before the anchors, and neither the weekday filters nor "disable" touch
    // them.
    for (const QDate& d : m_enabled)
        if (d.year() == year)
            add(d, false);
    for (const QDate& anchor : anchorsIn(year)) {
        const QDate d = stepped(anchor);
        // The disabled list is compared with the stepped date, not the anchor.
        if (!d.isValid() || m_disabled.contains(d))
            continue;
        const int bit = 1 << d.dayOfWeek();
        // Without "on", every weekday passes; "not on" then removes its days.
        if ((!m_onWeekdays || (m_onWeekdays & bit)) && !(m_notOnWeekdays & bit)) {
            const auto move = std::find_if(m_moves.begin(), m_moves.end(),
                                           [&](const Move& mv) { return mv.fromWeekdays & bit; });
            // With no move, the day is kept unless the rule only gives substitutes. With a move,
            // "and" keeps the original and adds the moved day as a substitute, "substitutes" adds
            // only the moved day as a substitute, and otherwise the moved day replaces the
            // original, unmarked.
            if (move == m_moves.end()) {
                if (!m_substitutesOnly)
                    add(d, false);
            } else {
                const QDate moved = shifted(d, move->weekday, move->next);
                if (m_keep && !m_substitutesOnly)
                    add(d, false);
                add(moved, m_keep || m_substitutesOnly);
            }
        }
    }
    // Sorting puts the enabled dates, the anchors' days and the moved days into date order.
    std::sort(out.begin(), out.end(),
              [](const HolidayDay& x, const HolidayDay& y) { return x.date < y.date; });
    return out;
}

} // namespace orv

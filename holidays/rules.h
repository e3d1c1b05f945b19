#pragma once
// The rules of public holidays: one line of text says how a holiday's date is found in a year.
//
//   rule     := ["substitutes"] date modifier*
//   date     := step* anchor
//   step     := [ORD] WEEKDAY ("before" | "after" | "from" | "nearest")  e.g. "2nd monday after"
//   anchor   := MM-DD | YYYY-MM-DD | MONTH (its first day) | "easter" [N] | "orthodox" [N]
//             | "julian" MM-DD | ORD WEEKDAY "in" MONTH
//             | "islamic" D ISLAMIC-MONTH [N] | "hebrew" D HEBREW-MONTH [N]
//             | "equinox" ("march" | "september") [UTC-OFFSET]
//             | WEEKDAY "between" MM-DD "and" MM-DD (the weekday in those seven days)
//   ORD      := 1st 2nd 3rd 4th 5th last
//   modifier := "since" YYYY | "until" YYYY | "in even years" | "in odd years"
//             | "every" N "years" (counted from "since") | "on" WEEKDAYS | "not on" WEEKDAYS
//             | "and" (keeps the day itself when an "if" moves it: the moved day is a substitute)
//             | "if" WEEKDAYS "then" ("next" | "previous") WEEKDAY
//             | "days" N | "disable" YYYY-MM-DD | "enable" YYYY-MM-DD
//             | "if between holidays" (only when the days before and after are holidays of
//               the same set, substitute days not counted: Japan's citizens' holiday)
//
// WEEKDAYS is a comma-separated list ("saturday,sunday"). "before" and "after" count from the
// day next to the anchor, never the anchor itself; "from" counts the anchor too ("saturday
// from 06-20" is the Saturday of 20 to 26 June). "easter" is the Western (Gregorian) Easter
// Sunday, "orthodox" the Orthodox one (Julian computus, given as a Gregorian date), each with
// an offset in days. A rule that starts with "substitutes" yields only its moved days.
//
// "equinox march" is the day of the March equinox at the given offset from UTC ("+09:00"; UTC
// when none is given), "equinox september" that of the September one (see EquinoxDay).
//
// Islamic dates follow ICU's Umm al-Qura calendar (muharram safar rabi-al-awwal rabi-al-thani
// jumada-al-awwal jumada-al-thani rajab shaban ramadan shawwal dhu-al-qidah dhu-al-hijjah); a
// Gregorian year can hold such a day twice. Hebrew dates follow ICU's Hebrew calendar (tishrei
// heshvan kislev tevet shevat adar-i adar nisan iyar sivan tamuz av elul; "adar" is Adar II in
// a leap year, "adar-i" exists only then). An offset in days may follow
// ("islamic 29 ramadan 1": the day after 29 Ramadan, whether 30 Ramadan or 1 Shawwal).
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace orv {

QDate WesternEaster(int year);
QDate OrthodoxEaster(int year);
// The Gregorian date of a day given in the Julian calendar.
QDate JulianToGregorian(int year, int month, int day);
// The moment of the March or September equinox of a year as a Julian day in Universal Time
// (Meeus, Astronomical Algorithms, 2nd ed., chapter 27, for 1000-3000: within about a minute
// of the exact moment in 1951-2050, less sure far from today as ΔT is), and its calendar day
// at an offset from UTC in minutes.
double EquinoxJulianDay(int year, bool september);
QDate EquinoxDay(int year, bool september, int utcOffsetMinutes);

struct HolidayDay
{
    QDate date;
    bool substitute = false; // a day off given for a holiday that fell on a weekend
    bool operator==(const HolidayDay&) const = default;
};

class HolidayRule
{
public:
    // Reads the text of a rule; on failure returns nullopt and sets *error to what is wrong.
    static std::optional<HolidayRule> parse(const QString& text, QString* error);

    // The days the rule gives in a year (none when it is not in force), in date order.
    QList<HolidayDay> daysIn(int year) const;
    // True for a day that is a holiday only between two others ("if between holidays").
    bool betweenHolidays() const { return m_betweenHolidays; }

private:
    enum class Anchor {
        MonthDay,
        OneDate,
        Easter,
        Orthodox,
        Julian,
        NthInMonth,
        Between,
        Islamic,
        Hebrew,
        Equinox
    };
    enum class Direction { Before, After, From, Nearest };
    struct Step
    {
        int count = 1;
        int weekday = 1; // 1 Monday .. 7 Sunday
        Direction direction = Direction::After;
    };
    struct Move
    {
        int fromWeekdays = 0; // bit n set: weekday n
        bool next = true;
        int weekday = 1;
    };

    QList<QDate> anchorsIn(int year) const; // usually one, none or (other calendars) two
    QDate stepped(QDate anchor) const;

    Anchor m_anchor = Anchor::MonthDay;
    int m_year = 0, m_month = 1, m_day = 1, m_offset = 0; // Equinox: m_offset in minutes
    int m_nth = 1, m_weekday = 1;                         // NthInMonth (nth -1: last), Between
    std::vector<Step> m_steps;                            // applied from the last to the first
    bool m_substitutesOnly = false;
    bool m_keep = false;
    bool m_betweenHolidays = false;
    std::vector<Move> m_moves;
    int m_onWeekdays = 0, m_notOnWeekdays = 0;
    int m_since = 0, m_until = 0; // 0: open
    int m_parity = 0;             // 1 odd, 2 even years
    int m_every = 0;
    int m_days = 1;
    QList<QDate> m_disabled, m_enabled;
};

} // namespace orv

// Holiday rules against dates from public calendars.
#include "holidays/rules.h"

#include <gtest/gtest.h>

using orv::HolidayDay;
using orv::HolidayRule;

namespace {

// "YYYY-MM-DD" or "YYYY-MM-DD*" (a substitute day) for each day the rule gives in the year.
std::string days(const char* rule, int year)
{
    QString error;
    const auto r = HolidayRule::parse(QString::fromUtf8(rule), &error);
    if (!r)
        return "error: " + error.toStdString();
    std::string out;
    for (const HolidayDay& d : r->daysIn(year)) {
        if (!out.empty())
            out += ' ';
        out += d.date.toString(Qt::ISODate).toStdString() + (d.substitute ? "*" : "");
    }
    return out;
}

struct Case
{
    const char* rule;
    int year;
    const char* expected;
};

void expectAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(days(c.rule, c.year), c.expected) << c.rule << " in " << c.year;
}

} // namespace

TEST(HolidayEaster, WesternAndOrthodoxMatchThePublishedTables2000To2035)
{
    // Western and Orthodox Easter Sunday, 2000 to 2035, as the churches' tables give them.
    const char* western[] = {"04-23", "04-15", "03-31", "04-20", "04-11", "03-27", "04-16", "04-08",
                             "03-23", "04-12", "04-04", "04-24", "04-08", "03-31", "04-20", "04-05",
                             "03-27", "04-16", "04-01", "04-21", "04-12", "04-04", "04-17", "04-09",
                             "03-31", "04-20", "04-05", "03-28", "04-16", "04-01", "04-21", "04-13",
                             "03-28", "04-17", "04-09", "03-25"};
    const char* orthodox[] = {
        "04-30", "04-15", "05-05", "04-27", "04-11", "05-01", "04-23", "04-08", "04-27",
        "04-19", "04-04", "04-24", "04-15", "05-05", "04-20", "04-12", "05-01", "04-16",
        "04-08", "04-28", "04-19", "05-02", "04-24", "04-16", "05-05", "04-20", "04-12",
        "05-02", "04-16", "04-08", "04-28", "04-13", "05-02", "04-24", "04-09", "04-29"};
    for (int y = 2000; y <= 2035; ++y) {
        EXPECT_EQ(orv::WesternEaster(y).toString("MM-dd").toStdString(), western[y - 2000]) << y;
        EXPECT_EQ(orv::OrthodoxEaster(y).toString("MM-dd").toStdString(), orthodox[y - 2000]) << y;
        EXPECT_EQ(orv::OrthodoxEaster(y).dayOfWeek(), 7) << y;
    }
}

TEST(HolidayEquinox, JapansEquinoxDaysMatchThePublishedDates2000To2035)
{
    // Vernal and autumnal equinox days as Japan published them (and, past 2027, as its
    // almanac office computes them), day of March and of September.
    const int march[] = {20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20,
                         21, 21, 20, 20, 21, 21, 20, 20, 20, 21, 20, 20, 20, 21, 20, 20, 20, 21};
    const int september[] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
                             22, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23, 23,
                             22, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23, 23};
    for (int y = 2000; y <= 2035; ++y) {
        EXPECT_EQ(orv::EquinoxDay(y, false, 9 * 60), QDate(y, 3, march[y - 2000])) << y;
        EXPECT_EQ(orv::EquinoxDay(y, true, 9 * 60), QDate(y, 9, september[y - 2000])) << y;
    }
    // The moment itself, against the published one (2025-03-20 09:01 UTC, 2025-09-22 18:19 UTC).
    const double jd2000 = 2451544.5; // 2000-01-01 00:00 UTC
    EXPECT_NEAR(orv::EquinoxJulianDay(2025, false) - jd2000, 9210 + (9 * 60 + 1) / 1440.0,
                2 / 1440.0);
    EXPECT_NEAR(orv::EquinoxJulianDay(2025, true) - jd2000, 9396 + (18 * 60 + 19) / 1440.0,
                2 / 1440.0);
}

TEST(HolidayRules, FixedAndOneOffDates)
{
    expectAll({
        {"12-25", 2024, "2024-12-25"},
        {"02-29", 2024, "2024-02-29"},
        {"02-29", 2023, ""},                // no such day that year
        {"2022-09-19", 2022, "2022-09-19"}, // a state funeral: that year only
        {"2022-09-19", 2023, ""},
        {"01-01 days 2", 2025, "2025-01-01 2025-01-02"},
        {"julian 12-25", 2025, "2025-01-07"}, // Orthodox Christmas by the Julian calendar
        {"july", 2025, "2025-07-01"},
    });
}

TEST(HolidayRules, NthAndLastWeekdayOfAMonth)
{
    expectAll({
        {"4th thursday in november", 2025, "2025-11-27"}, // Thanksgiving
        {"4th thursday in november", 2024, "2024-11-28"},
        {"3rd monday in january", 2026, "2026-01-19"},   // Martin Luther King Jr. Day
        {"1st monday in september", 2025, "2025-09-01"}, // the 1st is the Monday itself
        {"last monday in may", 2025, "2025-05-26"},      // Memorial Day
        {"last monday in may", 2021, "2021-05-31"},
        {"5th friday in february", 2025, ""}, // February 2025 has four
    });
}

TEST(HolidayRules, WeekdayBeforeAfterNearestAndBetween)
{
    expectAll({
        {"monday before 06-01", 2025, "2025-05-26"},    // the last Monday of May
        {"monday before 06-01", 2026, "2026-05-25"},    // 1 June 2026 is a Monday: not itself
        {"wednesday before 11-23", 2025, "2025-11-19"}, // Buß- und Bettag
        {"wednesday before 11-23", 2022, "2022-11-16"}, // the 23rd is a Wednesday
        {"thursday after 04-18", 2024, "2024-04-25"},   // Iceland's first day of summer
        {"3rd sunday after 09-01", 2025, "2025-09-21"}, // the Swiss federal fast
        {"friday after 4th thursday in november", 2025, "2025-11-28"},
        {"tuesday after 1st monday in november", 2024, "2024-11-05"}, // election day
        {"monday nearest 06-04", 2025, "2025-06-02"},
        {"monday nearest 06-06", 2025, "2025-06-09"},
        {"saturday from 06-20", 2026, "2026-06-20"}, // Midsummer Day, Sweden
        {"saturday from 06-20", 2025, "2025-06-21"},
        {"3rd sunday from 09-01", 2024, "2024-09-15"}, // the 1st is a Sunday and counts
        {"saturday between 06-20 and 06-26", 2026, "2026-06-20"},
        {"saturday between 06-20 and 06-26", 2025, "2025-06-21"},
        {"friday between 06-19 and 06-25", 2025, "2025-06-20"},
    });
}

TEST(HolidayRules, EasterOffsets)
{
    expectAll({
        {"easter -2", 2025, "2025-04-18"},   // Good Friday
        {"easter 1", 2024, "2024-04-01"},    // Easter Monday
        {"easter 39", 2025, "2025-05-29"},   // Ascension
        {"easter 50", 2025, "2025-06-09"},   // Whit Monday
        {"easter 60", 2026, "2026-06-04"},   // Corpus Christi
        {"orthodox -2", 2025, "2025-04-18"}, // the same Good Friday that year
        {"orthodox 1", 2024, "2024-05-06"},
        {"orthodox 50", 2023, "2023-06-05"},
    });
}

TEST(HolidayRules, IslamicAndHebrewDatesThroughIcu)
{
    expectAll({
        {"islamic 1 shawwal", 2025, "2025-03-30"},        // Eid al-Fitr 1446
        {"islamic 10 dhu-al-hijjah", 2025, "2025-06-06"}, // Eid al-Adha 1446
        {"hebrew 15 nisan", 2025, "2025-04-13"},          // Passover 5785
        {"hebrew 10 tishrei", 2025, "2025-10-02"},        // Yom Kippur 5786
        {"hebrew 14 adar", 2024, "2024-03-24"},           // Purim: Adar II of a leap year
        {"hebrew 14 adar-i", 2024, "2024-02-23"},
        {"hebrew 14 adar-i", 2025, ""}, // 5785 has no Adar I
        {"hebrew 14 adar", 2025, "2025-03-14"},
        {"islamic 31 shawwal", 2025, "error: \"islamic\" needs a day and a month of that calendar"},
        {"hebrew 1 shawwal", 2025, "error: \"hebrew\" needs a day and a month of that calendar"},
        // Saudi Arabia: Eid al-Fitr is the four days after 29 Ramadan (1446 had no 30th).
        {"islamic 29 ramadan 1 days 4", 2025, "2025-03-30 2025-03-31 2025-04-01 2025-04-02"},
        {"islamic 10 dhu-al-hijjah days 4", 2025, "2025-06-06 2025-06-07 2025-06-08 2025-06-09"},
        {"islamic 1 muharram -1", 2025, "2025-06-25"}, // the eve of 1 Muharram 1447
        // Israel's Independence Day: 5 Iyar, moved off Friday, Saturday and Monday.
        {"hebrew 5 iyar if friday,saturday then previous thursday if monday then next tuesday",
         2025, "2025-05-01"}, // 5 Iyar 5785 is a Saturday
        {"hebrew 5 iyar if friday,saturday then previous thursday if monday then next tuesday",
         2024, "2024-05-14"}, // a Monday
        {"hebrew 5 iyar if friday,saturday then previous thursday if monday then next tuesday",
         2023, "2023-04-26"},
        {"hebrew 1 tishrei", 2025, "2025-09-23"}, // Rosh Hashana 5786
        {"hebrew 6 sivan", 2025, "2025-06-02"},   // Shavuot
    });
    // The Islamic year is shorter than ours: 2033 holds two Eids al-Fitr, a lunar year apart.
    const auto eid = HolidayRule::parse("islamic 1 shawwal", nullptr);
    ASSERT_TRUE(eid);
    const QList<HolidayDay> twice = eid->daysIn(2033);
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(twice[0].date.month(), 1);
    EXPECT_EQ(twice[1].date.month(), 12);
    EXPECT_TRUE(twice[0].date.daysTo(twice[1].date) == 354 ||
                twice[0].date.daysTo(twice[1].date) == 355);
}

TEST(HolidayRules, EquinoxesInAZone)
{
    expectAll({
        {"equinox march +09:00", 2025, "2025-03-20"},
        {"equinox september +09:00", 2026, "2026-09-23"},
        // 20 March 2027 20:25 UTC is already the 21st in Japan.
        {"equinox march", 2027, "2027-03-20"},
        {"equinox march +09:00", 2027, "2027-03-21"},
        {"equinox march -10:00 since 2030", 2027, ""},
        {"equinox september +09:00 and if sunday then next monday", 2024, "2024-09-22 2024-09-23*"},
        {"equinox june", 2025, "error: \"equinox\" needs \"march\" or \"september\""},
        {"equinox march +15:00", 2025, "error: an offset from UTC is at most 14:00"},
    });
}

TEST(HolidayRules, SubstitutesOverAWeekend)
{
    expectAll({
        // United States: Saturday to Friday, Sunday to Monday, the day itself kept.
        {"07-04 and if sunday then next monday if saturday then previous friday", 2026,
         "2026-07-03* 2026-07-04"},
        {"07-04 and if sunday then next monday if saturday then previous friday", 2027,
         "2027-07-04 2027-07-05*"},
        {"07-04 and if sunday then next monday if saturday then previous friday", 2025,
         "2025-07-04"},
        // Britain: Christmas on a Saturday gives Monday, Boxing Day on a Sunday gives Tuesday.
        {"substitutes 12-25 if saturday then next monday if sunday then next tuesday", 2027,
         "2027-12-27*"},
        {"substitutes 12-26 if saturday then next monday if sunday then next tuesday", 2027,
         "2027-12-28*"},
        {"substitutes 12-26 if saturday then next monday if sunday then next tuesday", 2025, ""},
        // Moved, not doubled: Australia Day on a Sunday is held on the Monday.
        {"01-26 if saturday,sunday then next monday", 2025, "2025-01-27"},
        // Argentina's movable days: to the Monday before or after.
        {"10-12 if tuesday,wednesday then previous monday if thursday,friday then next monday",
         2025, "2025-10-12"},
        {"06-17 if tuesday,wednesday then previous monday if thursday,friday then next monday",
         2025, "2025-06-16"},
        // Only on given weekdays.
        {"09-17 on friday,monday", 2021, "2021-09-17"},
        {"09-17 on friday,monday", 2022, ""},
        {"12-26 not on monday", 2022, ""},
    });
}

TEST(HolidayRules, YearsInForce)
{
    expectAll({
        {"06-19 since 2021", 2020, ""}, // Juneteenth became federal in 2021
        {"06-19 since 2021", 2021, "2021-06-19"},
        {"05-08 until 2025", 2025, "2025-05-08"},
        {"05-08 until 2025", 2026, ""},
        {"easter 26 until 2023", 2024, ""}, // Denmark's Great Prayer Day, abolished
        {"1st sunday in october in even years", 2026, "2026-10-04"},
        {"1st sunday in october in even years", 2025, ""},
        {"12-01 every 6 years since 1934", 2024, "2024-12-01"}, // Mexico's inauguration day
        {"12-01 every 6 years since 1934", 2025, ""},
        // A holiday moved for one year: Britain's early May bank holiday of 2020.
        {"1st monday in may disable 2020-05-04 enable 2020-05-08", 2020, "2020-05-08"},
        {"1st monday in may disable 2020-05-04 enable 2020-05-08", 2021, "2021-05-03"},
    });
}

TEST(HolidayRules, BadRulesSayWhatIsWrong)
{
    expectAll({
        {"", 2025, "error: the rule is empty"},
        {"13-01", 2025, "error: \"13-01\" is not a date"},
        {"02-30", 2025, "error: \"02-30\" is not a date"},
        {"easter -2 sometimes", 2025, "error: unknown word \"sometimes\""},
        {"12-25 if sunday then later monday", 2025,
         "error: expected \"if WEEKDAYS then next|previous WEEKDAY\""},
        {"12-25 since", 2025, "error: \"since\" needs a year"},
        {"12-01 every 6 years", 2025, "error: \"every\" needs \"since\""},
        {"saturday between 06-20 and 06-28", 2025,
         "error: \"between\" needs two days six days apart"},
        {"substitutes 12-25", 2025, "error: \"substitutes\" needs an \"if\""},
        {"julian", 2025, "error: \"julian\" needs a day as MM-DD"},
    });
}

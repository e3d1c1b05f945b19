// Holiday files: the shipped sets load and give dates for every year, a small file gives the
// days it says with names in both languages, and a damaged file names its fault.
#include "holidays/holidayset.h"

#include <QStringList>
#include <gtest/gtest.h>

using orv::BuiltInHolidaySets;
using orv::DatedHoliday;
using orv::HolidaySet;

namespace {

// Turns each holiday into "YYYY-MM-DD name" plus a newline, in list order. Tests can then compare
// a whole year as one string, or use find to check that days are consecutive entries. An empty
// list gives an empty string.
std::string list(const QList<DatedHoliday>& days)
{
    std::string out;
    for (const DatedHoliday& d : days)
        out += d.date.toString(Qt::ISODate).toStdString() + " " + d.name.toStdString() + "\n";
    return out;
}

// 1 January 2023 and 1 January 1989 are Sundays, so the "if sunday then next monday" rule adds 2
// January with the substitute label. The "since 1990" rule leaves Unity Day out of 1989. Easter
// 1989 is 26 March, so "easter -2" gives 24 March.
const char* kSmall = R"(# a small country of two regions
country XA | Exampleland | Beispielland
language de
substitute | substitute day | Ersatztag

holiday 01-01 and if sunday then next monday | New Year's Day | Neujahr
holiday easter -2 | Good Friday | Karfreitag
holiday 10-03 since 1990 | Unity Day | Tag der Einheit

region NO | North | Norden
holiday 01-01 and if sunday then next monday | New Year's Day | Neujahr
holiday 01-06 | Epiphany | Heilige Drei Könige
)";

} // namespace

// Each set and region is checked for every year and for both the English and the local names,
// which is about fifty years times two per region.
TEST(HolidaySets, EveryShippedSetLoadsAndGivesDatesFrom1990To2040)
{
    const auto& catalogue = BuiltInHolidaySets();
    // Loading problems are gathered in the catalogue rather than thrown, so they are printed one
    // per line to show every fault at once.
    EXPECT_TRUE(catalogue.errors.isEmpty()) << catalogue.errors.join('\n').toStdString();
    // One space between codes, so split gives exactly one entry per code; a missing set is
    // reported by its code.
    const QStringList wanted = QStringLiteral("US CA MX BR AR CL GB IE FR DE AT CH IT ES PT NL BE "
                                              "LU DK NO SE FI IS PL CZ SK HU RO BG GR HR SI EE "
                                              "LV LT UA AU NZ ZA JP IL TR IN EG SA")
                                   .split(' ');
    for (const QString& code : wanted)
        EXPECT_NE(catalogue.find(code), nullptr) << code.toStdString();
    for (const HolidaySet& set : catalogue.sets) {
        EXPECT_FALSE(set.name().english.isEmpty());
        EXPECT_FALSE(set.name().local.isEmpty());
        // regions() includes the national list as well as named regions; the small file with one
        // region line has two.
        for (const HolidaySet::Region& region : set.regions())
            for (int year = 1990; year <= 2040; ++year)
                for (bool local : {false, true}) {
                    const QList<DatedHoliday> days = set.holidaysIn(year, region, local);
                    // Failure label of set code, region code and year, so a bad year can be found
                    // among thousands of checks.
                    const std::string where = set.code().toStdString() + "-" +
                                              region.code.toStdString() + " " +
                                              std::to_string(year);
                    // Every set has a few days a year; India's national days are three.
                    ASSERT_GE(days.size(), 3) << where;
                    // ASSERT ends the whole test at the first bad day, so one broken rule does not
                    // flood the output. Equal neighbouring dates pass, since two holidays may
                    // share a day.
                    for (qsizetype i = 0; i < days.size(); ++i) {
                        ASSERT_TRUE(days[i].date.isValid()) << where;
                        ASSERT_EQ(days[i].date.year(), year) << where;
                        ASSERT_FALSE(days[i].name.isEmpty()) << where;
                        if (i) {
                            ASSERT_LE(days[i - 1].date, days[i].date) << where;
                        }
                    }
                }
    }
}

// Uses find for single days, so other holidays in the same year do not affect the result.
TEST(HolidaySets, KnownYearsOfShippedSets)
{
    const auto& catalogue = BuiltInHolidaySets();
    const HolidaySet* de = catalogue.find("DE");
    ASSERT_NE(de, nullptr);
    const HolidaySet::Region* by = de->region("BY");
    ASSERT_NE(by, nullptr);
    // The local flag gives the German names of the Bavarian list.
    const std::string bavaria = list(de->holidaysIn(2025, *by, true));
    EXPECT_NE(bavaria.find("2025-01-06 Heilige Drei Könige\n"), std::string::npos) << bavaria;
    EXPECT_NE(bavaria.find("2025-06-19 Fronleichnam\n"), std::string::npos) << bavaria;
    EXPECT_NE(bavaria.find("2025-10-03 Tag der Deutschen Einheit\n"), std::string::npos) << bavaria;

    const HolidaySet* us = catalogue.find("US");
    ASSERT_NE(us, nullptr);
    // The US national list is the region with an empty code.
    const std::string us2026 = list(us->holidaysIn(2026, *us->region(""), false));
    // 4 July 2026 is a Saturday: the Friday before is the day off, as a day of its own.
    EXPECT_NE(us2026.find("2026-07-03 Independence Day (substitute day)\n2026-07-04 "
                          "Independence Day\n"),
              std::string::npos)
        << us2026;
    // 26 November 2026 is the fourth Thursday of that November.
    EXPECT_NE(us2026.find("2026-11-26 Thanksgiving Day\n"), std::string::npos) << us2026;
    // 1 January 2028 is a Saturday: its day off is the last day of 2027.
    const std::string us2027 = list(us->holidaysIn(2027, *us->region(""), false));
    EXPECT_NE(us2027.find("2027-12-31 New Year's Day (substitute day)\n"), std::string::npos)
        << us2027;
}

TEST(HolidaySets, KnownYearsOfJapanIsraelTurkeyAndSaudiArabia)
{
    const auto& catalogue = BuiltInHolidaySets();
    // Gives "missing" when the code is absent, so EXPECT_EQ fails with readable output instead of
    // dereferencing a null set.
    auto year = [&](const char* code, int y, bool local) {
        const HolidaySet* set = catalogue.find(code);
        return set ? list(set->holidaysIn(y, *set->region(""), local)) : std::string("missing");
    };
    // Japan 2025 as the Cabinet Office lists it: three holidays on a Sunday give the next
    // day that is no holiday (Greenery Day's is the Tuesday after Children's Day).
    EXPECT_EQ(year("JP", 2025, true),
              "2025-01-01 元日\n2025-01-13 成人の日\n2025-02-11 建国記念の日\n"
              "2025-02-23 天皇誕生日\n2025-02-24 天皇誕生日 (振替休日)\n2025-03-20 春分の日\n"
              "2025-04-29 昭和の日\n2025-05-03 憲法記念日\n2025-05-04 みどりの日\n"
              "2025-05-05 こどもの日\n2025-05-06 みどりの日 (振替休日)\n2025-07-21 海の日\n"
              "2025-08-11 山の日\n2025-09-15 敬老の日\n2025-09-23 秋分の日\n"
              "2025-10-13 スポーツの日\n2025-11-03 文化の日\n2025-11-23 勤労感謝の日\n"
              "2025-11-24 勤労感謝の日 (振替休日)\n");
    // 2026: 22 September lies between Respect-for-the-Aged Day and the equinox.
    const std::string jp2026 = year("JP", 2026, false);
    // The Citizens' Holiday must lie between the two named days as adjacent entries.
    EXPECT_NE(jp2026.find("2026-09-21 Respect-for-the-Aged Day\n2026-09-22 Citizens' Holiday\n"
                          "2026-09-23 Autumnal Equinox Day\n"),
              std::string::npos)
        << jp2026;
    // In 2025 the two days are 15 and 23 September, with more than one day between them, so no
    // Citizens' Holiday appears in the English list.
    EXPECT_EQ(year("JP", 2025, false).find("Citizens"), std::string::npos);
    // 2032 repeats the squeezed day one day earlier in the month.
    const std::string jp2032 = year("JP", 2032, false);
    EXPECT_NE(jp2032.find("2032-09-20 Respect-for-the-Aged Day\n2032-09-21 Citizens' Holiday\n"
                          "2032-09-22 Autumnal Equinox Day\n"),
              std::string::npos)
        << jp2032;
    // Israel 2025: Independence Day (5 Iyar, a Saturday) on the Thursday before.
    const std::string il2025 = year("IL", 2025, true);
    EXPECT_NE(il2025.find("2025-05-01 יום העצמאות\n"), std::string::npos) << il2025;
    // Yom Kippur in 2025 falls on 2 October.
    EXPECT_NE(il2025.find("2025-10-02 יום כיפור\n"), std::string::npos) << il2025;
    // Turkey 2025: Ramazan Bayramı 30 March to 1 April, Kurban Bayramı 6 to 9 June.
    const std::string tr2025 = year("TR", 2025, true);
    // Including the start of the next entry also proves that 23 April directly follows the third
    // Bayram day.
    EXPECT_NE(tr2025.find("2025-03-30 Ramazan Bayramı\n2025-03-31 Ramazan Bayramı\n"
                          "2025-04-01 Ramazan Bayramı\n2025-04-23 "),
              std::string::npos)
        << tr2025;
    // 9 June must be the last Kurban Bayramı entry, with 15 July the next holiday.
    EXPECT_NE(tr2025.find("2025-06-09 Kurban Bayramı\n2025-07-15 "), std::string::npos) << tr2025;
    // Saudi Arabia 2025: the day of Arafat and three days of Eid al-Adha.
    const std::string sa2025 = year("SA", 2025, false);
    // The first listed Eid al-Adha day is 5 June.
    EXPECT_NE(sa2025.find("2025-06-05 Feast of the Sacrifice (Eid al-Adha)\n"), std::string::npos)
        << sa2025;
    // The last Eid al-Adha day is 8 June and the next holiday is 23 September.
    EXPECT_NE(sa2025.find("2025-06-08 Feast of the Sacrifice (Eid al-Adha)\n2025-09-23 "),
              std::string::npos)
        << sa2025;
}

TEST(HolidaySets, ASmallFileInBothLanguagesWithRegions)
{
    QString error;
    // read takes bytes and a file name; on failure it returns something false and fills error.
    const auto set = HolidaySet::read(QByteArray(kSmall), "XA.txt", &error);
    ASSERT_TRUE(set) << error.toStdString();
    EXPECT_EQ(set->code(), "XA");
    EXPECT_EQ(set->language(), "de");
    ASSERT_EQ(set->regions().size(), 2);
    // English national list for 2023; the substitute day is named after its holiday, with the
    // English label in parentheses.
    EXPECT_EQ(list(set->holidaysIn(2023, *set->region(""), false)),
              "2023-01-01 New Year's Day\n2023-01-02 New Year's Day (substitute day)\n"
              "2023-04-07 Good Friday\n2023-10-03 Unity Day\n");
    // Local names in 1989: the German label Ersatztag, and no Unity Day before 1990.
    EXPECT_EQ(list(set->holidaysIn(1989, *set->region(""), true)),
              "1989-01-01 Neujahr\n1989-01-02 Neujahr (Ersatztag)\n1989-03-24 Karfreitag\n");
    // The NO list holds only its own two rules, with no national Good Friday or Unity Day. 1
    // January 2025 is a Wednesday, so no substitute is added.
    EXPECT_EQ(list(set->holidaysIn(2025, *set->region("NO"), true)),
              "2025-01-01 Neujahr\n2025-01-06 Heilige Drei Könige\n");
    // An unknown region code gives nullptr.
    EXPECT_EQ(set->region("SO"), nullptr);
}

// Each bad input must make read fail with the exact message. The message starts with the file
// name, then ":N" with the 1-based line number when one line is at fault.
TEST(HolidaySets, ADamagedFileNamesTheLineAndTheFault)
{
    struct Case
    {
        QByteArray bytes;
        const char* message;
    };
    const QByteArray head = "country XA | Exampleland | Beispielland\n";
    const Case cases[] = {
        {"", "XA.txt: the \"country\" line is missing"},
        {"# only a comment\n", "XA.txt: the \"country\" line is missing"},
        {head + "holiday 13-45 | Nothing | Nichts\n",
         "XA.txt:2: the rule \"13-45\": \"13-45\" is not a date"},
        {head + "\nholiday easter -2 | Good Friday\n",
         "XA.txt:3: expected \"holiday RULE | English name | local name\""},
        {head + "holidays 01-01 | a | b\n", "XA.txt:2: unknown keyword \"holidays\""},
        {"holiday 01-01 | a | b\n" + head, "XA.txt:1: \"holiday\" before \"country\""},
        {head + head, "XA.txt:2: a second \"country\" line"},
        {"country xa | a | b\n", "XA.txt:1: expected \"country CODE | English name | local name\""},
        {head + "region N | North | Norden\nregion N | North | Norden\n",
         "XA.txt:3: region N appears twice"},
        {head + "language German\n", "XA.txt:2: expected \"language xx\""},
        {head + "holiday 01-01 | a\xff | b\n", "XA.txt: the file is not UTF-8 text"},
        {head + "holiday 01-01 | a | b" + QByteArray(3000, 'x') + "\n",
         "XA.txt:2: the line is longer than 2000 characters"},
        {head + QByteArray("holiday 01-01 | a | b\0\n", 23),
         "XA.txt:2: the line holds a NUL character"},
    };
    for (const Case& c : cases) {
        QString error;
        // A failed read must not also return a set, whatever the message.
        EXPECT_FALSE(HolidaySet::read(c.bytes, "XA.txt", &error)) << c.message;
        EXPECT_EQ(error.toStdString(), c.message);
    }
}

/*
 * Runs the command-line tool as a child process and checks its exit status, stdout and stderr. The
 * "layout" command is checked for page geometry and mini-calendar placement. The "month" command
 * is checked for its 42-cell day grid, headers, and the optional title, week numbers and moon
 * phases. Where the format fixes the key order, the tests compare the raw text, because
 * QJsonObject sorts its keys and would hide the order. Bad arguments must end with status 2,
 * nothing on stdout and one line on stderr.
 */
#include "tests/support/cli.h"
#include "tests/support/timezone.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// A parse failure is recorded as a test failure, but the function still returns the empty object
// from the failed parse, so later checks fail on missing keys instead of crashing.
QJsonObject json(const CliResult& r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out, &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out.toStdString();
    return d.object();
}

} // namespace

TEST(Cli, LayoutWorkedExample)
{
    // Letter paper in landscape at 96 per inch is 11 × 96 = 1056 by 8.5 × 96 = 816. For December
    // the two minis show the month before (11/1997) and the month after (1/1998).
    const CliResult r =
        RunCli({"layout", "--layout", "3", "--paper", "letter", "--margins", "0.5,0.5,0.5,0.5",
                "--month", "12", "--year", "1997", "--reset-mini-fonts"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The key order is part of the format.
    EXPECT_TRUE(r.out.startsWith(
        R"({"orientation":"landscape","page":[1056,816],"showMonthGrid":true,"showMinis":true,)"
        R"("isPlanner":false,"calendarRect":[50,50,1006,766],"minis":[{"rect":[62,62,182,182],)"
        R"("month":11,"year":1997},{"rect":[874,62,994,182],"month":1,"year":1998}],)"
        R"("miniFontSizes":[10,8,8]})"))
        << r.out.toStdString();
}

TEST(Cli, LayoutWithoutMinisListsNone)
{
    // A4 at 96 per inch is 210 / 25.4 × 96 ≈ 793.7 by 297 / 25.4 × 96 ≈ 1122.5, which the output
    // truncates to 793 × 1122.
    const CliResult r = RunCli({"layout", "--layout", "20", "--paper", "a4", "--margins",
                                "0.25,0.25,0.25,0.25", "--month", "2", "--year", "2024"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = json(r);
    EXPECT_EQ(o["orientation"].toString(), "portrait");
    EXPECT_EQ(o["page"].toArray(), (QJsonArray{793, 1122}));
    EXPECT_TRUE(o["isPlanner"].toBool());
    EXPECT_TRUE(o["minis"].toArray().isEmpty());
    EXPECT_EQ(o["calendarRect"].toArray(), (QJsonArray{26, 26, 767, 1096}));
}

TEST(Cli, Month)
{
    const CliResult r = RunCli(
        {"month", "--year", "1997", "--month", "6", "--week-start", "2", "--language", "german"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = json(r);
    const QJsonArray days = o["days"].toArray();
    // The grid is always six rows of seven. Cells outside the month hold 0, and --week-start 2
    // puts Monday first.
    ASSERT_EQ(days.size(), 42);
    EXPECT_EQ(days[6].toInt(), 1); // June 1997 starts on a Sunday
    EXPECT_EQ(days[5].toInt(), 0);
    // With June 1 in cell 6, June 30 falls in cell 6 + 29 = 35.
    EXPECT_EQ(days[35].toInt(), 30);
    EXPECT_EQ(o["headers"].toArray().first().toString(), "Montag");
    EXPECT_EQ(o["headers"].toArray().last().toString(), "Sonntag");
}

// Without the newer options the output is exactly what it has always been.
TEST(Cli, MonthKeepsItsOutputWithoutNewOptions)
{
    const CliResult r = RunCli({"month", "--year", "2021", "--month", "2", "--week-start", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // February 2021 starts on a Monday, so its 28 days fill cells 0 to 27 and the 14 remaining
    // cells are 0. The output ends with a newline.
    EXPECT_EQ(r.out, QByteArray(R"({"days":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,)"
                                R"(21,22,23,24,25,26,27,28,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
                                R"("headers":["Monday","Tuesday","Wednesday","Thursday",)"
                                R"("Friday","Saturday","Sunday"]})"
                                "\n"));
}

// A Polish April 2024 with week numbers and the moon in Warsaw: the title and headers in
// the locale's stand-alone words, and the phases on their local days (the full moon at 23:49 UT
// on 23 April is on the 24th there).
TEST(Cli, MonthInALocaleWithWeeksAndMoon)
{
    // The moon phases are placed on local days in this zone, which moves the full moon onto the
    // 24th.
    const orv::test::ScopedTimeZone zone("Europe/Warsaw");
    const CliResult r = RunCli({"month", "--year", "2024", "--month", "4", "--week-start", "2",
                                "--locale", "pl_PL", "--week-numbers", "--moon"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = json(r);
    // The five keys are days, headers, title, weeks and moon.
    EXPECT_EQ(o.keys().size(), 5);
    EXPECT_EQ(o["title"].toString(), QString::fromUtf16(u"kwiecień 2024"));
    const QJsonArray headers = o["headers"].toArray();
    EXPECT_EQ(headers.first().toString(), QString::fromUtf16(u"poniedziałek"));
    EXPECT_EQ(headers.last().toString(), QString::fromUtf16(u"niedziela"));
    // April 2024 fills only five Monday-first rows, so the sixth, empty row has week number 0.
    EXPECT_EQ(o["weeks"].toArray(), (QJsonArray{14, 15, 16, 17, 18, 0}));
    const QJsonArray expectedMoon = {
        QJsonObject{{"date", "2024-04-02"}, {"phase", "last quarter"}},
        QJsonObject{{"date", "2024-04-08"}, {"phase", "new"}},
        QJsonObject{{"date", "2024-04-15"}, {"phase", "first quarter"}},
        QJsonObject{{"date", "2024-04-24"}, {"phase", "full"}},
    };
    EXPECT_EQ(o["moon"].toArray(), expectedMoon);
    // The key order of the documented format.
    EXPECT_TRUE(r.out.startsWith(R"({"days":[)"));
    EXPECT_LT(r.out.indexOf(R"("headers")"), r.out.indexOf(R"("title")"));
    EXPECT_LT(r.out.indexOf(R"("title")"), r.out.indexOf(R"("weeks")"));
    EXPECT_LT(r.out.indexOf(R"("weeks")"), r.out.indexOf(R"("moon")"));
}

// Each newer option alone; the title follows the page's names when no locale is given, and
// the locale's own order when one is (Japanese puts the year first). Week numbers with
// Sunday first number the row of Sunday 3 January 2021 by its Monday (week 1).
TEST(Cli, MonthOptionsOneByOne)
{
    struct Case
    {
        QStringList extra;
        QString title;
        QStringList keys;
    };
    // Each case lists its expected keys in any order; they are sorted before the comparison,
    // because o.keys() comes back sorted.
    const Case cases[] = {
        {{"--week-numbers"}, "January 2021", {"days", "headers", "title", "weeks"}},
        {{"--language", "german", "--moon"},
         QString::fromUtf16(u"Januar 2021"),
         {"days", "headers", "title", "moon"}},
        {{"--locale", "ja_JP"}, QString::fromUtf16(u"2021年1月"), {"days", "headers", "title"}},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(
            QStringList{"month", "--year", "2021", "--month", "1", "--week-start", "1"} + c.extra);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = json(r);
        EXPECT_EQ(o["title"].toString(), c.title);
        QStringList keys = c.keys;
        keys.sort();
        EXPECT_EQ(o.keys(), keys) << c.extra.join(' ').toStdString();
        if (o.contains("weeks")) {
            // With Sunday first, the first row runs from 27 December 2020 to 2 January 2021. Its
            // Monday, 28 December, is in week 53.
            EXPECT_EQ(o["weeks"].toArray(), (QJsonArray{53, 1, 2, 3, 4, 5}));
        }
    }
}

TEST(Cli, WrongArgumentsGiveOneLineAndStatusTwo)
{
    // The bad cases cover no command, an unknown command, out-of-range values, a missing value, an
    // unknown option, a missing --week-start, --locale together with --language, and a value given
    // to the --moon flag.
    const QList<QStringList> cases = {
        {},
        {"nonsense"},
        {"layout", "--layout", "22"},
        {"layout", "--paper", "legal"},
        {"layout", "--margins", "0.5,0.5"},
        {"layout", "--margins", "a,b,c,d"},
        {"layout", "--month"},
        {"layout", "--bogus"},
        {"month", "--year", "1997", "--month", "13", "--week-start", "1"},
        {"month", "--year", "1997", "--month", "1"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "3"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "1", "--language", "x"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "1", "--locale", "xx_YY"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "1", "--locale"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "1", "--locale", "de_DE",
         "--language", "german"},
        {"month", "--year", "1997", "--month", "1", "--week-start", "1", "--moon", "full"},
    };
    for (const QStringList& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        // Exactly one newline on stderr means a single error line.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

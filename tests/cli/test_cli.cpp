#include "tests/support/cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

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
    ASSERT_EQ(days.size(), 42);
    EXPECT_EQ(days[6].toInt(), 1); // June 1997 starts on a Sunday
    EXPECT_EQ(days[5].toInt(), 0);
    EXPECT_EQ(days[35].toInt(), 30);
    EXPECT_EQ(o["headers"].toArray().first().toString(), "Montag");
    EXPECT_EQ(o["headers"].toArray().last().toString(), "Sonntag");
}

TEST(Cli, WrongArgumentsGiveOneLineAndStatusTwo)
{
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
    };
    for (const QStringList& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

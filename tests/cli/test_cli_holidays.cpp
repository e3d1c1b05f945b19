// orvanel-cli holidays: a country's public holidays of a year, the list of sets, and the
// messages for an unknown country or region and for a damaged holiday file.
#include "tests/support/cli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

TEST(CliHolidays, ACountryAndARegionInBothLanguages)
{
    // The country is given in upper case here. The second run passes "de" in lower case and must
    // be accepted too.
    CliResult r = RunCli({"holidays", "--country", "DE", "--year", "2025"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The key order is part of the format.
    EXPECT_TRUE(r.out.startsWith(
        R"({"country":"DE","holidays":[{"date":"2025-01-01","name":"New Year's Day"},)"))
        << r.out.toStdString();

    // --lang local gives the names in the country's own language. The region BY adds its own
    // holidays to the national ones.
    r = RunCli(
        {"holidays", "--country", "de", "--region", "BY", "--year", "2025", "--lang", "local"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["region"].toString(), "BY");
    QStringList lines;
    for (const auto& h : o["holidays"].toArray())
        lines << h.toObject()["date"].toString() + " " + h.toObject()["name"].toString();
    // The dates and names are joined into one string, so a mismatch prints the whole list in a
    // single message.
    EXPECT_EQ(lines.join('\n').toStdString(),
              "2025-01-01 Neujahr\n2025-01-06 Heilige Drei Könige\n2025-04-18 Karfreitag\n"
              "2025-04-21 Ostermontag\n2025-05-01 Maifeiertag\n2025-05-29 Christi Himmelfahrt\n"
              "2025-06-09 Pfingstmontag\n2025-06-19 Fronleichnam\n"
              "2025-10-03 Tag der Deutschen Einheit\n2025-11-01 Allerheiligen\n"
              "2025-12-25 1. Weihnachtstag\n2025-12-26 2. Weihnachtstag");
}

TEST(CliHolidays, TheListNamesCountriesAndRegions)
{
    const CliResult r = RunCli({"holidays", "--list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray countries = QJsonDocument::fromJson(r.out).object()["countries"].toArray();
    // Only a lower bound is checked, so adding more countries does not break the test.
    EXPECT_GE(countries.size(), 39);
    bool bavaria = false;
    // Scans every country for DE, then its regions for one with code BY and local name Bayern.
    for (const auto& c : countries)
        if (c.toObject()["code"] == "DE")
            for (const auto& reg : c.toObject()["regions"].toArray())
                bavaria |=
                    reg.toObject()["code"] == "BY" && reg.toObject()["localName"] == "Bayern";
    EXPECT_TRUE(bavaria) << r.out.toStdString();
}

TEST(CliHolidays, UnknownCountryRegionAndDamagedFileFailWithAMessage)
{
    CliResult r = RunCli({"holidays", "--country", "QQ", "--year", "2025"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // Only the start of the list of known codes is checked.
    EXPECT_TRUE(r.err.contains("Unknown country QQ; known countries: AR AT AU"))
        << r.err.toStdString();

    r = RunCli({"holidays", "--country", "DE", "--region", "XX", "--year", "2025"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Unknown region XX of DE; known regions: BB BE BW BY"))
        << r.err.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath("XA.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("country XA | Exampleland | Beispielland\nholiday easter+2 | a | b\n");
    f.close();
    r = RunCli({"holidays", "--file", path, "--year", "2025"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.contains((path + ":2: the rule \"easter+2\": \"easter+2\" is not a date").toUtf8()))
        << r.err.toStdString();
}

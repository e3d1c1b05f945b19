#include "almanac/moon.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace orv;

namespace {

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// The instant of the phase nearest to `near` (phases of one kind are 29.5 days apart).
QDateTime nearestPhase(const QDateTime& near, MoonPhase phase)
{
    for (const MoonEvent& e : MoonPhasesBetween(near.addDays(-10), near.addDays(10)))
        if (e.phase == phase)
            return e.instant;
    return {};
}

} // namespace

// Phase instants (UT, to the minute) from published ephemerides. The eclipse dates are the
// U.S. Naval Observatory's tables of the phases of the moon; the others (1900, 1919, 1950,
// 1969, 2050, 2077, 2100) were computed with PyEphem 4.1.4 (libastro: VSOP87 and ELP 2000-82),
// which agrees with those tables to the minute.
TEST(MoonPhases, AgreeWithEphemerisToAFewMinutes)
{
    struct Case
    {
        const char* instant;
        MoonPhase phase;
    };
    const Case cases[] = {
        {"1900-01-01T13:52Z", MoonPhase::New},
        {"1900-01-08T05:40Z", MoonPhase::FirstQuarter},
        {"1900-01-15T19:07Z", MoonPhase::Full},
        {"1900-01-23T23:53Z", MoonPhase::LastQuarter},
        {"1919-05-29T13:12Z", MoonPhase::New}, // total solar eclipse
        {"1950-01-26T04:39Z", MoonPhase::FirstQuarter},
        {"1969-07-06T13:17Z", MoonPhase::LastQuarter},
        {"1999-08-11T11:08Z", MoonPhase::New}, // total solar eclipse
        {"2000-01-06T18:14Z", MoonPhase::New},
        {"2000-01-21T04:40Z", MoonPhase::Full}, // total lunar eclipse
        {"2017-08-21T18:30Z", MoonPhase::New},  // total solar eclipse
        {"2018-07-27T20:20Z", MoonPhase::Full}, // total lunar eclipse
        {"2019-01-21T05:16Z", MoonPhase::Full}, // total lunar eclipse
        {"2022-11-08T11:02Z", MoonPhase::Full}, // total lunar eclipse
        {"2024-04-08T18:21Z", MoonPhase::New},  // total solar eclipse
        {"2050-06-05T09:51Z", MoonPhase::Full},
        {"2077-01-17T09:09Z", MoonPhase::LastQuarter},
        {"2100-12-01T13:00Z", MoonPhase::New},
        {"2100-12-08T12:09Z", MoonPhase::FirstQuarter},
        {"2100-12-16T16:59Z", MoonPhase::Full},
        {"2100-12-24T08:45Z", MoonPhase::LastQuarter},
    };
    for (const Case& c : cases) {
        const QDateTime expected = utc(c.instant);
        const QDateTime got = nearestPhase(expected, c.phase);
        ASSERT_TRUE(got.isValid()) << c.instant;
        EXPECT_LE(std::abs(got.secsTo(expected)), 3 * 60)
            << c.instant << " " << MoonPhaseName(c.phase).toStdString() << ": got "
            << got.toString(Qt::ISODate).toStdString();
    }
}

// The example of the algorithm's source: the new moon of February 1977, lunation -283, at
// JDE 2443192.65118 (18 February, 3:37:42 dynamical time).
TEST(MoonPhases, SourceExampleLunation)
{
    EXPECT_NEAR(MoonPhaseJde(-283, MoonPhase::New), 2443192.65118, 0.00002);
    EXPECT_EQ(MoonPhaseInstant(-283, MoonPhase::New).date(), QDate(1977, 2, 18));
}

// Phases follow each other in order, a quarter of a lunation apart (between 6.5 and 8.5 days
// with the moon's uneven motion), and none is lost or doubled over two centuries.
TEST(MoonPhases, ComeInOrderOverTwoCenturies)
{
    const auto events = MoonPhasesBetween(utc("1900-01-01T00:00Z"), utc("2101-01-01T00:00Z"));
    // 201 years of 365.2425 days hold about 2486 lunations.
    ASSERT_GT(events.size(), 4 * 2484u);
    ASSERT_LT(events.size(), 4 * 2488u);
    for (size_t i = 1; i < events.size(); ++i) {
        ASSERT_EQ(int(events[i].phase), (int(events[i - 1].phase) + 1) % 4) << i;
        const double days = events[i - 1].instant.secsTo(events[i].instant) / 86400.0;
        ASSERT_GT(days, 6.5) << events[i].instant.toString(Qt::ISODate).toStdString();
        ASSERT_LT(days, 8.5) << events[i].instant.toString(Qt::ISODate).toStdString();
    }
}

// The phases of a month fall on local dates: a full moon at 23:49 UT on 23 April 2024 is on
// the 24th in Warsaw and on the 23rd in New York; the last quarter at 03:15 UT on 2 April is
// still 1 April in New York. A month holds only the phases of its own local days.
TEST(MoonPhases, LocalDatesOfAMonth)
{
    using Days = std::vector<std::pair<QDate, MoonPhase>>;
    const auto month = [](int year, int m, const char* zone) {
        Days out;
        for (const MoonDay& d : MoonPhasesInMonth(year, m, QTimeZone(zone)))
            out.emplace_back(d.date, d.phase);
        return out;
    };
    EXPECT_EQ(month(2024, 4, "Europe/Warsaw"), (Days{{QDate(2024, 4, 2), MoonPhase::LastQuarter},
                                                     {QDate(2024, 4, 8), MoonPhase::New},
                                                     {QDate(2024, 4, 15), MoonPhase::FirstQuarter},
                                                     {QDate(2024, 4, 24), MoonPhase::Full}}));
    EXPECT_EQ(month(2024, 4, "America/New_York"),
              (Days{{QDate(2024, 4, 1), MoonPhase::LastQuarter},
                    {QDate(2024, 4, 8), MoonPhase::New},
                    {QDate(2024, 4, 15), MoonPhase::FirstQuarter},
                    {QDate(2024, 4, 23), MoonPhase::Full}}));
    // The new moon at 23:56 UT on 30 December 2100 is on the 31st in Tokyo; in UTC it stays on
    // the 30th. Two new moons in one month (1 and 30/31 December).
    const Days tokyo = month(2100, 12, "Asia/Tokyo");
    ASSERT_EQ(tokyo.size(), 5u);
    EXPECT_EQ(tokyo.back(), std::make_pair(QDate(2100, 12, 31), MoonPhase::New));
    EXPECT_EQ(month(2100, 12, "UTC").back(), std::make_pair(QDate(2100, 12, 30), MoonPhase::New));
    // The last quarter at 23:53 UT on 23 January 1900 is on the 24th in Berlin (CET).
    EXPECT_EQ(month(1900, 1, "Europe/Berlin")[3],
              std::make_pair(QDate(1900, 1, 24), MoonPhase::LastQuarter));
}

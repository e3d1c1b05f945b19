// orvanel-cli events: the one-line format, several files, warnings and errors.
#include "tests/support/cli.h"
#include "tests/support/testdata.h"
#include "tests/support/timezone.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::test::CliResult;
using orv::test::RunCli;

namespace {

// Resolves a file name under the "events/" folder of the test data.
QString fixture(const char* name)
{
    return orv::test::DataPath(QStringLiteral("events/") + QLatin1String(name));
}

// The command reads times in the zone of its environment.
class CliEvents : public ::testing::Test
{
    // The zone is set for each test's lifetime. The start times below, such as 22:00 and 23:00,
    // are read in Berlin time.
    orv::test::ScopedTimeZone m_zone{"Europe/Berlin"};
};

} // namespace

TEST_F(CliEvents, OneLineOfEveryDayOfTheFilesSorted)
{
    // The three files are merged into one date-sorted list. An event running past midnight or over
    // several days gives one line per day: only its first day carries a start time, and later days
    // show null, as with Party on the 8th and 9th.
    const CliResult r =
        RunCli({"events", fixture("weekly-exdate.ics"), fixture("all-day.ics"),
                fixture("midnight-duration.ics"), "--year", "2024", "--month", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, R"({"events":[)"
                     R"({"date":"2024-03-04","summary":"Team meeting","start":"09:30"},)"
                     R"({"date":"2024-03-08","summary":"Party","start":"22:00"},)"
                     R"({"date":"2024-03-09","summary":"Party","start":null},)"
                     R"({"date":"2024-03-10","summary":"Concert","start":"20:00"},)"
                     R"({"date":"2024-03-11","summary":"Team meeting","start":"09:30"},)"
                     R"({"date":"2024-03-12","summary":"Anna's birthday","start":null},)"
                     R"({"date":"2024-03-14","summary":"Book fair","start":null},)"
                     R"({"date":"2024-03-15","summary":"Book fair","start":null},)"
                     R"({"date":"2024-03-20","summary":"Night flight","start":"23:00"},)"
                     R"({"date":"2024-03-21","summary":"Night flight","start":null},)"
                     R"({"date":"2024-03-25","summary":"Team meeting","start":"09:30"},)"
                     R"({"date":"2024-03-29","summary":"Easter holidays","start":null},)"
                     R"({"date":"2024-03-30","summary":"Easter holidays","start":null},)"
                     R"({"date":"2024-03-31","summary":"Easter holidays","start":null}],)"
                     R"("warnings":[]})"
                     "\n");
}

TEST_F(CliEvents, WarningsNameTheEvent)
{
    const CliResult r =
        RunCli({"events", fixture("damaged.ics"), "--year", "2024", "--month", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The damaged file still yields its readable event. The event that cannot be read becomes a
    // warning naming the file and the event's summary.
    EXPECT_TRUE(r.out.startsWith(R"({"events":[{"date":"2024-03-11","summary":"Odd rule",)"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(R"("warnings":["damaged.ics: event \"Broken start\")"))
        << r.out.toStdString();
    // A single newline means the whole answer, warnings included, is one line.
    EXPECT_EQ(r.out.count('\n'), 1);
}

TEST_F(CliEvents, UnreadableFilesExitOneWithAMessage)
{
    QTemporaryDir dir;
    for (const QString& file :
         {dir.filePath("missing.ics"), fixture("not-icalendar.ics"), dir.path()}) {
        const CliResult r =
            RunCli({"events", fixture("all-day.ics"), file, "--year", "2024", "--month", "3"});
        EXPECT_EQ(r.status, 1) << file.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QFileInfo(file).fileName().toUtf8())) << r.err.toStdString();
        // Each failure is reported on exactly one line of standard error.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    // Usage errors exit with 2, not 1: here a missing --month, and then no input file.
    EXPECT_EQ(RunCli({"events", fixture("all-day.ics"), "--year", "2024"}).status, 2);
    EXPECT_EQ(RunCli({"events", "--year", "2024", "--month", "3"}).status, 2);
}

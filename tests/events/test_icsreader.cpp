// The iCalendar reader on small files of its own, one rule each, read in two time zones; odd
// files; and the writer's files read back.
#include "events/icsreader.h"
#include "events/icswriter.h"
#include "tests/support/testdata.h"
#include "tests/support/timezone.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <libical/ical.h>

using namespace orv;

namespace {

using LocalZone = test::ScopedTimeZone;

// "2024-03-04 09:30 Team meeting", "2024-03-29 - Easter holidays".
QStringList lines(const QList<EventDay>& days)
{
    // A timed day shows its start as HH:mm; a day with no start, whether all-day or a
    // continuation, shows "-".
    QStringList out;
    for (const EventDay& d : days)
        out << d.date.toString(Qt::ISODate) + " " +
                   (d.start ? d.start->toString("HH:mm") : QStringLiteral("-")) + " " + d.summary;
    return out;
}

EventsRead readMarch(const QString& file)
{
    // Goes through the file-path entry point for one fixture, year 2024, month 3.
    return ReadEventsFiles({test::DataPath("events/" + file)}, 2024, 3);
}

EventsRead readText(const QByteArray& text, QDate first = QDate(2024, 3, 1),
                    QDate last = QDate(2024, 3, 31))
{
    // Parses bytes in memory under the name "test.ics", so warnings and errors name that file; the
    // range defaults to the whole of March 2024.
    return ReadEventsBytes(text, "test.ics", first, last);
}

QByteArray calendar(const QByteArray& body)
{
    // Adds the VERSION and PRODID lines and CRLF line ends around the body; the body must end with
    // CRLF itself.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n" + body + "END:VCALENDAR\r\n";
}

} // namespace

TEST(EventsReader, EachRuleOfTheFixturesInTwoTimeZones)
{
    // Timed events show in the wall clock of tz: 09:30 in Berlin in early March is UTC+1, so 08:30
    // UTC, which is 03:30 in New York at UTC-5 and 04:30 once New York is at UTC-4.
    const struct
    {
        const char* file;
        const char* tz;
        QStringList expected;
    } cases[] = {
        {"weekly-exdate.ics",
         "Europe/Berlin",
         {"2024-03-04 09:30 Team meeting", "2024-03-11 09:30 Team meeting",
          "2024-03-25 09:30 Team meeting"}},
        // The same instants, six hours earlier until New York changes to summer time on the 10th.
        {"weekly-exdate.ics",
         "America/New_York",
         {"2024-03-04 03:30 Team meeting", "2024-03-11 04:30 Team meeting",
          "2024-03-25 04:30 Team meeting"}},
        // Moved from the 13th to the 14th, cancelled on the 20th, an RDATE on an occurrence
        // of the rule (27th) counted once, another on the 29th.
        {"moved-occurrence.ics",
         "Europe/Berlin",
         {"2024-03-06 14:00 Review", "2024-03-14 16:00 Review (moved)", "2024-03-27 14:00 Review",
          "2024-03-29 09:00 Review"}},
        // New York changes to summer time on the 10th, Berlin on the 31st.
        {"dst-week.ics",
         "Europe/Berlin",
         {"2024-03-08 14:00 Stand-up", "2024-03-09 14:00 Stand-up", "2024-03-10 13:00 Stand-up",
          "2024-03-11 13:00 Stand-up", "2024-03-12 13:00 Stand-up", "2024-03-24 09:00 Brunch",
          "2024-03-31 09:00 Brunch"}},
        {"dst-week.ics",
         "America/New_York",
         {"2024-03-08 08:00 Stand-up", "2024-03-09 08:00 Stand-up", "2024-03-10 08:00 Stand-up",
          "2024-03-11 08:00 Stand-up", "2024-03-12 08:00 Stand-up", "2024-03-24 04:00 Brunch",
          "2024-03-31 03:00 Brunch"}},
        // A floating time stays at its hour; a UTC time moves.
        {"floating-utc.ics", "Europe/Berlin", {"2024-03-05 19:00 Dinner", "2024-03-07 00:00 Call"}},
        {"floating-utc.ics",
         "America/New_York",
         {"2024-03-05 19:00 Dinner", "2024-03-06 18:00 Call"}},
        // DTEND exclusive, one day without DTEND, DURATION in days.
        {"all-day.ics",
         "Europe/Berlin",
         {"2024-03-12 - Anna's birthday", "2024-03-14 - Book fair", "2024-03-15 - Book fair",
          "2024-03-29 - Easter holidays", "2024-03-30 - Easter holidays",
          "2024-03-31 - Easter holidays"}},
        {"all-day.ics",
         "Pacific/Auckland",
         {"2024-03-12 - Anna's birthday", "2024-03-14 - Book fair", "2024-03-15 - Book fair",
          "2024-03-29 - Easter holidays", "2024-03-30 - Easter holidays",
          "2024-03-31 - Easter holidays"}},
        // Past midnight onto the next day; an end at 00:00 stays on its own day.
        {"midnight-duration.ics",
         "Europe/Berlin",
         {"2024-03-08 22:00 Party", "2024-03-09 - Party", "2024-03-10 20:00 Concert",
          "2024-03-20 23:00 Night flight", "2024-03-21 - Night flight"}},
        {"cancelled-todo.ics", "Europe/Berlin", {"2024-03-06 08:00 Dentist"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.tz);
        // The zone is set only for this iteration, so each case reads the same fixture under its
        // own zone.
        LocalZone zone(c.tz);
        const EventsRead r = readMarch(c.file);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // In dst-week, 08:00 New York is 13:00 UTC (14:00 Berlin) until the 10th, then 12:00 UTC
        // (13:00 Berlin); Brunch at 09:00 Berlin is 04:00 New York on the 24th, but 03:00 on the
        // 31st, when Berlin is at UTC+2. In floating-utc, 23:00 UTC on the 6th is 00:00 on the 7th
        // in Berlin and 18:00 on the 6th in New York.
        EXPECT_EQ(lines(r.days), c.expected);
        // Every fixture must read cleanly, so a new warning fails here even when the days match.
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
    }
}

TEST(EventsReader, MonthsAroundTheFixturesOnlyHoldTheirPart)
{
    LocalZone zone("Europe/Berlin");
    const QString path = test::DataPath("events/all-day.ics");
    // April holds the last day of the holidays; the birthday comes back every year.
    EXPECT_EQ(lines(ReadEventsFiles({path}, 2024, 4).days),
              QStringList{"2024-04-01 - Easter holidays"});
    // The birthday repeats in 2051; March 1989 holds nothing, so the yearly series starts after
    // it.
    EXPECT_EQ(lines(ReadEventsFiles({path}, 2051, 3).days),
              QStringList{"2051-03-12 - Anna's birthday"});
    EXPECT_TRUE(ReadEventsFiles({path}, 1989, 3).days.isEmpty());
    // The moved occurrence's series ends on 3 April.
    const EventsRead april =
        ReadEventsFiles({test::DataPath("events/moved-occurrence.ics")}, 2024, 4);
    EXPECT_EQ(lines(april.days), QStringList{"2024-04-03 14:00 Review"});
}

TEST(EventsReader, SeveralFilesMergeInOrder)
{
    LocalZone zone("Europe/Berlin");
    // Output is ordered by day, not by file: Dinner and Call from the second file come before
    // Party from the first.
    const EventsRead r = ReadEventsFiles({test::DataPath("events/midnight-duration.ics"),
                                          test::DataPath("events/floating-utc.ics"),
                                          test::DataPath("events/all-day.ics")},
                                         2024, 3);
    ASSERT_TRUE(r.ok);
    const QStringList got = lines(r.days);
    ASSERT_GE(got.size(), 9);
    EXPECT_EQ(got.mid(0, 4), (QStringList{"2024-03-05 19:00 Dinner", "2024-03-07 00:00 Call",
                                          "2024-03-08 22:00 Party", "2024-03-09 - Party"}));
    // A day's all-day events first, then by start time.
    EXPECT_EQ(r.days.size(), 13);
}

TEST(EventsReader, DamagedLinesWarnAndTheRestIsRead)
{
    LocalZone zone("Europe/Berlin");
    const EventsRead r = readMarch("damaged.ics");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // "Broken start" is dropped with a warning naming the file and its summary; "Odd rule" warns
    // but is still placed; "Fine" is placed with no warning.
    EXPECT_EQ(lines(r.days), (QStringList{"2024-03-11 - Odd rule", "2024-03-12 - Fine"}));
    const QString all = r.warnings.join('\n');
    EXPECT_TRUE(all.contains("damaged.ics: event \"Broken start\"")) << all.toStdString();
    EXPECT_TRUE(all.contains("event \"Odd rule\"")) << all.toStdString();
    EXPECT_FALSE(all.contains("Fine")) << all.toStdString();
}

TEST(EventsReader, WhatIsNoCalendarIsAnError)
{
    const EventsRead notIcal = readMarch("not-icalendar.ics");
    EXPECT_FALSE(notIcal.ok);
    EXPECT_TRUE(notIcal.error.contains("not-icalendar.ics is not an iCalendar file"))
        << notIcal.error.toStdString();
    // Empty input, a VEVENT with no VCALENDAR around it, and binary bytes with embedded NULs,
    // whose length 11 is passed so the NULs are kept.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("BEGIN:VEVENT\r\nEND:VEVENT\r\n"),
                                    QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)}) {
        const EventsRead r = readText(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains("is not an iCalendar file")) << r.error.toStdString();
    }
    const EventsRead missing = readMarch("no-such-file.ics");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("no-such-file.ics")) << missing.error.toStdString();
    // The first unreadable file of several stops the reading.
    const EventsRead several = ReadEventsFiles(
        {test::DataPath("events/all-day.ics"), test::DataPath("events/not-icalendar.ics")}, 2024,
        3);
    // The failure also discards the days already read from the first, valid file.
    EXPECT_FALSE(several.ok);
    EXPECT_TRUE(several.days.isEmpty());
}

// Rules libical would search through for hours, or that repeat without end from long ago:
// each file is read at once, with a warning where occurrences are left out.
TEST(EventsReader, PathologicalRulesEndQuickly)
{
    // UTC keeps the times and day counts independent of any zone.
    LocalZone zone("UTC");
    const struct
    {
        const char* rule;
        const char* start;
        int days;     // days placed in March 2024 (-1: any)
        bool warning; // occurrences left out
    } cases[] = {
        {"FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", "20200101T000000Z", 0, true},
        {"FREQ=HOURLY;BYMONTHDAY=31;BYMONTH=4", "20240301T000000Z", 1, true},
        {"FREQ=MINUTELY;BYDAY=2MO", "20240301T000000Z", 1, true},
        {"FREQ=SECONDLY", "19700101T000000Z", 0, true},
        {"FREQ=MINUTELY", "20240301T000000Z", -1, true},
        // Unending rules from long ago stop at the month's end.
        {"FREQ=DAILY", "19000101T120000Z", 31, false},
        {"FREQ=HOURLY;INTERVAL=7", "20100101T000000Z", 107, false},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "20240301T000000Z", 1, true},
        {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", "20240301T000000Z", 1, false},
    };
    // For HOURLY;INTERVAL=7, the 124152 hours from 2010-01-01 to 2024-03-01 divide by 7, so steps
    // fall at 00:00 on the 1st and every 7 hours through the 744 hours of March: 0 to 742, 107
    // occurrences.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        QElapsedTimer timer;
        timer.start();
        const EventsRead r =
            readText(calendar(QByteArray("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:") + c.start +
                              "\r\nRRULE:" + c.rule + "\r\nSUMMARY:Odd\r\nEND:VEVENT\r\n"));
        // Each file must be read within 10000 ms, 10 seconds.
        EXPECT_LT(timer.elapsed(), 10000);
        ASSERT_TRUE(r.ok);
        // -1 skips the count for rules whose number of days is not pinned down.
        if (c.days >= 0) {
            EXPECT_EQ(r.days.size(), c.days);
        }
        // The warning must match exactly: both a missing warning and an unexpected one fail.
        EXPECT_EQ(!r.warnings.isEmpty(), c.warning) << r.warnings.join('\n').toStdString();
    }
    // A time zone whose rule steps by seconds is not expanded.
    QElapsedTimer timer;
    timer.start();
    // A zone rule stepping by seconds from 1601 must neither stall nor drop the event; the event
    // is placed once and the warning names the zone.
    const EventsRead zoneRule = readText(
        calendar("BEGIN:VTIMEZONE\r\nTZID:Odd\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
                 "RRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:STANDARD\r\n"
                 "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:y\r\nDTSTART;TZID=Odd:20240305T100000\r\n"
                 "SUMMARY:Zoned\r\nEND:VEVENT\r\n"));
    EXPECT_LT(timer.elapsed(), 10000);
    ASSERT_TRUE(zoneRule.ok);
    EXPECT_EQ(zoneRule.days.size(), 1);
    EXPECT_TRUE(zoneRule.warnings.join('\n').contains("time zone Odd"));
}

TEST(EventsReader, UnknownZonesLoneChangesAndMixedZones)
{
    LocalZone zone("Europe/Berlin");
    // An unknown TZID keeps 10:00 as written; a RECURRENCE-ID with no series is shown on its own,
    // 10:00Z being 11:00 in Berlin; TZID=UTC also moves to 11:00; an empty SUMMARY becomes "(No
    // title)"; the daily series of three loses the 11th.
    const EventsRead r = readText(calendar(
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;TZID=Mars/Olympus:20240305T100000\r\n"
        "EXDATE;TZID=Mars/Olympus:20240306T100000\r\n"
        "SUMMARY:Far away\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nRECURRENCE-ID:20240306T100000Z\r\n"
        "DTSTART:20240307T100000Z\r\nSUMMARY:Lone change\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:c\r\nDTSTART;TZID=UTC:20240308T100000\r\nSUMMARY:\r\nEND:VEVENT\r\n"
        // A floating series leaves out a day named in UTC.
        "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20240310T010000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
        "EXDATE:20240311T010000Z\r\nSUMMARY:Floating series\r\nEND:VEVENT\r\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(lines(r.days),
              (QStringList{"2024-03-05 10:00 Far away", "2024-03-07 11:00 Lone change",
                           "2024-03-08 11:00 (No title)", "2024-03-10 01:00 Floating series",
                           "2024-03-12 01:00 Floating series"}));
    // Only the unknown zone warns; the lone change and the empty summary do not.
    ASSERT_EQ(r.warnings.size(), 1) << r.warnings.join('\n').toStdString();
    EXPECT_TRUE(r.warnings[0].contains("Far away") && r.warnings[0].contains("Mars/Olympus"))
        << r.warnings[0].toStdString();
}

TEST(EventsWriter, NotesReadBackAsAllDayEvents)
{
    // ß and each ü take two UTF-8 octets, so this summary is well over 75 octets and must be
    // folded; its comma and semicolon must also survive escaping.
    const QString longLine =
        QString::fromUtf8("Großmutters Geburtstag, Feier; ") + QString(60, u'ü');
    const QList<DayNoteEvent> notes = {
        {QDate(2024, 3, 1), "Rent", ""},
        {QDate(2024, 3, 12), longLine, "Bring cake\nand flowers, lots; \\ of them"},
        {QDate(2024, 3, 31), "Clocks change", ""},
    };
    const QByteArray bytes =
        EventsCalendarBytes(notes, QDateTime(QDate(2024, 2, 1), QTime(8, 0), Qt::UTC));
    // Lines end in CRLF and are folded to 75 octets.
    for (const QByteArray& line : bytes.split('\n')) {
        // 76 is 75 octets plus the '\r' left after splitting on '\n'; the empty piece after the
        // last '\n' has no '\r'.
        EXPECT_LE(line.size(), 76) << line.toStdString();
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        }
    }
    for (const char* part : {"PRODID:", "VERSION:2.0", "DTSTAMP:20240201T080000Z",
                             "DTSTART;VALUE=DATE:20240312", "DTEND;VALUE=DATE:20240313"})
        EXPECT_TRUE(bytes.contains(part)) << part;
    // One UID for each of the three notes.
    EXPECT_EQ(bytes.count("\r\nUID:"), 3);

    // A zone far from UTC checks that all-day dates do not shift when read back.
    LocalZone zone("America/Los_Angeles");
    const EventsRead r =
        ReadEventsBytes(bytes, "export.ics", QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
    EXPECT_EQ(r.days, (QList<EventDay>{{QDate(2024, 3, 1), "Rent", std::nullopt},
                                       {QDate(2024, 3, 12), longLine, std::nullopt},
                                       {QDate(2024, 3, 31), "Clocks change", std::nullopt}}));

    // The description comes back as written.
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    ASSERT_NE(root, nullptr);
    QStringList descriptions;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        if (const char* d = icalcomponent_get_description(e))
            descriptions << QString::fromUtf8(d);
    icalcomponent_free(root);
    EXPECT_EQ(descriptions, QStringList{"Bring cake\nand flowers, lots; \\ of them"});
}

TEST(EventsWriter, ANoteIsItsFirstLineAndTheRest)
{
    const auto e =
        NoteEvent(QDate(2024, 5, 2), QString("\n  Dentist 9:00 \nRoom 4\n\nbring card\n"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->summary, "Dentist 9:00");
    EXPECT_EQ(e->description, "Room 4\n\nbring card");
    // Only whitespace and an object replacement character count as no text, so no event is made.
    EXPECT_FALSE(NoteEvent(QDate(2024, 5, 2), QString(" \n") + QChar::ObjectReplacementCharacter));
}

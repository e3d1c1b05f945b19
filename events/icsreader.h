#pragma once
// Events of iCalendar (.ics) files, as the days they cover in a stretch of the calendar.
//
// The files are read with libical. Every occurrence of every event is placed on every day it
// covers in the local time zone (the TZ environment variable, else the system's): repeat rules
// (RRULE), extra dates (RDATE) and left-out dates (EXDATE) expand a series, and an event with
// a RECURRENCE-ID replaces the occurrence it names. Times carry the zone of a VTIMEZONE in the
// file or of an IANA name in the system's zone data; floating times are local.
//
// All-day events (DATE values) cover their start date up to, not including, DTEND (one day
// without DTEND); timed events cover the days from their local start to their local end, an
// end at exactly 00:00 not covering that day. DURATION stands in for a missing DTEND.
// Cancelled events are left out; to-dos, journal entries and alarms are not events.
//
// Whatever libical rejects, or an event that cannot be expanded, becomes a warning naming the
// event while the rest of the file is read. Expansion is bounded: a rule without end stops at
// the end of the stretch, and a file spends a limited number of repeat steps in all.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace orv {

// The largest .ics file read (holiday calendars are a few kilobytes, a calendar of many years
// a few megabytes).
constexpr qint64 kMaxEventsFileBytes = 32 * 1024 * 1024;

// One event on one day.
struct EventDay
{
    QDate date;
    QString summary; // one line
    // The local start time on the day the occurrence starts; none for all-day events and for
    // the later days of a timed event.
    std::optional<QTime> start;
    bool operator==(const EventDay&) const = default;
};

struct EventsRead
{
    bool ok = false;
    QString error; // when not ok: one line naming the file
    QList<EventDay> days;
    QStringList warnings; // each names the file and the event
};

// The days from `first` to `last` (inclusive) of the events in the bytes of an .ics file;
// `name` names the file in messages. The days come sorted (SortEventDays).
EventsRead ReadEventsBytes(const QByteArray& bytes, const QString& name, QDate first, QDate last);
// The same for a file on disk (at most kMaxEventsFileBytes).
EventsRead ReadEventsFile(const QString& path, QDate first, QDate last);
// The files' events of a month, merged and sorted; not ok at the first file that cannot be
// read, with no days.
EventsRead ReadEventsFiles(const QStringList& paths, int year, int month);

// By date, then days without a start time, then by start time, then by summary.
void SortEventDays(QList<EventDay>& days);

// The line an event puts into a day cell: "HH:MM Summary", or the summary alone.
QString EventCellText(const EventDay& day);

} // namespace orv

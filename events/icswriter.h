#pragma once
// Day notes written as an iCalendar file: each note an all-day event on its date, so notes
// made here reach any calendar program.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orv {

struct DayNoteEvent
{
    QDate date;
    QString summary;
    QString description; // empty: none
};

// A VCALENDAR (CRLF lines, folded and escaped by libical) with one all-day VEVENT a note:
// DTSTART and the exclusive DTEND as dates, a fresh UID and DTSTAMP `stamp`.
QByteArray EventsCalendarBytes(const QList<DayNoteEvent>& notes,
                               const QDateTime& stamp = QDateTime::currentDateTimeUtc());

// A note's event: its first non-blank line is the summary, the lines after it the
// description. None when the text is blank.
std::optional<DayNoteEvent> NoteEvent(QDate date, const QString& plainText);

} // namespace orv

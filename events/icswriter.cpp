/*
 * Turns day notes into iCalendar text. NoteEvent splits a note's plain text into a summary and a
 * description. EventsCalendarBytes wraps each note in an all-day VEVENT inside one VCALENDAR,
 * building and serializing the whole tree within one LibicalSession, so libical is set up and held
 * by one thread while it works.
 */
#include "events/icswriter.h"

#include "events/libical.h"

#include <QUuid>

namespace orv {

namespace {

icaltimetype icalDate(QDate d)
{
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = 1;
    return t;
}

} // namespace

QByteArray EventsCalendarBytes(const QList<DayNoteEvent>& notes, const QDateTime& stamp)
{
    LibicalSession session;
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar,
                               icalproperty_new_prodid("-//Orvanel//Orvanel Calendar//EN"));
    icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
    const QDateTime utc = stamp.toUTC();
    // One DTSTAMP for every event, taken from the stamp as UTC seconds, whatever zone the stamp
    // was given in.
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(time_t(utc.toSecsSinceEpoch()), 0,
                                                               icaltimezone_get_utc_timezone());
    for (const DayNoteEvent& note : notes) {
        icalcomponent* event = icalcomponent_new_vevent();
        const QByteArray uid =
            QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "@orvanel";
        icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(icalDate(note.date)));
        // DTEND is exclusive, so the next day limits the event to its own date; 31 Dec gives 1
        // Jan.
        icalcomponent_add_property(event, icalproperty_new_dtend(icalDate(note.date.addDays(1))));
        icalcomponent_add_property(event,
                                   icalproperty_new_summary(note.summary.toUtf8().constData()));
        if (!note.description.isEmpty())
            icalcomponent_add_property(
                event, icalproperty_new_description(note.description.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar, event);
    }
    // The _r form returns a buffer the caller frees; a null result gives empty bytes.
    char* text = icalcomponent_as_ical_string_r(calendar);
    QByteArray bytes(text ? text : "");
    icalmemory_free_buffer(text);
    icalcomponent_free(calendar);
    return bytes;
}

std::optional<DayNoteEvent> NoteEvent(QDate date, const QString& plainText)
{
    // Pictures in a note stand in its text as object replacement characters.
    QString text = plainText;
    text.remove(QChar::ObjectReplacementCharacter);
    // Qt's line and paragraph separators count as line breaks too.
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    // Blank lines are dropped only at the ends: lines "", " Trip ", "", "Bring maps" give summary
    // "Trip" and a description whose first line is empty and whose second is "Bring maps".
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;
    DayNoteEvent e;
    e.date = date;
    e.summary = lines.takeFirst();
    e.description = lines.join(u'\n');
    return e;
}

} // namespace orv

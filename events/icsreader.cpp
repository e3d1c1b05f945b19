#include "events/icsreader.h"

#include "core/safefile.h"
#include "events/libical.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <map>

namespace orv {

namespace {

// Repeat steps one rule may take from its start, and one file in all: a daily event of a
// century, or an hourly one of a dozen years, fits; a rule stepping by seconds from long ago
// ends with a warning instead of keeping the program busy.
constexpr qint64 kStepsPerRule = 500'000;
constexpr qint64 kStepsPerFile = 2'000'000;
// Occurrences of one event in the stretch asked for, and days of a file in all.
constexpr int kOccurrencesPerEvent = 5'000;
constexpr qint64 kDaysPerFile = 1'000'000;
constexpr int kWarningsPerFile = 100;
// A single step of libical may search a long time for a rule whose parts never match (a day
// 30 in February, every day): the steps of a file end after this time.
constexpr qint64 kStepTimePerFileMs = 5000;
// A day and more either side of the stretch: repeat steps are compared as if every time were
// UTC, which is off by the zone's offset (at most 26 hours).
constexpr qint64 kRoughMargin = 2 * 86400;

// libical walks a component's properties and children with one cursor per component, which
// its own getters (the summary, the UID) move too: the lists are taken before use.
QList<icalproperty*> propertiesOf(icalcomponent* c, icalproperty_kind kind)
{
    QList<icalproperty*> list;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind))
        list << p;
    return list;
}

QList<icalcomponent*> componentsOf(icalcomponent* c, icalcomponent_kind kind)
{
    QList<icalcomponent*> list;
    for (icalcomponent* child = icalcomponent_get_first_component(c, kind); child;
         child = icalcomponent_get_next_component(c, kind))
        list << child;
    return list;
}

QString eventName(icalcomponent* event)
{
    const char* summary = icalcomponent_get_summary(event);
    if (summary && *summary)
        return QStringLiteral("event \"%1\"").arg(QString::fromUtf8(summary).simplified());
    const char* uid = icalcomponent_get_uid(event);
    if (uid && *uid)
        return QStringLiteral("event with UID %1").arg(QString::fromUtf8(uid).simplified());
    return QStringLiteral("an event without a summary");
}

QString summaryOf(icalcomponent* event)
{
    const char* summary = icalcomponent_get_summary(event);
    const QString s = summary ? QString::fromUtf8(summary).simplified() : QString();
    return s.isEmpty() ? QStringLiteral("(No title)") : s;
}

bool hasParts(const short* parts)
{
    return parts[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// libical looks for the next match of a rule step by step; a rule stepping by hours, minutes
// or seconds whose day filters never match would keep it searching for years of steps. Such
// rules are read only with filters that match within a week.
bool expandable(const icalrecurrencetype& rule)
{
    if (rule.freq != ICAL_HOURLY_RECURRENCE && rule.freq != ICAL_MINUTELY_RECURRENCE &&
        rule.freq != ICAL_SECONDLY_RECURRENCE)
        return true;
    if (hasParts(rule.by_month_day) || hasParts(rule.by_year_day) || hasParts(rule.by_week_no) ||
        hasParts(rule.by_month) || hasParts(rule.by_set_pos))
        return false;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
            return false;
    return true;
}

QDate dateOf(const icaltimetype& t)
{
    return QDate(t.year, t.month, t.day);
}

// A date-time in the local time zone: floating times are local already.
QDateTime localOf(const icaltimetype& t)
{
    icaltimetype u = t;
    if (t.zone)
        u = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    const QDate date(u.year, u.month, u.day);
    const QTime time(std::clamp(u.hour, 0, 23), std::clamp(u.minute, 0, 59),
                     std::clamp(u.second, 0, 59));
    if (!date.isValid() || !time.isValid())
        return {};
    return t.zone ? QDateTime(date, time, Qt::UTC).toLocalTime()
                  : QDateTime(date, time, Qt::LocalTime);
}

// Seconds since 1970 as if the time were UTC: cheap, and within a day of the truth.
qint64 roughSeconds(const icaltimetype& t)
{
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return 0;
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 + t.hour * 3600 +
           t.minute * 60 + t.second;
}

// An occurrence is known by its start: the date of an all-day one, the instant of a timed one.
struct OccurrenceKey
{
    bool date = false;
    qint64 value = 0;
    auto operator<=>(const OccurrenceKey&) const = default;
};

struct Occurrence
{
    icaltimetype start{};
    std::optional<icaltimetype> end; // a period of its own (RDATE with a period)
};

// One file being read.
class FileReader
{
public:
    FileReader(const QString& name, QDate first, QDate last)
        : m_name(QFileInfo(name).fileName()), m_first(first), m_last(last),
          m_windowStart(first.startOfDay()), m_windowEnd(last.addDays(1).startOfDay())
    {
        m_roughStart =
            (first.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 - kRoughMargin;
        m_roughEnd = (last.addDays(1).toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 +
                     kRoughMargin;
        m_clock.start();
    }

    void read(icalcomponent* root, EventsRead& result);

private:
    void warn(const QString& text);
    void warnEvent(icalcomponent* event, const QString& text)
    {
        warn(eventName(event) + ": " + text);
    }
    void collectErrors(icalcomponent* component, icalcomponent* event);
    void checkTimeZones(icalcomponent* calendar);
    std::optional<icaltimetype> timeOf(icalcomponent* event, icalproperty* prop, icaltimetype t);
    OccurrenceKey keyOf(const icaltimetype& t) const;
    void readEvent(icalcomponent* event, const QList<icalcomponent*>& overrides);
    void addDays(icalcomponent* event, const Occurrence& o);

    QString m_name;
    QDate m_first;
    QDate m_last;
    QDateTime m_windowStart;
    QDateTime m_windowEnd;
    qint64 m_roughStart = 0;
    qint64 m_roughEnd = 0;
    qint64 m_stepsLeft = kStepsPerFile;
    qint64 m_daysLeft = kDaysPerFile;
    QElapsedTimer m_clock;
    int m_warnings = 0;
    bool m_daysCut = false;
    // The event being read: how its occurrences end.
    qint64 m_exactSeconds = 0;
    std::optional<icaldurationtype> m_nominal;
    qint64 m_allDayDays = 1;
    QList<EventDay> m_days;
    QStringList m_warningTexts;
    QSet<QString> m_warned;
    icalcomponent* m_calendar = nullptr;
};

void FileReader::warn(const QString& text)
{
    // An unknown zone named by every date of an event is said once.
    if (m_warned.contains(text))
        return;
    m_warned.insert(text);
    ++m_warnings;
    if (m_warnings <= kWarningsPerFile)
        m_warningTexts << m_name + ": " + text;
}

void FileReader::collectErrors(icalcomponent* component, icalcomponent* event)
{
    for (icalproperty* p : propertiesOf(component, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(p);
        // Calendar programs write empty descriptions and locations freely; nothing is lost.
        if (text && std::strncmp(text, "No value for ", 13) == 0)
            continue;
        const QString what = QStringLiteral("a line was not understood (%1)")
                                 .arg(text ? QString::fromUtf8(text).simplified() : QString());
        if (event)
            warnEvent(event, what);
        else
            warn(what);
    }
}

// libical works out a zone's changes from its rules when a time in it is converted; only
// yearly rules, which real zones have, are kept.
void FileReader::checkTimeZones(icalcomponent* calendar)
{
    for (icalcomponent* zone : componentsOf(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        collectErrors(zone, nullptr);
        for (icalcomponent* part : componentsOf(zone, ICAL_ANY_COMPONENT)) {
            QList<icalproperty*> dropped;
            for (icalproperty* p : propertiesOf(part, ICAL_RRULE_PROPERTY))
                if (icalproperty_get_rrule(p).freq != ICAL_YEARLY_RECURRENCE)
                    dropped << p;
            for (icalproperty* p : dropped) {
                icalcomponent_remove_property(part, p);
                icalproperty_free(p);
            }
            if (!dropped.isEmpty()) {
                icalproperty* id = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
                const char* tzid = id ? icalproperty_get_tzid(id) : nullptr;
                warn(QStringLiteral("time zone %1: a rule that does not repeat yearly is left out")
                         .arg(tzid ? QString::fromUtf8(tzid) : QString()));
            }
        }
    }
}

// The time of a property with its zone: a VTIMEZONE of the file, else an IANA zone of the
// system's zone data. An unknown zone is read as local time, with a warning.
std::optional<icaltimetype> FileReader::timeOf(icalcomponent* event, icalproperty* prop,
                                               icaltimetype t)
{
    if (icaltime_is_null_time(t) || !dateOf(t).isValid())
        return std::nullopt;
    if (t.is_date || icaltime_is_utc(t))
        return t;
    icalparameter* param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    const char* tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (!tzid || !*tzid) {
        t.zone = nullptr;
        return t;
    }
    icaltimezone* zone = m_calendar ? icalcomponent_get_timezone(m_calendar, tzid) : nullptr;
    if (!zone)
        zone = EventsTimeZone(tzid);
    if (!zone) {
        warnEvent(event, QStringLiteral("the time zone %1 is unknown; its times are read as "
                                        "local times")
                             .arg(QString::fromUtf8(tzid)));
        t.zone = nullptr;
        return t;
    }
    t.zone = zone;
    return t;
}

OccurrenceKey FileReader::keyOf(const icaltimetype& t) const
{
    if (t.is_date)
        return {true, dateOf(t).toJulianDay()};
    const QDateTime local = localOf(t);
    return {false, local.isValid() ? local.toSecsSinceEpoch() : 0};
}

void FileReader::addDays(icalcomponent* event, const Occurrence& o)
{
    const QString summary = summaryOf(event);
    auto put = [&](QDate date, std::optional<QTime> start) {
        if (date < m_first || date > m_last)
            return;
        if (m_daysLeft <= 0) {
            m_daysCut = true;
            return;
        }
        --m_daysLeft;
        m_days.append(EventDay{date, summary, start});
    };
    if (o.start.is_date) {
        const QDate start = dateOf(o.start);
        QDate end = start.addDays(m_allDayDays);
        if (o.end)
            end = dateOf(*o.end);
        if (!end.isValid() || end <= start)
            end = start.addDays(1);
        for (QDate d = std::max(start, m_first); d < end && d <= m_last; d = d.addDays(1))
            put(d, std::nullopt);
        return;
    }
    const QDateTime start = localOf(o.start);
    if (!start.isValid())
        return;
    QDateTime end;
    if (o.end)
        end = localOf(*o.end);
    else if (m_nominal)
        end = localOf(icaltime_add(o.start, *m_nominal));
    else
        end = start.addSecs(m_exactSeconds);
    if (!end.isValid() || end < start)
        end = start;
    if (end <= m_windowStart && !(end == start && start == m_windowStart))
        return;
    QDate lastDay = end.date();
    if (end > start && end.time() == QTime(0, 0))
        lastDay = lastDay.addDays(-1);
    for (QDate d = std::max(start.date(), m_first); d <= lastDay && d <= m_last; d = d.addDays(1))
        put(d, d == start.date()
                   ? std::optional<QTime>(QTime(start.time().hour(), start.time().minute()))
                   : std::nullopt);
}

void FileReader::readEvent(icalcomponent* event, const QList<icalcomponent*>& overrides)
{
    icalproperty* startProp = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    const std::optional<icaltimetype> dtstart =
        startProp ? timeOf(event, startProp, icalproperty_get_dtstart(startProp)) : std::nullopt;
    if (!dtstart) {
        warnEvent(event, QStringLiteral("it has no valid start (DTSTART) and is left out"));
        return;
    }

    // How each occurrence ends.
    m_exactSeconds = 0;
    m_nominal.reset();
    m_allDayDays = 1;
    icalproperty* endProp = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
    icalproperty* durationProp = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
    std::optional<icaltimetype> dtend =
        endProp ? timeOf(event, endProp, icalproperty_get_dtend(endProp)) : std::nullopt;
    if (dtstart->is_date) {
        if (dtend)
            m_allDayDays = std::max<qint64>(1, dateOf(*dtstart).daysTo(dateOf(*dtend)));
        else if (durationProp) {
            const icaldurationtype d = icalproperty_get_duration(durationProp);
            if (!d.is_neg)
                m_allDayDays = std::max<qint64>(1, qint64(d.days) + 7 * qint64(d.weeks));
        }
    } else if (dtend) {
        const QDateTime s = localOf(*dtstart);
        const QDateTime e = localOf(*dtend);
        if (s.isValid() && e.isValid())
            m_exactSeconds = std::max<qint64>(0, s.secsTo(e));
    } else if (durationProp) {
        const icaldurationtype d = icalproperty_get_duration(durationProp);
        if (!d.is_neg && !icaldurationtype_is_bad_duration(d))
            m_nominal = d;
    }
    const qint64 roughLength = dtstart->is_date ? m_allDayDays * 86400
                               : m_nominal      ? qint64(icaldurationtype_as_int(*m_nominal))
                                                : m_exactSeconds;

    std::map<OccurrenceKey, Occurrence> occurrences;
    bool tooMany = false;
    auto consider = [&](const icaltimetype& t, std::optional<icaltimetype> end = {}) {
        const qint64 rough = roughSeconds(t);
        const qint64 roughEnd = end ? roughSeconds(*end) : rough + roughLength;
        if (rough > m_roughEnd || roughEnd < m_roughStart)
            return;
        if (occurrences.size() >= size_t(kOccurrencesPerEvent)) {
            tooMany = true;
            return;
        }
        occurrences.try_emplace(keyOf(t), Occurrence{t, end});
    };
    consider(*dtstart);

    for (icalproperty* p : propertiesOf(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator* it = (rule.freq != ICAL_NO_RECURRENCE && expandable(rule))
                                     ? icalrecur_iterator_new(rule, *dtstart)
                                     : nullptr;
        if (!it) {
            warnEvent(event, QStringLiteral("its repeat rule cannot be expanded; only its "
                                            "first date is used"));
            continue;
        }
        qint64 steps = 0;
        while (true) {
            if (m_stepsLeft > 0 && m_clock.hasExpired(kStepTimePerFileMs))
                m_stepsLeft = 0;
            if (m_stepsLeft <= 0 || steps >= kStepsPerRule) {
                warnEvent(event, QStringLiteral("it repeats too often; later occurrences are "
                                                "left out"));
                break;
            }
            ++steps;
            --m_stepsLeft;
            icaltimetype t = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(t) || !dateOf(t).isValid())
                break;
            t.zone = dtstart->zone;
            t.is_date = dtstart->is_date;
            if (roughSeconds(t) > m_roughEnd)
                break;
            consider(t);
        }
        icalrecur_iterator_free(it);
    }

    for (icalproperty* p : propertiesOf(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(v.time)) {
            if (const auto t = timeOf(event, p, v.time))
                consider(*t);
        } else if (const auto t = timeOf(event, p, v.period.start)) {
            std::optional<icaltimetype> end;
            if (!icaltime_is_null_time(v.period.end))
                end = timeOf(event, p, v.period.end);
            else if (!icaldurationtype_is_null_duration(v.period.duration))
                end = icaltime_add(*t, v.period.duration);
            consider(*t, end);
        }
    }
    if (tooMany)
        warnEvent(event, QStringLiteral("it has more than %1 occurrences in this time; the "
                                        "rest are left out")
                             .arg(kOccurrencesPerEvent));

    // A floating series names its occurrences by their wall-clock times, whatever zone a
    // left-out date or a changed occurrence carries (files written that way are common).
    auto inSeries = [&](std::optional<icaltimetype> t) {
        if (t && !dtstart->zone && !dtstart->is_date && !t->is_date)
            t->zone = nullptr;
        return t;
    };
    for (icalproperty* p : propertiesOf(event, ICAL_EXDATE_PROPERTY)) {
        const auto t = inSeries(timeOf(event, p, icalproperty_get_exdate(p)));
        if (!t)
            continue;
        if (t->is_date && !dtstart->is_date) {
            // A date left out of a timed series: every occurrence starting on it.
            std::erase_if(occurrences, [&](const auto& entry) {
                const QDateTime local = localOf(entry.second.start);
                return local.isValid() && local.date() == dateOf(*t);
            });
        } else {
            occurrences.erase(keyOf(*t));
        }
    }

    // Occurrences changed or moved by events of their own.
    for (icalcomponent* change : overrides) {
        icalproperty* p = icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY);
        if (const auto t =
                p ? inSeries(timeOf(change, p, icalproperty_get_recurrenceid(p))) : std::nullopt)
            occurrences.erase(keyOf(*t));
    }

    for (const auto& entry : occurrences)
        addDays(event, entry.second);
}

void FileReader::read(icalcomponent* root, EventsRead& result)
{
    QList<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        calendars << root;
    else
        calendars = componentsOf(root, ICAL_VCALENDAR_COMPONENT);
    if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT)
        collectErrors(root, nullptr);

    for (icalcomponent* calendar : calendars) {
        m_calendar = calendar;
        collectErrors(calendar, nullptr);
        checkTimeZones(calendar);
        const QList<icalcomponent*> events = componentsOf(calendar, ICAL_VEVENT_COMPONENT);
        QHash<QString, QList<icalcomponent*>> overrides;
        for (icalcomponent* e : events) {
            collectErrors(e, e);
            const char* uid = icalcomponent_get_uid(e);
            if (uid && icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
                overrides[QString::fromUtf8(uid)] << e;
        }
        for (icalcomponent* e : events) {
            if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
                continue;
            const char* uid = icalcomponent_get_uid(e);
            const QString key = uid ? QString::fromUtf8(uid) : QString();
            const bool isOverride =
                icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) != nullptr;
            // A changed occurrence stands on its own; its series leaves out the one it replaces.
            readEvent(e, isOverride || !uid ? QList<icalcomponent*>() : overrides.value(key));
        }
        m_calendar = nullptr;
    }
    if (m_daysCut)
        warn(QStringLiteral("it has too many events in this time; the rest are left out"));
    if (m_warnings > kWarningsPerFile)
        m_warningTexts << QStringLiteral("%1: %2 more warnings")
                              .arg(m_name)
                              .arg(m_warnings - kWarningsPerFile);
    SortEventDays(m_days);
    result.days = std::move(m_days);
    result.warnings = std::move(m_warningTexts);
}

} // namespace

EventsRead ReadEventsBytes(const QByteArray& bytes, const QString& name, QDate first, QDate last)
{
    EventsRead result;
    if (!first.isValid() || !last.isValid() || last < first) {
        result.error = QStringLiteral("No dates to read the events of %1 for.").arg(name);
        return result;
    }
    LibicalSession session;
    // The parser reads a string up to its first NUL; the bytes keep theirs.
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    const bool calendar =
        root && (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT ||
                 (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT &&
                  icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT)));
    if (!calendar) {
        if (root)
            icalcomponent_free(root);
        result.error = QStringLiteral("%1 is not an iCalendar file: it holds no calendar "
                                      "(BEGIN:VCALENDAR).")
                           .arg(name);
        return result;
    }
    FileReader reader(name, first, last);
    reader.read(root, result);
    icalcomponent_free(root);
    result.ok = true;
    return result;
}

EventsRead ReadEventsFile(const QString& path, QDate first, QDate last)
{
    QByteArray bytes;
    QString error;
    if (!ReadFileBounded(path, kMaxEventsFileBytes, &bytes, &error)) {
        EventsRead result;
        result.error = error;
        return result;
    }
    return ReadEventsBytes(bytes, path, first, last);
}

EventsRead ReadEventsFiles(const QStringList& paths, int year, int month)
{
    const QDate first(year, month, 1);
    const QDate last = first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    EventsRead all;
    all.ok = true;
    for (const QString& path : paths) {
        EventsRead one = ReadEventsFile(path, first, last);
        if (!one.ok)
            return one;
        all.days += one.days;
        all.warnings += one.warnings;
    }
    SortEventDays(all.days);
    return all;
}

void SortEventDays(QList<EventDay>& days)
{
    std::stable_sort(days.begin(), days.end(), [](const EventDay& a, const EventDay& b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.start.has_value() != b.start.has_value())
            return !a.start.has_value();
        if (a.start != b.start)
            return *a.start < *b.start;
        return a.summary < b.summary;
    });
}

QString EventCellText(const EventDay& day)
{
    return day.start ? day.start->toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + day.summary
                     : day.summary;
}

} // namespace orv

/*
 * Parses holiday files into a HolidaySet and expands a region's rules into the dated holidays of
 * one year. read checks the size and the UTF-8 encoding, then takes the lines in order. "region"
 * and "holiday" lines need an earlier "country" line, which also creates the nation as
 * regions()[0]. Each "holiday" line joins the region named last. holidaysIn calls
 * HolidayRule::daysIn for the neighbouring years too, which places substitute days and days
 * between holidays. BuiltInHolidaySets reads every .txt resource once into a catalogue sorted by
 * code and collects each file's error instead of stopping.
 */
#include "holidays/holidayset.h"

#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

// Q_INIT_RESOURCE is called from a function outside namespace orv, as the macro has to be.
static void initHolidayResources()
{
    Q_INIT_RESOURCE(holidays);
}

namespace orv {

namespace {

// Limits that bound the memory and work a single file can demand.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kMaxLineChars = 2000;
constexpr int kMaxHolidays = 20000;
constexpr int kMaxRegions = 1000;

// "KEY | english | local" after the keyword: the parts, trimmed; empty when the count differs.
QStringList parts(const QString& rest, int count)
{
    QStringList p = rest.split(QLatin1Char('|'));
    if (p.size() != count)
        return {};
    for (QString& s : p)
        s = s.trimmed();
    return p;
}

} // namespace

std::optional<HolidaySet> HolidaySet::read(const QByteArray& bytes, const QString& fileName,
                                           QString* error)
{
    int lineNo = 0;
    // The lambda reads lineNo when it is called, so a message names the line being read, or no
    // line once lineNo is 0.
    auto fail = [&](const QString& what) -> std::optional<HolidaySet> {
        if (error)
            *error = lineNo ? QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(what)
                            : QStringLiteral("%1: %2").arg(fileName, what);
        return std::nullopt;
    };
    if (bytes.size() > kMaxFileBytes)
        return fail(QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileBytes));
    // A strict decoder: a single malformed byte sequence rejects the whole file rather than being
    // replaced.
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return fail(QStringLiteral("the file is not UTF-8 text"));

    HolidaySet set;
    int holidays = 0;
    static const QRegularExpression codeRe(QStringLiteral("^[A-Z0-9]{1,8}$"));
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        QString line = raw;
        // Strips the CR of CRLF line ends before the length check.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() > kMaxLineChars)
            return fail(QStringLiteral("the line is longer than %1 characters").arg(kMaxLineChars));
        if (line.contains(QChar(0)))
            return fail(QStringLiteral("the line holds a NUL character"));
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The keyword ends at the first space and the rest holds the "|" fields; "holiday easter 1
        // | A | B" gives keyword "holiday" and rest "easter 1 | A | B".
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString keyword = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        if (keyword == QLatin1String("country") || keyword == QLatin1String("region")) {
            const QStringList p = parts(rest, 3);
            if (p.isEmpty() || !codeRe.match(p[0]).hasMatch() || p[1].isEmpty() || p[2].isEmpty())
                return fail(QStringLiteral("expected \"%1 CODE | English name | local name\"")
                                .arg(keyword));
            if (keyword == QLatin1String("country")) {
                if (!set.m_code.isEmpty())
                    return fail(QStringLiteral("a second \"country\" line"));
                set.m_code = p[0];
                set.m_name = {p[1], p[2]};
                // The nation is the region with an empty code. Holidays listed before any "region"
                // line land here, and region("") finds it.
                set.m_regions.append(Region{QString(), set.m_name, {}});
            } else {
                if (set.m_code.isEmpty())
                    return fail(QStringLiteral("\"region\" before \"country\""));
                if (set.m_regions.size() > kMaxRegions)
                    return fail(QStringLiteral("more than %1 regions").arg(kMaxRegions));
                // The code pattern needs at least one character, so this check can never match the
                // nation.
                if (set.region(p[0]))
                    return fail(QStringLiteral("region %1 appears twice").arg(p[0]));
                set.m_regions.append(Region{p[0], {p[1], p[2]}, {}});
            }
        } else if (keyword == QLatin1String("language")) {
            static const QRegularExpression langRe(QStringLiteral("^[a-z]{2,3}$"));
            if (!langRe.match(rest).hasMatch())
                return fail(QStringLiteral("expected \"language xx\""));
            set.m_language = rest;
        } else if (keyword == QLatin1String("substitute")) {
            const QStringList p = parts(rest, 3);
            // "substitute | substitute day | Ersatztag" leaves rest starting with "|", so the
            // split gives an empty first field, which this check requires.
            if (p.isEmpty() || !p[0].isEmpty() || p[1].isEmpty() || p[2].isEmpty())
                return fail(QStringLiteral("expected \"substitute | English word | local word\""));
            set.m_substitute = {p[1], p[2]};
        } else if (keyword == QLatin1String("holiday")) {
            if (set.m_code.isEmpty())
                return fail(QStringLiteral("\"holiday\" before \"country\""));
            const QStringList p = parts(rest, 3);
            if (p.isEmpty() || p[1].isEmpty() || p[2].isEmpty())
                return fail(
                    QStringLiteral("expected \"holiday RULE | English name | local name\""));
            QString why;
            const std::optional<HolidayRule> rule = HolidayRule::parse(p[0], &why);
            if (!rule)
                return fail(QStringLiteral("the rule \"%1\": %2").arg(p[0], why));
            // Counts across all regions of the file, not per region.
            if (++holidays > kMaxHolidays)
                return fail(QStringLiteral("more than %1 holidays").arg(kMaxHolidays));
            // last() is the nation or the latest "region", and it always exists here because a
            // country was required above.
            set.m_regions.last().holidays.append({*rule, HolidayName{p[1], p[2]}});
        } else {
            return fail(QStringLiteral("unknown keyword \"%1\"").arg(keyword.left(40)));
        }
    }
    // Errors found after the loop concern the whole file and carry no line number.
    lineNo = 0;
    if (set.m_code.isEmpty())
        return fail(QStringLiteral("the \"country\" line is missing"));
    // The default used when the file has no "substitute" line.
    if (set.m_substitute.english.isEmpty())
        set.m_substitute = {QStringLiteral("substitute day"), QStringLiteral("substitute day")};
    return set;
}

std::optional<HolidaySet> HolidaySet::readFile(const QString& path, QString* error)
{
    QByteArray bytes;
    // The same byte limit as read, so a file too large on disk fails before it is loaded.
    if (!ReadFileBounded(path, kMaxFileBytes, &bytes, error))
        return std::nullopt;
    return read(bytes, path, error);
}

// Linear search that returns the first match; the codes are unique because read rejects
// duplicates.
const HolidaySet::Region* HolidaySet::region(const QString& code) const
{
    for (const Region& r : m_regions)
        if (r.code == code)
            return &r;
    return nullptr;
}

QList<DatedHoliday> HolidaySet::holidaysIn(int year, const Region& region, bool localLanguage) const
{
    QList<DatedHoliday> out;
    QSet<std::pair<qint64, QString>> seen; // a day given twice under one name is listed once
    // A holiday of the next year can give a substitute day in this one (1 January on a
    // Saturday: Friday 31 December), and one of the year before a day of this one.
    auto daysNear = [year](const HolidayRule& rule) {
        QList<HolidayDay> days;
        for (int y : {year - 1, year, year + 1})
            days += rule.daysIn(y);
        return days;
    };
    // The holidays themselves (no substitute days), for the days between two of them.
    QSet<qint64> holidays;
    // First pass: the real dates of every ordinary rule over three years. Substitute days and
    // between-holiday rules are left out, so neither can make another day count as between
    // holidays.
    for (const auto& [rule, name] : region.holidays)
        if (!rule.betweenHolidays())
            for (const HolidayDay& day : daysNear(rule))
                if (!day.substitute)
                    holidays.insert(day.date.toJulianDay());
    for (const auto& [rule, name] : region.holidays) {
        for (const HolidayDay& day : daysNear(rule)) {
            if (day.date.year() != year)
                continue;
            const qint64 jd = day.date.toJulianDay();
            // A between-holiday day must not be a holiday itself while both its neighbours are.
            // With holidays on Thursday and Saturday, the Friday qualifies.
            if (rule.betweenHolidays() &&
                (holidays.contains(jd) || !holidays.contains(jd - 1) || !holidays.contains(jd + 1)))
                continue;
            DatedHoliday h{day.date, name.in(localLanguage)};
            // The substitute word is appended in the same language, e.g. "New Year (substitute
            // day)".
            if (day.substitute)
                h.name += QStringLiteral(" (%1)").arg(m_substitute.in(localLanguage));
            // Two rules giving one date under different names both stay; the same name on the same
            // date is listed once.
            if (!seen.contains({jd, h.name})) {
                seen.insert({jd, h.name});
                out.append(h);
            }
        }
    }
    // Stable, so holidays sharing a date keep the order of the file's lines.
    std::stable_sort(out.begin(), out.end(),
                     [](const DatedHoliday& a, const DatedHoliday& b) { return a.date < b.date; });
    return out;
}

const HolidaySet* HolidayCatalogue::find(const QString& code) const
{
    for (const HolidaySet& s : sets)
        if (s.code() == code)
            return &s;
    return nullptr;
}

const HolidayCatalogue& BuiltInHolidaySets()
{
    // The lambda runs once, on the first call; later calls return the same catalogue.
    static const HolidayCatalogue catalogue = [] {
        initHolidayResources();
        HolidayCatalogue c;
        const QDir dir(QStringLiteral(":/orvanel/holidays"));
        for (const QString& name :
             dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            // The resources are compiled into the program: no device, no outside size.
            QFile file(dir.filePath(name));
            QString error;
            if (!file.open(QIODevice::ReadOnly)) {
                c.errors << QStringLiteral("%1: cannot open the built-in file").arg(name);
                continue;
            }
            // Reading one byte past the limit lets read see an oversized resource as too large
            // instead of silently cutting it.
            if (auto set = HolidaySet::read(file.read(kMaxFileBytes + 1), name, &error))
                c.sets.append(std::move(*set));
            else
                c.errors << error;
        }
        // Sorted by code so that lists of known countries come out in order.
        std::sort(c.sets.begin(), c.sets.end(),
                  [](const HolidaySet& a, const HolidaySet& b) { return a.code() < b.code(); });
        return c;
    }();
    return catalogue;
}

} // namespace orv

/*
 * Turns the country and region codes a user types into a holiday set and region of a catalogue.
 * ChooseHolidays splits "CC-RR" at its first dash and hands each half to FindHolidayCountry and
 * FindHolidayRegion. Both upper-case their input and, on a miss, list the known codes in *error.
 */
#include "holidays/choice.h"

#include <QStringList>

namespace orv {

const HolidaySet* FindHolidayCountry(const HolidayCatalogue& catalogue, const QString& country,
                                     QString* error)
{
    // Set codes are upper case, as the reader's code pattern requires, so "de" finds "DE".
    if (const HolidaySet* set = catalogue.find(country.toUpper()))
        return set;
    QStringList known;
    for (const HolidaySet& s : catalogue.sets)
        known << s.code();
    if (error)
        *error = QStringLiteral("Unknown country %1; known countries: %2")
                     .arg(country, known.join(u' '));
    return nullptr;
}

const HolidaySet::Region* FindHolidayRegion(const HolidaySet& set, const QString& region,
                                            QString* error)
{
    if (const HolidaySet::Region* r = set.region(region.toUpper()))
        return r;
    QStringList known;
    // The nation's empty code is left out, so a set with no regions reports "none".
    for (const HolidaySet::Region& r : set.regions())
        if (!r.code.isEmpty())
            known << r.code;
    if (error)
        *error = QStringLiteral("Unknown region %1 of %2; known regions: %3")
                     .arg(region, set.code(),
                          known.isEmpty() ? QStringLiteral("none") : known.join(u' '));
    return nullptr;
}

std::optional<HolidayChoice> ChooseHolidays(const HolidayCatalogue& catalogue, const QString& code,
                                            QString* error)
{
    // "de-by" gives "de" and "by", which the finders upper-case; "DE" gives an empty region, which
    // selects the nation.
    const qsizetype dash = code.indexOf(u'-');
    const QString country = dash < 0 ? code : code.left(dash);
    const QString region = dash < 0 ? QString() : code.mid(dash + 1);
    HolidayChoice choice;
    choice.set = FindHolidayCountry(catalogue, country, error);
    if (!choice.set)
        return std::nullopt;
    // "DE-" names no region, and an empty region code is the nation's own.
    if (dash >= 0 && region.isEmpty()) {
        if (error)
            *error = QStringLiteral("No region after \"%1\"").arg(code);
        return std::nullopt;
    }
    // *error is already filled by a failing finder, so each early return passes its message on
    // unchanged.
    choice.region = FindHolidayRegion(*choice.set, region, error);
    if (!choice.region)
        return std::nullopt;
    return choice;
}

} // namespace orv

#pragma once
// A holiday set chosen by its codes, as a user or a command line names it: a country ("DE") and
// perhaps one of its regions ("BY"), or both in one code ("DE-BY").
#include "holidays/holidayset.h"

namespace orv {

struct HolidayChoice
{
    const HolidaySet* set = nullptr;
    const HolidaySet::Region* region = nullptr;
};

// The country of a catalogue; null and *error naming the known countries when there is none.
const HolidaySet* FindHolidayCountry(const HolidayCatalogue& catalogue, const QString& country,
                                     QString* error);
// The region of a set ("": the nation); null and *error naming its known regions when there is
// none.
const HolidaySet::Region* FindHolidayRegion(const HolidaySet& set, const QString& region,
                                            QString* error);
// "CC" or "CC-RR" (either case); nullopt and *error when either is unknown.
std::optional<HolidayChoice> ChooseHolidays(const HolidayCatalogue& catalogue, const QString& code,
                                            QString* error);

} // namespace orv

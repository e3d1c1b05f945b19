#pragma once
// The principal phases of the moon (new, first quarter, full, last quarter) from the mean
// lunation and its main periodic terms (J. Meeus, Astronomical Algorithms, 2nd ed., chapter 49),
// good to a minute or two over the years 1900..2100.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <vector>

namespace orv {

enum class MoonPhase { New, FirstQuarter, Full, LastQuarter };

// "new", "first quarter", "full", "last quarter".
QString MoonPhaseName(MoonPhase phase);

// Julian Ephemeris Day (dynamical time) of the phase of lunation k, where k = 0 is the new
// moon of 6 January 2000 and counts lunations from it (negative before).
double MoonPhaseJde(int lunation, MoonPhase phase);

// Difference between dynamical time and universal time (seconds) in the middle of a year
// given with its fraction (2024.5); polynomial fits to the observed values, extrapolated
// outside them.
double DeltaTSeconds(double decimalYear);

// The instant (UTC) of the phase of lunation k.
QDateTime MoonPhaseInstant(int lunation, MoonPhase phase);

struct MoonEvent
{
    MoonPhase phase;
    QDateTime instant; // UTC
};

// The phases whose instant lies in [from, to), in time order.
std::vector<MoonEvent> MoonPhasesBetween(const QDateTime& from, const QDateTime& to);

struct MoonDay
{
    QDate date; // the local date of the phase
    MoonPhase phase;
};

// The phases that fall on the days of a month in the time zone `zone`, in date order.
std::vector<MoonDay> MoonPhasesInMonth(int year, int month,
                                       const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace orv

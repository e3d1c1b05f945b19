/*
 * Computes the instants of the four principal moon phases and lists them over a span of time or
 * over a calendar month. MoonPhaseJde starts from the mean phase as a polynomial in the lunation
 * number k. It then adds the periodic sums from the term tables and the planetary corrections.
 * MoonPhaseInstant subtracts DeltaTSeconds to get universal time and makes a UTC QDateTime.
 * MoonPhasesBetween walks lunations forward from just before its start, and MoonPhasesInMonth
 * feeds it a month's local midnights and turns each instant back into a local date.
 */
#include "almanac/moon.h"

#include <array>
#include <cmath>
#include <span>

namespace orv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kJdUnixEpoch = 2440587.5; // 1970-01-01 00:00 UTC
constexpr double kMeanLunation = 29.530588861;

double rad(double degrees)
{
    // Reduces modulo 360 before converting, because the angles grow by hundreds of degrees per
    // lunation and would lose precision otherwise (385.8 becomes 25.8). fmod keeps the sign, so
    // negative degrees give negative radians, which sin and cos accept.
    return std::fmod(degrees, 360.0) * kPi / 180.0;
}

// One periodic term: coefficient × E^eccentricityPower × sin(m·M + mp·M' + f·F + omega·Ω), in
// days.
struct Term
{
    double coefficient;
    int eccentricityPower; // how many times the term is multiplied by E
    int m, mp, f, omega;   // multiples of M, M', F and the node
};

// A power of 0 makes pow return 1, so such terms ignore E. Example: {0.17241, 1, 1, 0, 0, 0} adds
// 0.17241·E·sin M.
double sumTerms(std::span<const Term> terms, double e, double m, double mp, double f, double omega)
{
    double sum = 0;
    for (const Term& t : terms) {
        const double angle = t.m * m + t.mp * mp + t.f * f + t.omega * omega;
        sum += t.coefficient * std::pow(e, t.eccentricityPower) * std::sin(angle);
    }
    return sum;
}

// Periodic terms of the new and the full moon: the first seven differ, the rest are shared.
constexpr Term kNewMoon[] = {
    {-0.40720, 0, 0, 1, 0, 0}, {0.17241, 1, 1, 0, 0, 0},  {0.01608, 0, 0, 2, 0, 0},
    {0.01039, 0, 0, 0, 2, 0},  {0.00739, 1, -1, 1, 0, 0}, {-0.00514, 1, 1, 1, 0, 0},
    {0.00208, 2, 2, 0, 0, 0},
};

constexpr Term kFullMoon[] = {
    {-0.40614, 0, 0, 1, 0, 0}, {0.17302, 1, 1, 0, 0, 0},  {0.01614, 0, 0, 2, 0, 0},
    {0.01043, 0, 0, 0, 2, 0},  {0.00734, 1, -1, 1, 0, 0}, {-0.00515, 1, 1, 1, 0, 0},
    {0.00209, 2, 2, 0, 0, 0},
};

// Added after kNewMoon or kFullMoon, never alone.
constexpr Term kNewAndFullMoon[] = {
    {-0.00111, 0, 0, 1, -2, 0},  {-0.00057, 0, 0, 1, 2, 0}, {0.00056, 1, 1, 2, 0, 0},
    {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},  {0.00038, 1, 1, 0, -2, 0},
    {-0.00024, 1, -1, 2, 0, 0},  {-0.00017, 0, 0, 0, 0, 1}, {-0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0, 0, 2, -2, 0},   {0.00004, 0, 3, 0, 0, 0},  {0.00003, 0, 1, 1, -2, 0},
    {0.00003, 0, 0, 2, 2, 0},    {-0.00003, 0, 1, 1, 2, 0}, {0.00003, 0, -1, 1, 2, 0},
    {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0}, {0.00002, 0, 0, 4, 0, 0},
};

// Used for both quarters; only the sign of the w correction tells them apart.
constexpr Term kQuarter[] = {
    {-0.62801, 0, 0, 1, 0, 0}, {0.17172, 1, 1, 0, 0, 0},    {-0.01183, 1, 1, 1, 0, 0},
    {0.00862, 0, 0, 2, 0, 0},  {0.00804, 0, 0, 0, 2, 0},    {0.00454, 1, -1, 1, 0, 0},
    {0.00204, 2, 2, 0, 0, 0},  {-0.00180, 0, 0, 1, -2, 0},  {-0.00070, 0, 0, 1, 2, 0},
    {-0.00040, 0, 0, 3, 0, 0}, {-0.00034, 1, -1, 2, 0, 0},  {0.00032, 1, 1, 0, 2, 0},
    {0.00032, 1, 1, 0, -2, 0}, {-0.00028, 2, 2, 1, 0, 0},   {0.00027, 1, 1, 2, 0, 0},
    {-0.00017, 0, 0, 0, 0, 1}, {-0.00005, 0, -1, 1, -2, 0}, {0.00004, 0, 0, 2, 2, 0},
    {-0.00004, 0, 1, 1, 2, 0}, {0.00004, 0, -2, 1, 0, 0},   {0.00003, 0, 1, 1, -2, 0},
    {0.00003, 0, 3, 0, 0, 0},  {0.00002, 0, 0, 2, -2, 0},   {0.00002, 0, -1, 1, 2, 0},
    {-0.00002, 0, 1, 3, 0, 0},
};

// The planetary arguments A1..A14 (degrees: constant, per lunation, per century squared) and
// their coefficients in days.
struct Planetary
{
    // The argument in degrees is base + rate·k + quadratic·t², and its sine is scaled by
    // coefficient.
    double base, rate, quadratic, coefficient;
};
constexpr Planetary kPlanetary[] = {
    {299.77, 0.107408, -0.009173, 0.000325}, {251.88, 0.016321, 0, 0.000165},
    {251.83, 26.651886, 0, 0.000164},        {349.42, 36.412478, 0, 0.000126},
    {84.66, 18.206239, 0, 0.000110},         {141.74, 53.303771, 0, 0.000062},
    {207.14, 2.453732, 0, 0.000060},         {154.84, 7.306860, 0, 0.000056},
    {34.52, 27.261239, 0, 0.000047},         {207.19, 0.121824, 0, 0.000042},
    {291.34, 1.844379, 0, 0.000040},         {161.72, 24.198154, 0, 0.000037},
    {239.56, 25.513099, 0, 0.000035},        {331.55, 3.592518, 0, 0.000023},
};

// Relies on the enum order New, FirstQuarter, Full, LastQuarter for 0, 0.25, 0.5 and 0.75;
// reordering the enum would shift every phase. Example: Full of lunation 10 gives k = 10.5.
double quarterOf(MoonPhase phase)
{
    return 0.25 * int(phase);
}

} // namespace

QString MoonPhaseName(MoonPhase phase)
{
    switch (phase) {
    case MoonPhase::New:
        return QStringLiteral("new");
    case MoonPhase::FirstQuarter:
        return QStringLiteral("first quarter");
    case MoonPhase::Full:
        return QStringLiteral("full");
    case MoonPhase::LastQuarter:
        return QStringLiteral("last quarter");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

double MoonPhaseJde(int lunation, MoonPhase phase)
{
    const double k = lunation + quarterOf(phase);
    const double t = k / 1236.85; // Julian centuries from J2000.0
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;

    // The mean phase: the base value at k = 0, plus kMeanLunation days per lunation, plus small
    // secular terms in t. Example: the New phase of k = 1 gives about 2451550.09766 + 29.5306 =
    // 2451579.628.
    double jde =
        2451550.09766 + kMeanLunation * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;

    // E scales the terms that hold M. The four angles below are in radians once rad has reduced
    // them.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = rad(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
    const double mp =
        rad(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
    const double f =
        rad(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    const double omega = rad(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);

    switch (phase) {
    case MoonPhase::New:
        jde +=
            sumTerms(kNewMoon, e, m, mp, f, omega) + sumTerms(kNewAndFullMoon, e, m, mp, f, omega);
        break;
    case MoonPhase::Full:
        jde +=
            sumTerms(kFullMoon, e, m, mp, f, omega) + sumTerms(kNewAndFullMoon, e, m, mp, f, omega);
        break;
    case MoonPhase::FirstQuarter:
    case MoonPhase::LastQuarter: {
        jde += sumTerms(kQuarter, e, m, mp, f, omega);
        // The extra correction of the quarters, added for the first and subtracted for the last.
        const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) -
                         0.00002 * std::cos(mp - m) + 0.00002 * std::cos(mp + m) +
                         0.00002 * std::cos(2 * f);
        jde += phase == MoonPhase::FirstQuarter ? w : -w;
        break;
    }
    }

    // The planetary corrections apply to all four phases alike.
    for (const Planetary& a : kPlanetary)
        jde += a.coefficient * std::sin(rad(a.base + a.rate * k + a.quadratic * t2));
    return jde;
}

// Picks a polynomial by the year. Outside [1860, 2150) a single parabola in centuries from 1820
// applies. The last branch subtracts 0.5628·(2150 − y), so it meets that parabola at 2150.
// Example: y = 2024.5 gives t = 24.5 and 62.92 + 7.893 + 3.355 ≈ 74.17 s.
double DeltaTSeconds(double y)
{
    // Polynomial expressions of Espenak and Meeus (fits to the observed values to 2005,
    // extrapolation after).
    if (y < 1860 || y >= 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

QDateTime MoonPhaseInstant(int lunation, MoonPhase phase)
{
    const double jde = MoonPhaseJde(lunation, phase);
    // Years of 365.25 days from the base epoch; this is close enough to choose ΔT, which changes
    // slowly.
    const double year = 2000 + (jde - 2451545.0) / 365.25;
    // Dynamical time minus ΔT (seconds turned into days) gives universal time.
    const double jd = jde - DeltaTSeconds(year) / 86400.0;
    // Rounded to the nearest millisecond after the Julian day is shifted to the Unix epoch.
    const auto ms = static_cast<qint64>(std::llround((jd - kJdUnixEpoch) * 86400000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

std::vector<MoonEvent> MoonPhasesBetween(const QDateTime& from, const QDateTime& to)
{
    std::vector<MoonEvent> events;
    // An invalid or empty range gives no events.
    if (!from.isValid() || !to.isValid() || from >= to)
        return events;
    // The lunation whose new moon is nearest before `from`, less one for the periodic terms
    // (up to about 15 hours either way).
    const double jdFrom = from.toMSecsSinceEpoch() / 86400000.0 + kJdUnixEpoch;
    int k = int(std::floor((jdFrom - 2451550.09766) / kMeanLunation)) - 1;
    // The loop has no bound of its own; it ends through the return once an instant reaches `to`.
    // Events are appended in the order of k and phase.
    for (;; ++k) {
        for (MoonPhase phase :
             {MoonPhase::New, MoonPhase::FirstQuarter, MoonPhase::Full, MoonPhase::LastQuarter}) {
            const QDateTime instant = MoonPhaseInstant(k, phase);
            if (instant >= to)
                return events;
            // Instants of the early lunation that fall before `from` are skipped.
            if (instant >= from)
                events.push_back({phase, instant});
        }
    }
}

std::vector<MoonDay> MoonPhasesInMonth(int year, int month, const QTimeZone& zone)
{
    std::vector<MoonDay> days;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return days;
    // An invalid zone falls back to UTC.
    const QTimeZone tz = zone.isValid() ? zone : QTimeZone::utc();
    const QDateTime from = first.startOfDay(tz);
    // The end is exclusive: the start of the next month (December's runs to January 1 of the next
    // year). Both ends are local midnights, so every phase found has a local date inside the
    // month.
    const QDateTime to = first.addMonths(1).startOfDay(tz);
    for (const MoonEvent& e : MoonPhasesBetween(from, to))
        days.push_back({e.instant.toTimeZone(tz).date(), e.phase});
    return days;
}

} // namespace orv

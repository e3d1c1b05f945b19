/*
 * Sets libical up once and holds a process-wide mutex for each LibicalSession's lifetime.
 * EventsTimeZone maps the usual UTC names to libical's UTC zone and IANA names to zones from the
 * system's data.
 */
#include "events/libical.h"

#include <cstring>

namespace orv {

namespace {

std::mutex& libicalMutex()
{
    static std::mutex mutex;
    return mutex;
}

void setUp()
{
    icalerror_set_errors_are_fatal(0);
    for (int e = ICAL_BADARG_ERROR; e <= ICAL_UNKNOWN_ERROR; ++e)
        icalerror_set_error_state(icalerrorenum(e), ICAL_ERROR_NONFATAL);
    // Zones come from the system's zone data rather than libical's built-in copy.
    icaltimezone_set_builtin_tzdata(0);
}

} // namespace

LibicalSession::LibicalSession() : m_lock(libicalMutex())
{
    static std::once_flag once;
    std::call_once(once, setUp);
    icalerror_clear_errno();
}

icaltimezone* EventsTimeZone(const char* tzid)
{
    for (const char* utc : {"UTC", "GMT", "Etc/UTC", "Etc/GMT", "Z", "Universal", "Zulu"})
        if (std::strcmp(tzid, utc) == 0)
            return icaltimezone_get_utc_timezone();
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid))
        return zone;
    return icaltimezone_get_builtin_timezone(tzid);
}

} // namespace orv

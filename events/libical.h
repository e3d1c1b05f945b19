#pragma once
// libical as this program uses it: errors are never fatal (libical's default aborts on some),
// time zones named by IANA names come from the system's zone data, and one thread at a time
// works with libical's shared zone tables.
#include <libical/ical.h>

#include <mutex>

namespace orv {

// Held while working with libical: sets it up once, and keeps other threads out.
class LibicalSession
{
public:
    LibicalSession();
    LibicalSession(const LibicalSession&) = delete;
    LibicalSession& operator=(const LibicalSession&) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
};

// The system's zone of an IANA name ("Europe/Berlin"), UTC for its usual names; null when
// unknown.
icaltimezone* EventsTimeZone(const char* tzid);

} // namespace orv

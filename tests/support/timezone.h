#pragma once
// The local time zone (TZ) of the test process and of the programs it starts, for one scope.
#include <QByteArray>
#include <QtGlobal>
#include <time.h>

namespace orv::test {

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* tz)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace orv::test

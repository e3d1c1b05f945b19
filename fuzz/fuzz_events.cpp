// Reads arbitrary bytes as an iCalendar file for two stretches of time: a file is either no
// calendar (with a message) or gives days inside the stretch, sorted, each with a summary.
#include "events/icsreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto& [first, last] : {std::pair{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                      std::pair{QDate(1999, 12, 1), QDate(2000, 1, 31)}}) {
        const orv::EventsRead r =
            orv::ReadEventsBytes(bytes, QStringLiteral("fuzz.ics"), first, last);
        if (!r.ok) {
            if (r.error.isEmpty() || !r.days.isEmpty())
                std::abort();
            continue;
        }
        QList<orv::EventDay> sorted = r.days;
        orv::SortEventDays(sorted);
        if (sorted != r.days)
            std::abort();
        for (const orv::EventDay& d : r.days)
            if (d.date < first || d.date > last || d.summary.isEmpty() ||
                d.summary.contains(u'\n') || (d.start && !d.start->isValid()))
                std::abort();
    }
    return 0;
}

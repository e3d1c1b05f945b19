// Reads arbitrary bytes as a holiday file and, when they read, evaluates every region for a
// few years: a file that does not read must say why, and every day given must be a real date
// of the year asked, in order.
#include "holidays/holidayset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto set = orv::HolidaySet::read(bytes, QStringLiteral("fuzz.txt"), &error);
    if (!set) {
        if (!error.startsWith(QLatin1String("fuzz.txt")))
            std::abort();
        return 0;
    }
    for (const orv::HolidaySet::Region& region : set->regions())
        for (int year : {1, 1583, 1999, 2000, 2024, 2100, 9999})
            for (bool local : {false, true}) {
                const QList<orv::DatedHoliday> days = set->holidaysIn(year, region, local);
                for (qsizetype i = 0; i < days.size(); ++i) {
                    if (!days[i].date.isValid() || days[i].date.year() != year)
                        std::abort();
                    if (i && days[i].date < days[i - 1].date)
                        std::abort();
                }
            }
    return 0;
}

// Reads arbitrary bytes as a recurring date store, evaluates every entry for a few months and
// writes the store back: what was read must read back as the same lines.
#include "recurring/evaluate.h"
#include "recurring/formula.h"
#include "recurring/store.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const orv::StoreReadResult store = orv::ReadStore(buffer);
    if (!store.ok) {
        if (store.error.isEmpty())
            std::abort();
        return 0;
    }
    for (const QString& line : store.lines) {
        (void)orv::EntryDisplayText(line);
        for (const auto& [year, month] : {std::pair{2018, 3}, {2000, 2}, {1997, 11}}) {
            const QList<int> days = orv::EntryDaysInMonth(line, year, month);
            for (int day : days)
                if (day < 1 || day > 31)
                    std::abort();
            // Only entries the fill command offers place text.
            if (!days.isEmpty() && !orv::EntryBelongsToMonth(line, year, month))
                std::abort();
        }
    }
    const orv::StoreReadResult again = orv::ParseStoreBytes(orv::StoreBytes(store.lines));
    if (!again.ok || again.lines != store.lines)
        std::abort();
    return 0;
}

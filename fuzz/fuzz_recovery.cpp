// The side file of a recovery copy, as the start-up offer reads it from the recovery folder.
#include "recovery/recovery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orv::RecoveryInfo info;
    QString error;
    if (!orv::DecodeRecoveryInfo(bytes, &info, &error)) {
        if (error.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    // What was accepted is written back and read again unchanged.
    orv::RecoveryInfo again;
    if (!orv::DecodeRecoveryInfo(orv::EncodeRecoveryInfo(info), &again, &error) || !(again == info))
        std::abort();
    return 0;
}

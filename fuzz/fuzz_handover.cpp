// The message a second start sends to the running instance, received in pieces of any size.
#include "shell/singleinstance.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString name;
    // Feed it as the server sees it: growing prefixes, stopping at the first verdict.
    for (qsizetype n = 0; n <= bytes.size(); n += 1 + n / 4) {
        const auto verdict = orv::DecodeHandOver(bytes.left(n), name);
        if (verdict != orv::HandOverParse::NeedMore)
            break;
    }
    if (orv::DecodeHandOver(bytes, name) == orv::HandOverParse::Complete) {
        QString again;
        if (orv::DecodeHandOver(orv::EncodeHandOver(name), again) != orv::HandOverParse::Complete ||
            again != name)
            std::abort();
    }
    return 0;
}

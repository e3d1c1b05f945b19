// Any bytes through the document and style sheet readers. A document that loads is saved,
// and the saved bytes must load again and save the same.
#include "calendar/calpanel32.h"
#include "fuzz/fuzz_objects.h"
#include "surface/stream.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

// Returns true when ReadDocument returns and false on EStreamError; a refusal with an empty
// message aborts, so every refused document must say why, and any other exception type passes
// through to the fuzzer.
bool load(TCalendarPanel32& page, const QByteArray& bytes, QObject* owner)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    try {
        page.ReadDocument(&in, owner);
        return true;
    } catch (const EStreamError& e) {
        if (e.message().isEmpty())
            std::abort();
        return false;
    }
}

// Writes the page into an in-memory buffer and returns those bytes, so two saves can be compared
// byte for byte.
QByteArray save(const TCalendarPanel32& page)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    page.WriteDocument(&out);
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::fuzz::ensureSetUp("fuzz_document");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    {
        // The same bytes go through the style sheet reader on a throwaway panel, scoped so it is
        // destroyed before the document pass; its refusals are only caught, with no message check.
        TCalendarPanel32 sheet;
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        try {
            sheet.ReadStyleSheet(&in);
        } catch (const EStreamError&) {
        }
    }

    QObject owner;
    TCalendarPanel32 page;
    // A document the reader refuses ends the run, so only accepted documents are saved and
    // reloaded.
    if (!load(page, bytes, &owner))
        return 0;
    const QByteArray saved = save(page);
    QObject owner2;
    // A fresh owner and page keep the objects of the first load out of the second one's count.
    TCalendarPanel32 again;
    if (!load(again, saved, &owner2))
        std::abort();
    // The second save is compared with the first save, not with the input, so an input need not
    // already be in the writer's own form.
    if (again.Objects().size() != page.Objects().size() || save(again) != saved)
        std::abort();
    return 0;
}

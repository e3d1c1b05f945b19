// Any bytes through the stream reader: as loose values and as an object list. What reads
// without error is written again, and that writing must read back and write the same bytes.
#include "fuzz/fuzz_objects.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"
#include "surface/tgbasepanel.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

// Serialises the objects into memory through WriteObjectList.
QByteArray writeList(const QList<TGGraphicControl*>& objects)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TStreamWriter w(&out);
    WriteObjectList(w, objects);
    return out.data();
}

// The surface receives the objects read, which the count check below relies on.
TObjectListResult readList(const QByteArray& bytes, QObject* owner, TGBasePanel* surface)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    return ReadObjectList(r, owner, surface);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::fuzz::ensureSetUp("fuzz_stream");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        TStreamReader r(&in);
        try {
            // Reads loose values to the end of the bytes, stopping at the first error, which must
            // carry a message.
            while (!in.atEnd())
                (void)r.readAnyValue();
        } catch (const EStreamError& e) {
            if (e.message().isEmpty())
                std::abort();
        }
    }

    QObject owner;
    TGBasePanel surface;
    // An error on this read is not checked, so a partly read list still goes through the round
    // trip.
    const TObjectListResult first = readList(bytes, &owner, &surface);
    // Each object returned must also be on the surface, and no more.
    if (first.objects.size() != surface.Objects().size())
        std::abort();
    const QByteArray written = writeList(first.objects);

    // A new owner and surface keep the second read's objects apart from the first.
    QObject owner2;
    TGBasePanel surface2;
    const TObjectListResult second = readList(written, &owner2, &surface2);
    if (second.error || second.objects.size() != first.objects.size())
        std::abort();
    // Writing what was read back must give the same bytes again.
    if (writeList(second.objects) != written)
        std::abort();
    return 0;
}

// Any bytes read as a list of rich text objects, then each painted at two zooms and recorded
// for paper. What reads without error is written again; that writing must read back and write
// the same bytes.
#include "fuzz/fuzz_roundtrip.h"
#include "objects/richtext/tgprichbaselabel.h"
#include "print/basereport.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

void exercise(TGPRichBaseLabel& object)
{
    // Keep the boxes small: the point is the reading and the arithmetic, not the rasteriser.
    object.SetBounds(object.Left() % 64, object.Top() % 64, std::clamp(object.Width(), -8, 96),
                     std::clamp(object.Height(), -8, 96));
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    for (float zoom : {1.0f, 0.9f}) {
        object.SetZoomValue(zoom);
        object.Paint(p);
    }
    TBaseReport report(&p, 96, 96);
    object.PrintTo(&report, 0.1, 0.1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startOnce("fuzz_richtext", RegisterRichTextClasses);
    QObject owner;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (TGGraphicControl* o : fuzz::readCheckedList(bytes, &owner))
        if (auto* object = qobject_cast<TGPRichBaseLabel*>(o))
            exercise(*object);
    return 0;
}

// Any bytes read as a list of text labels, then each label laid out and painted at two zooms
// and turned through every angle. What reads without error is written again; that writing
// must read back and write the same bytes.
#include "fuzz/fuzz_roundtrip.h"
#include "objects/label/tgplabel.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

void exercise(TGBaseLabel& label)
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter p(&image);
    // Keep the drawn text short: the point is the layout arithmetic, not the rasteriser.
    if (label.Caption().size() > 64)
        label.SetCaption(label.Caption().left(64));
    for (float zoom : {1.0f, 1.5f}) {
        label.SetZoomValue(zoom);
        label.SetLayoutDirty();
        label.Paint(p);
        if (label.Width() <= 0 || label.Height() <= 0)
            std::abort();
    }
    for (int angle : {90, 180, 270, 0}) {
        label.SetAngle(angle);
        label.Paint(p);
        label.FitToText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startOnce("fuzz_label", RegisterLabelClasses);
    QObject owner;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (TGGraphicControl* o : fuzz::readCheckedList(bytes, &owner))
        if (auto* label = qobject_cast<TGBaseLabel*>(o))
            exercise(*label);
    return 0;
}

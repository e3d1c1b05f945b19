// Any bytes read as a list of decorated text objects, then each laid out and drawn at two zooms
// with every surface type, and printed. What reads without error is written again; that writing
// must read back and write the same bytes.
#include "fuzz/fuzz_roundtrip.h"
#include "objects/supertext/tgsupertext.h"
#include "print/basereport.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

void exercise(TGSuperText& o)
{
    o.Loaded();
    // Keep the drawing small: the point is the layout and clipping arithmetic, not the
    // rasteriser working through a huge area.
    if (o.Caption().size() > 64)
        o.SetCaption(o.Caption().left(64));
    if (o.Font().Height() < -200 || o.Font().Height() > 200)
        o.Font().SetHeight(-40);
    o.SetBounds(o.Left() % 1000, o.Top() % 1000, std::clamp(o.Width(), -10, 400),
                std::clamp(o.Height(), -10, 300));
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    for (float zoom : {1.0f, 0.25f}) {
        o.SetZoomValue(zoom);
        o.SetLayoutDirty();
        o.Paint(p);
        if (o.Width() <= 0 || o.Height() <= 0)
            std::abort();
    }
    o.SetZoomValue(1.0f);
    QImage sheet(200, 200, QImage::Format_RGB32);
    QPainter sp(&sheet);
    TBaseReport report(&sp, 24, 24);
    for (TSurfaceType type : {stBrushImage, stNormal, stBrushTransparent, stGradientFill}) {
        o.SetSurfaceType(type);
        o.Paint(p);
        o.PrintTo(&report, 0.1, 0.1);
        o.FitToText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startOnce("fuzz_supertext", RegisterSuperTextClasses);
    QObject owner;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (TGGraphicControl* o : fuzz::readCheckedList(bytes, &owner))
        if (auto* text = qobject_cast<TGSuperText*>(o))
            exercise(*text);
    return 0;
}

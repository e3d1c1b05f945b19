// Any bytes read as a list of floating calendars, then each one drawn at three zooms with
// every shadow side. What reads without error is written again; that writing must read back
// and write the same bytes.
#include "fuzz/fuzz_roundtrip.h"
#include "objects/flatcal/tgflatcalendar.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace orv;

void exercise(TGFlatCalendar& cal)
{
    QImage image(96, 96, QImage::Format_RGB32);
    QPainter p(&image);
    for (float zoom : {1.0f, 0.3f, 2.5f}) {
        cal.SetZoomValue(zoom);
        for (int side = fcpLowerRight; side <= fcpUpperLeft; ++side) {
            cal.SetShadowPosition(TFlatShadowPosition(side));
            const TFlatCalLayout lay = cal.Layout();
            if (lay.Title.isEmpty())
                std::abort();
            cal.DrawFlatCalendar(p);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startOnce("fuzz_flatcal", RegisterFlatCalendarClasses);
    QObject owner;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (TGGraphicControl* o : fuzz::readCheckedList(bytes, &owner))
        if (auto* cal = qobject_cast<TGFlatCalendar*>(o))
            exercise(*cal);
    return 0;
}

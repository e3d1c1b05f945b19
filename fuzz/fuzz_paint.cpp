// Any document the reader accepts must paint: the page read from the bytes is painted into a
// window image and exported as a picture, as orvanel-cli render does. Fuzz with the document
// corpus as a start.
#include "calendar/calpanel32.h"
#include "fuzz/fuzz_objects.h"
#include "surface/stream.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orv;
    fuzz::ensureSetUp("fuzz_paint");
    QBuffer in;
    in.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    in.open(QIODevice::ReadOnly);
    QObject owner;
    TCalendarPanel32 page;
    try {
        page.ReadDocument(&in, &owner);
    } catch (const EStreamError&) {
        return 0;
    }
    page.Relayout(false);
    // A small zoom keeps each run short; the drawing rules are the same at every zoom.
    page.SetZoom(0.25f);
    QImage image(std::max(1, page.Width()), std::max(1, page.Height()),
                 QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        page.Paint(p);
    }
    const QImage exported = page.RenderToBitmap();
    if (exported.size() != image.size())
        std::abort();
    return 0;
}

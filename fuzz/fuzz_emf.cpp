// Any bytes through the enhanced metafile check, converter and renderer: refused with a
// message, or drawn onto a small image and at the size the header asks for when that is small.
#include "fuzz_image.h"
#include "pictures/metafile.h"

#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::fuzz::EnsureApplication();
    // Text makes the converter shut fontconfig down unless its call reaches the program's
    // stand-in; fontconfig then fails the process many inputs later.
    static const bool disarmed = orv::FontconfigShutdownDisabled();
    if (!disarmed)
        std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Inputs that are no enhanced metafile go to the Windows metafile target instead.
    if (!orv::IsEmf(bytes))
        return 0;
    QString error;
    const auto m = orv::TMetafile::FromBytes(bytes, &error);
    if (!m) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        m->draw(p, QRectF(2, 2, 60, 28));
    }
    if (qint64(m->size().width()) * m->size().height() <= 256 * 256)
        (void)m->render(m->size());
    return 0;
}

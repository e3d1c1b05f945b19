// Any bytes through the Windows metafile player: refused with a message, or played onto a
// small image and at the size the header asks for when that is small.
#include "fuzz_image.h"
#include "pictures/metafile.h"
#include "pictures/wmfplayer.h"

#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::fuzz::EnsureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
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

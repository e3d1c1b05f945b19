// Reads arbitrary bytes as an icon file, icon library or module and decodes every image it
// lists: each image that decodes has the size its header promised.
#include "iconlib/iconlibrary.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    orv::IconLibrary library;
    const bool ok = library.Open(&buffer);
    if (ok != (library.NumberOfIcons() > 0) || library.NumberOfIcons() > orv::kIconMaxIcons)
        std::abort();
    for (int i = 0; i < library.NumberOfIcons(); ++i) {
        const auto& images = library.Icons()[i].images;
        if (images.isEmpty() || images.size() > orv::kIconMaxImagesPerIcon)
            std::abort();
        for (int j = 0; j < images.size(); ++j) {
            const QImage image = library.DecodeImage(i, j);
            if (!image.isNull() && image.size() != QSize(images[j].width, images[j].height))
                std::abort();
        }
    }
    return 0;
}

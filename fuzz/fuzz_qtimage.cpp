// Any bytes through the BMP, JPEG, GIF and icon readers with our limits; the first byte picks
// the reader.
#include "fuzz_image.h"
#include "pictures/imageread.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    orv::fuzz::EnsureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString error;
    QImage image;
    switch (data[0] % 4) {
    case 0:
        image = orv::ReadQtImage(bytes, "bmp", &error);
        break;
    case 1:
        image = orv::ReadQtImage(bytes, "jpeg", &error);
        break;
    case 2:
        image = orv::ReadQtImage(bytes, "gif", &error);
        break;
    default:
        image = orv::ReadIcoImage(bytes, &error);
        break;
    }
    orv::fuzz::ExpectResultOrMessage(image, error);
    return 0;
}

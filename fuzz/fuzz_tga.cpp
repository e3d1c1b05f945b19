// Any bytes through the TGA decoder.
#include "fuzz_image.h"
#include "pictures/imageread.h"

#include <cstddef>
#include <cstdint>

// A null image must come with a message; unlike the other image targets, the decoder runs without
// an application object.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const QImage image = orv::ReadTgaImage(bytes, &error);
    orv::fuzz::ExpectResultOrMessage(image, error);
    return 0;
}

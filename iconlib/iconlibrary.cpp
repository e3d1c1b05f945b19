// The icon library: finding the kind of file, icon files (.ico), icon groups of modules, and
// decoding images on request. The module formats are in iconlibrary_modules.cpp.
#include "iconlib/iconlibrary.h"

#include "iconlib/iconlibrary_p.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <tuple>

namespace orv {

namespace iconlib {

namespace {

// Reads through a device that can seek; the device belongs to the caller.
class DeviceSource final : public ByteSource
{
public:
    explicit DeviceSource(QIODevice* device) : m_device(device), m_size(device->size()) {}
    qint64 Size() const override { return m_size; }
    std::optional<QByteArray> ReadAt(qint64 offset, qint64 length) const override
    {
        if (!m_device->seek(offset))
            return std::nullopt;
        QByteArray bytes = m_device->read(length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    }

private:
    QIODevice* m_device;
    qint64 m_size;
};

// Holds the bytes of a device that cannot seek.
class MemorySource final : public ByteSource
{
public:
    explicit MemorySource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 Size() const override { return m_bytes.size(); }
    std::optional<QByteArray> ReadAt(qint64 offset, qint64 length) const override
    {
        return m_bytes.mid(offset, length);
    }

private:
    QByteArray m_bytes;
};

} // namespace

IconInfo ResolveIconGroup(const ByteSource& source, const QByteArray& group,
                          const std::function<std::optional<ImageLocation>(int id)>& findImage)
{
    // GRPICONDIR: reserved, type 1, count; then 14-byte entries whose last word is the
    // number of the image resource.
    IconInfo icon;
    Fields f(group);
    const int type = f.U16(2);
    const int count = f.U16(4);
    if (!f.Ok() || type != 1)
        return icon;
    for (int i = 0; i < count && icon.images.size() < kIconMaxImagesPerIcon; ++i) {
        const int id = f.U16(6 + 14 * i + 12);
        if (!f.Ok())
            break;
        const auto where = findImage(id);
        IconImageInfo info;
        if (where && ReadImageInfoAt(source, *where, &info))
            icon.images.append(info);
    }
    return icon;
}

QList<IconInfo> ReadIcoDirectory(const ByteSource& source, QString* error)
{
    // ICONDIR: reserved 0, type 1, count; then 16-byte entries: width, height, colours,
    // reserved, planes, bits per pixel, bytes in the image, offset of the image.
    const auto head = source.Read(0, 6);
    if (!head)
        return {};
    const int count = Fields(*head).U16(4);
    // Entries cut off by the end of the file are left out.
    const auto bytes = source.Read(0, qMin<qint64>(source.Size(), 6 + 16 * qint64(count)));
    if (!bytes)
        return {};
    Fields f(*bytes);
    IconInfo icon;
    for (int i = 0; i < count && icon.images.size() < kIconMaxImagesPerIcon; ++i) {
        const qint64 at = 6 + 16 * qint64(i);
        const ImageLocation where{f.U32(at + 12), f.U32(at + 8)};
        if (!f.Ok())
            break;
        IconImageInfo info;
        if (ReadImageInfoAt(source, where, &info))
            icon.images.append(info);
    }
    if (icon.images.isEmpty()) {
        *error = QStringLiteral("the icon file holds no readable image");
        return {};
    }
    return {icon};
}

} // namespace iconlib

using namespace iconlib;

struct IconLibrary::Source
{
    std::unique_ptr<QFile> file;
    std::unique_ptr<ByteSource> bytes;
};

IconLibrary::IconLibrary() = default;
IconLibrary::~IconLibrary() = default;
IconLibrary::IconLibrary(IconLibrary&&) noexcept = default;
IconLibrary& IconLibrary::operator=(IconLibrary&&) noexcept = default;

void IconLibrary::Close()
{
    m_source.reset();
    m_kind = IconFileKind::Unknown;
    m_icons.clear();
    m_error.clear();
}

bool IconLibrary::OpenFile(const QString& fileName)
{
    Close();
    // Only regular files: opening a FIFO would wait for a writer, and a device has no end.
    if (!QFileInfo(fileName).isFile()) {
        m_error = QFileInfo::exists(fileName) ? QStringLiteral("not a regular file")
                                              : QStringLiteral("no such file");
        return false;
    }
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        m_error = file->errorString();
        return false;
    }
    const bool ok = Open(file.get());
    m_source->file = std::move(file);
    return ok;
}

bool IconLibrary::Open(QIODevice* device)
{
    Close();
    m_source = std::make_unique<Source>();
    if (!device || !device->isReadable()) {
        m_error = QStringLiteral("the file cannot be read");
        return false;
    }
    if (device->isSequential()) {
        QByteArray all = device->read(kIconMaxSequentialBytes + 1);
        if (all.size() > kIconMaxSequentialBytes) {
            m_error = QStringLiteral("the file is too large");
            return false;
        }
        m_source->bytes = std::make_unique<MemorySource>(std::move(all));
    } else {
        m_source->bytes = std::make_unique<DeviceSource>(device);
    }
    const ByteSource& source = *m_source->bytes;

    const auto head = source.Read(0, qMin<qint64>(source.Size(), 64));
    if (!head || head->size() < 6) {
        m_error = QStringLiteral("the file is too short to hold icons");
        return false;
    }
    Fields f(*head);
    if (head->startsWith("MZ") && head->size() >= 64) {
        const qint64 header = f.U32(0x3c);
        const auto magic = source.Read(header, 4);
        if (magic && magic->startsWith("NE")) {
            m_kind = IconFileKind::NeModule;
            m_icons = ReadNeDirectory(source, header, &m_error);
        } else if (magic && *magic == QByteArray("PE\0\0", 4)) {
            m_kind = IconFileKind::PeModule;
            m_icons = ReadPeDirectory(source, header, &m_error);
        } else {
            m_error = QStringLiteral("a program file of a kind that holds no icons we read");
        }
    } else if (f.U16(0) == 0 && f.U16(2) == 1) {
        m_kind = IconFileKind::IconFile;
        m_icons = ReadIcoDirectory(source, &m_error);
    } else {
        m_error = QStringLiteral("not an icon file, icon library or program file");
    }
    m_source->bytes->ResetReadCount();
    // An icon none of whose images can be read is no icon.
    m_icons.removeIf([](const IconInfo& icon) { return icon.images.isEmpty(); });
    if (m_icons.isEmpty() && m_error.isEmpty())
        m_error = QStringLiteral("the file holds no icons");
    return !m_icons.isEmpty();
}

QImage IconLibrary::DecodeImage(int icon, int image, QString* error) const
{
    if (icon < 0 || icon >= m_icons.size() || image < 0 || image >= m_icons[icon].images.size() ||
        !m_source || !m_source->bytes) {
        if (error)
            *error = QStringLiteral("no such image");
        return {};
    }
    const IconImageInfo& info = m_icons[icon].images[image];
    m_source->bytes->ResetReadCount();
    const auto bytes = m_source->bytes->Read(info.offset, info.size);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("the image cannot be read");
        return {};
    }
    return DecodeIconImage(*bytes, error);
}

int IconLibrary::BestImage(int icon, QSize size) const
{
    if (icon < 0 || icon >= m_icons.size())
        return -1;
    const QList<IconImageInfo>& images = m_icons[icon].images;
    const qint64 want = qint64(size.width()) * size.height();
    int best = -1;
    auto rank = [&](const IconImageInfo& i) {
        // Same size first, then larger ones (smallest first), then smaller ones (largest
        // first); more colours win among equals.
        const qint64 area = qint64(i.width) * i.height;
        const int sizeClass = (i.width == size.width() && i.height == size.height()) ? 0
                              : area >= want                                         ? 1
                                                                                     : 2;
        const qint64 distance = std::llabs(area - want);
        return std::make_tuple(sizeClass, distance, -i.bpp);
    };
    for (int i = 0; i < images.size(); ++i)
        if (best < 0 || rank(images[i]) < rank(images[best]))
            best = i;
    return best;
}

QImage IconLibrary::DecodeBest(int icon, QSize size) const
{
    const int image = BestImage(icon, size);
    return image < 0 ? QImage() : DecodeImage(icon, image);
}

} // namespace orv

#pragma once
// Icons out of icon files (.ico), 16-bit icon libraries and modules (NE resources: .icl,
// old .dll and .exe) and 32/64-bit modules (PE resources: .dll, .exe, .icl).
//
// Opening a file reads its directory only: which icons it holds, in the file's own order (the
// order of the icon file's entries, of an NE resource table, of a PE resource directory), and
// for every icon its images with their real size and colour depth, taken from each image's own
// header. Pixels are decoded one image at a time, on request, so that a module with hundreds of
// large icons costs memory only for the images asked for.
//
// The kind of file is found from its content, never from its name. Every count, offset and
// size in the file is checked against the limits below before it is used: a damaged file gives
// fewer icons (or none), never a crash, a hang or a large allocation.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;

namespace orv {

enum class IconFileKind { Unknown, IconFile, NeModule, PeModule };

// Limits against damaged or hostile files.
constexpr int kIconMaxIcons = 20000;             // icons listed from one file
constexpr int kIconMaxImagesPerIcon = 64;        // images of one icon
constexpr int kIconMaxSide = 1024;               // pixels, width or height of one image
constexpr qint64 kIconMaxImageBytes = 8 << 20;   // bytes of one image resource
constexpr int kIconMaxDirectoryEntries = 200000; // resource entries visited in one module
// A device that cannot seek (a pipe) is read into memory up to this many bytes.
constexpr qint64 kIconMaxSequentialBytes = 64 << 20;

struct IconImageInfo
{
    int width = 0;
    int height = 0;
    int bpp = 0; // bits per pixel of the stored image (PNG: bit depth × channels)
    bool png = false;
    qint64 offset = 0; // the image's bytes in the file
    qint64 size = 0;
};

struct IconInfo
{
    QString name; // the resource name or number; empty in icon files
    QList<IconImageInfo> images;
};

class IconLibrary
{
public:
    IconLibrary();
    ~IconLibrary();
    IconLibrary(IconLibrary&&) noexcept;
    IconLibrary& operator=(IconLibrary&&) noexcept;

    // Reads the directory of the icons on `device` (open for reading). The device must stay
    // open and unchanged while images are decoded; a device that cannot seek is read into
    // memory at once. False, with Error() saying why, when no icon could be found.
    bool Open(QIODevice* device);
    // Opens the file itself and keeps it open; anything but a regular file is refused.
    bool OpenFile(const QString& fileName);
    void Close();

    QString Error() const { return m_error; }
    IconFileKind Kind() const { return m_kind; }
    // 0 when the file holds no icon or cannot be read.
    int NumberOfIcons() const { return int(m_icons.size()); }
    const QList<IconInfo>& Icons() const { return m_icons; }

    // One image with its masks applied: ARGB32, transparent where the AND mask or the alpha
    // channel says so. Null, with `error` set, when its bytes turn out unreadable.
    QImage DecodeImage(int icon, int image, QString* error = nullptr) const;
    // The index of the image of `icon` that fits `size` best: the same size with the most
    // colours; else the smallest larger one (scaling down looks better); else the largest.
    // -1 for an icon without images.
    int BestImage(int icon, QSize size) const;
    // DecodeImage of BestImage, null when there is none.
    QImage DecodeBest(int icon, QSize size) const;

private:
    struct Source;
    std::unique_ptr<Source> m_source;
    IconFileKind m_kind = IconFileKind::Unknown;
    QList<IconInfo> m_icons;
    QString m_error;
};

// Reads the header of one stored icon image (a DIB with its AND mask, or a PNG): its size and
// colour depth; false when the bytes are no icon image within the limits.
bool ReadIconImageHeader(const QByteArray& bytes, IconImageInfo* info);
// Decodes one stored icon image; null (and `error`) when it cannot.
QImage DecodeIconImage(const QByteArray& bytes, QString* error = nullptr);

} // namespace orv

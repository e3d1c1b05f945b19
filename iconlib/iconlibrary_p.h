#pragma once
// Inside the icon library reader: bounded reads from the file and the directory readers of
// each kind of file. Not for use outside iconlib/iconlibrary*.cpp.
#include "iconlib/iconlibrary.h"

#include <QByteArray>
#include <QtEndian>
#include <functional>
#include <optional>

namespace orv::iconlib {

constexpr qint64 kIconMaxReads = 1'000'000;

// Reads byte ranges of a file of known size. Every read is checked against the file's end;
// a failed read gives nullopt, never a partial buffer.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual qint64 Size() const = 0;
    // Exactly `length` bytes at `offset` (length at most kIconMaxImageBytes). After
    // kIconMaxReads reads every further one fails, so that a file whose tables point at the
    // same bytes over and over ends quickly.
    std::optional<QByteArray> Read(qint64 offset, qint64 length) const
    {
        if (++m_reads > kIconMaxReads || length > kIconMaxImageBytes || !Contains(offset, length))
            return std::nullopt;
        return ReadAt(offset, length);
    }
    void ResetReadCount() const { m_reads = 0; }

    bool Contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= Size() && length <= Size() - offset;
    }

protected:
    virtual std::optional<QByteArray> ReadAt(qint64 offset, qint64 length) const = 0;

private:
    mutable qint64 m_reads = 0;
};

// Little-endian fields of a buffer; out of range reads give 0 and set `ok` false.
class Fields
{
public:
    explicit Fields(const QByteArray& bytes) : m_bytes(bytes) {}
    bool Ok() const { return m_ok; }
    bool Has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset + length <= m_bytes.size();
    }
    quint8 U8(qint64 at) { return Has(at, 1) ? quint8(m_bytes[at]) : fail<quint8>(); }
    quint16 U16(qint64 at)
    {
        return Has(at, 2) ? qFromLittleEndian<quint16>(m_bytes.constData() + at) : fail<quint16>();
    }
    quint32 U32(qint64 at)
    {
        return Has(at, 4) ? qFromLittleEndian<quint32>(m_bytes.constData() + at) : fail<quint32>();
    }
    qint32 I32(qint64 at) { return qint32(U32(at)); }

private:
    template <typename T> T fail()
    {
        m_ok = false;
        return T(0);
    }
    const QByteArray& m_bytes;
    bool m_ok = true;
};

// Where one stored icon image lies in the file.
struct ImageLocation
{
    qint64 offset = 0;
    qint64 size = 0;
};

// The shared part of module readers: an icon group resource (the directory of one icon with
// the resource numbers of its images) resolved through `findImage` into an icon whose images
// have headers that could be read. Images that are missing or unreadable are left out.
IconInfo ResolveIconGroup(const ByteSource& source, const QByteArray& group,
                          const std::function<std::optional<ImageLocation>(int id)>& findImage);

// Reads an image's header from the file; false when it is no readable icon image.
bool ReadImageInfoAt(const ByteSource& source, ImageLocation where, IconImageInfo* info);

// Directory readers. Each returns the icons found (possibly none) and says in `error` why a
// file of its kind yields nothing.
QList<IconInfo> ReadIcoDirectory(const ByteSource& source, QString* error);
QList<IconInfo> ReadNeDirectory(const ByteSource& source, qint64 neHeader, QString* error);
QList<IconInfo> ReadPeDirectory(const ByteSource& source, qint64 peHeader, QString* error);

// The header fields that say which image is which: header bytes and the size of the whole
// stored image.
bool ParseImageHeader(const QByteArray& head, qint64 totalSize, IconImageInfo* info);

constexpr int kRtIcon = 3;
constexpr int kRtGroupIcon = 14;
// Bytes enough for any image header this reader accepts (a BITMAPV5HEADER, or PNG with IHDR).
constexpr int kImageHeadBytes = 124;

} // namespace orv::iconlib

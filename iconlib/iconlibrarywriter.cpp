/*
 * Turns images into the stored form of icons and writes them out as icon group directories, icon
 * files and 16-bit icon libraries. EncodeIconImage and EncodeIconImagePng make the image bytes.
 * entryFields reads those bytes back through ReadIconImageHeader to get the size, colour and depth
 * fields that every directory repeats. WriteNeIconLibrary numbers the images and groups and builds
 * a DOS header, an NE header, a resource table and name tables. It then appends the resource data
 * at aligned offsets and hands the whole file to the device in one write.
 */
#include "iconlib/iconlibrarywriter.h"

#include "core/win1252.h"
#include "iconlib/iconlibrary.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QtEndian>

namespace orv {

namespace {

// The put helpers append little-endian bytes. The set helpers overwrite bytes already in the
// buffer, so `at` and the bytes after it must already exist.
void put8(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
}
void put16(QByteArray& b, int v)
{
    put8(b, v);
    put8(b, v >> 8);
}
void put32(QByteArray& b, quint32 v)
{
    put16(b, int(v & 0xffff));
    put16(b, int(v >> 16));
}
void set16(QByteArray& b, qsizetype at, int v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}
void set32(QByteArray& b, qsizetype at, quint32 v)
{
    set16(b, at, int(v & 0xffff));
    set16(b, at + 2, int(v >> 16));
}

bool setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A pixel with alpha 127 or less is transparent in the AND mask; one with alpha 128 or more is
// visible.
bool opaque(QRgb c)
{
    return qAlpha(c) >= 128;
}

// The fields a directory entry repeats from an image.
struct EntryFields
{
    int width = 0, height = 0, colors = 0, bpp = 0;
    qint64 bytes = 0;
};

// Directory entries hold width and height in one byte each, so 256 is stored as 0. The colour
// count is only set below 8 bits per pixel: 4 bpp gives 16, while 8 bpp and PNG give 0.
bool entryFields(const QByteArray& image, EntryFields* e)
{
    IconImageInfo info;
    if (!ReadIconImageHeader(image, &info))
        return false;
    // 256 and more are written as 0.
    e->width = info.width >= 256 ? 0 : info.width;
    e->height = info.height >= 256 ? 0 : info.height;
    e->colors = info.bpp < 8 && !info.png ? 1 << info.bpp : 0;
    e->bpp = info.bpp;
    e->bytes = image.size();
    return true;
}

// Writes the first 12 bytes of an entry: width, height, colours, a zero byte, planes 1, bit depth
// and the image's byte count. An icon file follows this with a 32-bit offset (16 bytes in all),
// and a group resource follows it with a 16-bit resource number (14 bytes in all).
void putEntryHead(QByteArray& b, const EntryFields& e)
{
    put8(b, e.width);
    put8(b, e.height);
    put8(b, e.colors);
    put8(b, 0);
    put16(b, 1);
    put16(b, e.bpp);
    put32(b, quint32(e.bytes));
}

// A short write counts as a failure, and the device's own error text is reported.
bool writeAll(QIODevice& out, const QByteArray& bytes, QString* error)
{
    if (out.write(bytes) != bytes.size())
        return setError(error, out.errorString());
    return true;
}

} // namespace

QByteArray EncodeIconImage(const QImage& source, int bpp, QString* error)
{
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        setError(error, QStringLiteral("unsupported colour depth"));
        return {};
    }
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    if (w < 1 || h < 1 || w > kIconMaxSide || h > kIconMaxSide) {
        setError(error, QStringLiteral("image size out of range"));
        return {};
    }
    QList<QRgb> palette;
    QHash<QRgb, int> index;
    // The palette is built in order of first appearance. Alpha is forced to 255, so colours that
    // differ only in alpha share one entry.
    if (bpp <= 8) {
        bool anyTransparent = false;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (!opaque(row[x])) {
                    anyTransparent = true;
                    continue;
                }
                const QRgb c = row[x] | 0xff000000u;
                if (!index.contains(c)) {
                    index.insert(c, int(palette.size()));
                    palette.append(c);
                }
            }
        }
        // Transparent pixels are black under their mask, as the system expects.
        if (anyTransparent && !index.contains(qRgb(0, 0, 0))) {
            index.insert(qRgb(0, 0, 0), int(palette.size()));
            palette.append(qRgb(0, 0, 0));
        }
        // For example, three colours at 1 bpp exceed the two entries that depth allows.
        if (palette.size() > (1 << bpp)) {
            setError(error, QStringLiteral("%1 colours do not fit in %2 bits per pixel")
                                .arg(palette.size())
                                .arg(bpp));
            return {};
        }
    }
    const int entries = bpp <= 8 ? 1 << bpp : 0;
    // Each row is padded to a multiple of 4 bytes. For w = 10 at 4 bpp, 40 bits round up to 8
    // bytes, and the AND row of 10 bits rounds up to 4 bytes.
    const qint64 xorStride = ((qint64(w) * bpp + 31) / 32) * 4;
    const qint64 andStride = ((qint64(w) + 31) / 32) * 4;

    QByteArray b;
    put32(b, 40);
    put32(b, quint32(w));
    // The stored height is doubled because the bitmap covers the colour rows and the AND mask rows
    // together.
    put32(b, quint32(2 * h));
    put16(b, 1);
    put16(b, bpp);
    put32(b, 0); // no compression
    put32(b, quint32((xorStride + andStride) * h));
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // Unused palette entries up to the full 1 << bpp are written as black.
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        put8(b, qBlue(c));
        put8(b, qGreen(c));
        put8(b, qRed(c));
        put8(b, 0);
    }
    const qsizetype pixels = b.size();
    // The pixel area starts zeroed, so AND bits default to visible and unset pixels point at
    // palette index 0.
    b.append(QByteArray((xorStride + andStride) * h, '\0'));
    auto* bits = reinterpret_cast<uchar*>(b.data() + pixels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Rows are stored bottom-up: y = 0 goes to the last row of each part, and the AND rows
        // follow all the colour rows.
        uchar* xorRow = bits + xorStride * (h - 1 - y);
        uchar* andRow = bits + xorStride * h + andStride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[x];
            const bool visible = opaque(c);
            if (!visible)
                andRow[x / 8] |= uchar(0x80 >> (x % 8));
            switch (bpp) {
            case 32:
                // The QRgb is stored little-endian, which gives the bytes B, G, R, A; transparent
                // pixels keep their colour and alpha.
                qToLittleEndian<quint32>(c, xorRow + 4 * x);
                break;
            case 24:
                // At 24 bits, transparent pixels stay black, since their bytes remain zero.
                if (visible) {
                    xorRow[3 * x] = uchar(qBlue(c));
                    xorRow[3 * x + 1] = uchar(qGreen(c));
                    xorRow[3 * x + 2] = uchar(qRed(c));
                }
                break;
            default: {
                // Indices are packed high bits first. At 4 bpp with x = 3, bit = 12 gives byte 1
                // and a shift of 8 - 4 - 4 = 0, the low nibble. Transparent pixels take the index
                // of black, which the palette holds whenever a pixel is transparent.
                const int i = index.value(visible ? (c | 0xff000000u) : qRgb(0, 0, 0));
                const qint64 bit = qint64(x) * bpp;
                xorRow[bit / 8] |= uchar(i << (8 - bpp - bit % 8));
            }
            }
        }
    }
    return b;
}

QByteArray EncodeIconImagePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The strongest compression: icons are written once and read often.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "png", 0);
    return png;
}

// The header words are 0 and type 1 (icon) followed by the count. Each 14-byte entry names its
// image by resource number, counting up from firstId.
QByteArray IconGroupResource(const QList<QByteArray>& images, int firstId)
{
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, int(images.size()));
    for (int i = 0; i < images.size(); ++i) {
        EntryFields e;
        entryFields(images[i], &e);
        putEntryHead(b, e);
        put16(b, firstId + i);
    }
    return b;
}

bool WriteIcoFile(QIODevice& out, const QList<QByteArray>& images, QString* error)
{
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, int(images.size()));
    // The first image follows the 6-byte header and the 16-byte entries; with two images it starts
    // at 38.
    qint64 offset = 6 + 16 * qint64(images.size());
    for (const QByteArray& image : images) {
        EntryFields e;
        if (!entryFields(image, &e))
            return setError(error, QStringLiteral("not an icon image"));
        putEntryHead(b, e);
        put32(b, quint32(offset));
        offset += image.size();
    }
    // The images are appended in the same order as their entries, which keeps the offsets computed
    // above correct.
    for (const QByteArray& image : images)
        b += image;
    return writeAll(out, b, error);
}

namespace {

// The parts of an NE module that make it a well-formed library for any reader of the format:
// a DOS header whose stub ends at once, the module header, the resource table, the name
// tables and the entry table.
constexpr int kNeHeaderAt = 0x80;
constexpr int kRtIconType = 0x8003;
constexpr int kRtGroupIconType = 0x800e;
constexpr int kResourceFlags = 0x1030; // moveable, pure, discardable

// Writes a length byte and then the text, cut to 255 bytes.
QByteArray pascal(const QByteArray& s)
{
    QByteArray b;
    put8(b, int(qMin<qsizetype>(s.size(), 255)));
    b += s.left(255);
    return b;
}

QByteArray dosHeader()
{
    QByteArray b(kNeHeaderAt, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // Header paragraph 4 puts the stub at 0x40, and its five bytes end at 0x45.
    const int stubEnd = 0x45; // header and the five bytes of the stub
    set16(b, 0x02, stubEnd);  // bytes in the last page
    set16(b, 0x04, 1);        // pages
    set16(b, 0x08, 4);        // header paragraphs
    set16(b, 0x0c, 0xffff);   // most memory
    set16(b, 0x10, 0xb8);     // stack pointer
    set16(b, 0x18, 0x40);     // relocations at 0x40: a new-format module
    set32(b, 0x3c, kNeHeaderAt);
    // mov ax, 4C01h; int 21h: ends with an error when started outside its system.
    const char stub[] = {char(0xb8), 0x01, 0x4c, char(0xcd), 0x21};
    for (int i = 0; i < 5; ++i)
        b[0x40 + i] = stub[i];
    return b;
}

} // namespace

// All of an icon's images are checked before anything is built for it. Images are numbered 1, 2,
// ... across all icons, and groups are numbered 1 to n in the order of the icons. A named group
// stores an offset into the name block instead of its number.
bool WriteNeIconLibrary(QIODevice& out, const QList<IconResourceImages>& icons,
                        const QString& moduleName, QString* error)
{
    struct Resource
    {
        int type;
        int id; // with the integer bit, or an offset of a name
        QByteArray data;
    };
    QList<Resource> images, groups;
    QByteArray names;
    QList<int> nameOffsets; // per group, -1 for a number
    int nextImage = 1;
    for (int i = 0; i < icons.size(); ++i) {
        for (const QByteArray& image : icons[i].images) {
            EntryFields e;
            if (!entryFields(image, &e))
                return setError(error, QStringLiteral("not an icon image"));
        }
        if (icons[i].images.isEmpty())
            return setError(error, QStringLiteral("an icon without images"));
        QByteArray group = IconGroupResource(icons[i].images, nextImage);
        for (const QByteArray& image : icons[i].images)
            images.append({kRtIconType, 0x8000 | nextImage++, image});
        groups.append({kRtGroupIconType, 0x8000 | (i + 1), group});
        // The check runs after numbering, because numbers must stay below the integer bit 0x8000.
        if (nextImage > 0x7fff)
            return setError(error, QStringLiteral("too many images for one library"));
        nameOffsets.append(-1);
        if (!icons[i].name.isEmpty()) {
            nameOffsets.last() = int(names.size());
            names += pascal(ToWin1252(icons[i].name.toUpper()));
        }
    }

    // Resource table: shift, two types with their entries, the end mark, the names.
    const qint64 tableSize =
        2 + 8 + 12 * qint64(images.size()) + 8 + 12 * qint64(groups.size()) + 2 + names.size() + 1;
    const QByteArray module = ToWin1252(moduleName.toUpper()).left(8);
    const QByteArray resident = pascal(module) + QByteArray(2, '\0') + QByteArray(1, '\0');
    const QByteArray imported(1, '\0');
    const QByteArray entry(2, '\0');
    const QByteArray nonResident = pascal(module) + QByteArray(2, '\0') + QByteArray(1, '\0');
    // The table offsets are relative to the NE header at 0x80. The non-resident name table is the
    // one offset given from the file's start, so it adds kNeHeaderAt.
    const qint64 rsrc = 0x40;
    const qint64 restab = rsrc + tableSize;
    const qint64 modtab = restab + resident.size();
    const qint64 imptab = modtab;
    const qint64 enttab = imptab + imported.size();
    const qint64 nrestab = kNeHeaderAt + enttab + entry.size();
    const qint64 dataStart = nrestab + nonResident.size();
    // Names are addressed by 15-bit offsets into the table.
    if (restab > 0xffff || enttab + entry.size() > 0xffff || tableSize > 0x7fff)
        return setError(error, QStringLiteral("too many icons for one library"));

    // The smallest alignment that lets every offset and length fit in 16 bits.
    qint64 total = dataStart;
    for (const QList<Resource>* list : {&images, &groups})
        for (const Resource& r : *list)
            total += r.data.size() + 4096;
    int shift = 4;
    while (shift < 16 && (total >> shift) > 0xffff)
        ++shift;
    const qint64 align = qint64(1) << shift;
    auto aligned = [align](qint64 v) { return (v + align - 1) / align * align; };

    QByteArray file = dosHeader();
    QByteArray ne(0x40, '\0');
    ne[0] = 'N';
    ne[1] = 'E';
    ne[2] = 5;
    ne[3] = 10;
    set16(ne, 0x04, int(enttab));
    set16(ne, 0x06, int(entry.size()));
    set16(ne, 0x0c, 0x8000); // a library
    set16(ne, 0x20, int(nonResident.size()));
    set16(ne, 0x22, int(rsrc)); // no segments
    set16(ne, 0x24, int(rsrc));
    set16(ne, 0x26, int(restab));
    set16(ne, 0x28, int(modtab));
    set16(ne, 0x2a, int(imptab));
    set32(ne, 0x2c, quint32(nrestab));
    set16(ne, 0x32, shift);
    ne[0x36] = 2;            // for Windows
    set16(ne, 0x3e, 0x030a); // expected version 3.10
    file += ne;

    QByteArray table;
    put16(table, shift);
    qint64 dataAt = aligned(dataStart);
    QByteArray data;
    // Pads the data up to the aligned position and stores the resource there. It then records the
    // offset and the rounded-up length in alignment units, followed by the flags, the number or
    // name offset and two zero words: 12 bytes per entry.
    auto place = [&](const Resource& r, int nameOffset) {
        const qint64 at = dataAt;
        data += QByteArray(at - dataStart - data.size(), '\0');
        data += r.data;
        dataAt = aligned(at + r.data.size());
        put16(table, int(at >> shift));
        put16(table, int(aligned(r.data.size()) >> shift));
        put16(table, kResourceFlags);
        put16(table, nameOffset >= 0 ? int(nameOffset) : r.id);
        put16(table, 0);
        put16(table, 0);
    };
    put16(table, kRtIconType);
    put16(table, int(images.size()));
    put32(table, 0);
    for (const Resource& r : images)
        place(r, -1);
    put16(table, kRtGroupIconType);
    put16(table, int(groups.size()));
    put32(table, 0);
    // Names lie after the end mark and before the closing zero byte, and are addressed by their
    // offset within the table.
    const qint64 namesAt = tableSize - names.size() - 1;
    for (int i = 0; i < groups.size(); ++i)
        place(groups[i], nameOffsets[i] < 0 ? -1 : int(namesAt + nameOffsets[i]));
    put16(table, 0);
    table += names;
    put8(table, 0);
    // The real end of the data is checked again, because the estimate above only chose the shift.
    if ((dataAt >> shift) > 0xffff)
        return setError(error, QStringLiteral("the icons need more room than a library holds"));

    // The parts are joined in the order whose offsets were computed above: tables right after the
    // NE header, then the non-resident names, then the data.
    file += table + resident + imported + entry + nonResident + data;
    return writeAll(out, file, error);
}

} // namespace orv

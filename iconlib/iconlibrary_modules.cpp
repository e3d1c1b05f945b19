// Icons among the resources of modules: the resource table of 16-bit (NE) modules, which
// icon libraries (.icl) are, and the resource directory of 32- and 64-bit (PE) modules.
//
// Both hold an icon as one icon group resource (a small directory naming its images by
// resource number) plus one icon resource per image. Icons are listed in the order of the
// groups in the file.
#include "iconlib/iconlibrary_p.h"

#include "core/win1252.h"

#include <QHash>

namespace orv::iconlib {

namespace {

// --- NE ---------------------------------------------------------------------------------------

constexpr int kNeTypeInteger = 0x8000;
// Resource offsets and lengths are stored shifted; a larger shift than this can only address
// bytes far past any real file.
constexpr int kNeMaxAlignShift = 20;

struct NeResource
{
    QString name;
    ImageLocation where;
};

} // namespace

QList<IconInfo> ReadNeDirectory(const ByteSource& source, qint64 neHeader, QString* error)
{
    const auto header = source.Read(neHeader, 0x40);
    if (!header) {
        *error = QStringLiteral("the module header is cut short");
        return {};
    }
    Fields h(*header);
    const qint64 tableStart = neHeader + h.U16(0x24);
    const qint64 tableEnd = neHeader + h.U16(0x26); // the resident name table follows
    if (tableEnd <= tableStart) {
        *error = QStringLiteral("the module has no resources");
        return {};
    }
    const auto table = source.Read(tableStart, qMin<qint64>(tableEnd, source.Size()) - tableStart);
    if (!table) {
        *error = QStringLiteral("the resource table is cut short");
        return {};
    }
    Fields t(*table);
    const int shift = t.U16(0);
    if (!t.Ok() || shift > kNeMaxAlignShift) {
        *error = QStringLiteral("the resource table is damaged");
        return {};
    }
    auto nameAt = [&](int id) {
        if (id & kNeTypeInteger)
            return QString::number(id & 0x7fff);
        // A length-prefixed name inside the table.
        Fields n(*table);
        const int length = n.U8(id);
        if (!n.Ok() || !n.Has(id + 1, length))
            return QString();
        return FromWin1252(table->mid(id + 1, length));
    };

    QList<NeResource> groups;
    QHash<int, ImageLocation> images;
    qint64 at = 2;
    int visited = 0;
    for (;;) {
        const int type = t.U16(at);
        if (!t.Ok() || type == 0)
            break;
        const int count = t.U16(at + 2);
        at += 8;
        for (int i = 0; i < count && t.Ok(); ++i, at += 12) {
            if (++visited > kIconMaxDirectoryEntries)
                break;
            const qint64 offset = qint64(t.U16(at)) << shift;
            const qint64 length = qint64(t.U16(at + 2)) << shift;
            const int id = t.U16(at + 6);
            if (!t.Ok())
                break;
            if (type == (kNeTypeInteger | kRtGroupIcon) && groups.size() < kIconMaxIcons)
                groups.append({nameAt(id), {offset, length}});
            else if (type == (kNeTypeInteger | kRtIcon) && (id & kNeTypeInteger))
                images.insert(id & 0x7fff, {offset, length});
        }
        if (visited > kIconMaxDirectoryEntries)
            break;
    }

    QList<IconInfo> icons;
    for (const NeResource& g : groups) {
        // Lengths are rounded up to the alignment, so the group may reach past the file's end.
        const qint64 length = qMin(g.where.size, source.Size() - g.where.offset);
        const auto bytes = source.Contains(g.where.offset, length) && length <= kIconMaxImageBytes
                               ? source.Read(g.where.offset, length)
                               : std::nullopt;
        if (!bytes)
            continue;
        IconInfo icon =
            ResolveIconGroup(source, *bytes, [&](int id) -> std::optional<ImageLocation> {
                const auto it = images.constFind(id);
                if (it == images.constEnd())
                    return std::nullopt;
                ImageLocation where = *it;
                where.size = qMax<qint64>(0, qMin(where.size, source.Size() - where.offset));
                return where;
            });
        icon.name = g.name;
        icons.append(icon);
    }
    if (groups.isEmpty())
        *error = QStringLiteral("the module holds no icons");
    return icons;
}

// --- PE ---------------------------------------------------------------------------------------

namespace {

constexpr quint32 kPeHighBit = 0x80000000u;
constexpr int kPeMaxSections = 1024;

struct Section
{
    quint32 virtualAddress = 0;
    quint32 rawSize = 0;
    quint32 rawOffset = 0;
};

class PeResources
{
public:
    PeResources(const ByteSource& source, QList<Section> sections, qint64 root)
        : m_source(source), m_sections(std::move(sections)), m_root(root)
    {
    }

    // The file offset of an address of the loaded image; -1 when no section holds it.
    qint64 FileOffset(quint32 rva, quint32 length) const
    {
        for (const Section& s : m_sections)
            if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize &&
                length <= s.rawSize - (rva - s.virtualAddress))
                return qint64(s.rawOffset) + (rva - s.virtualAddress);
        return -1;
    }

    struct Entry
    {
        quint32 name = 0;   // an id, or kPeHighBit + offset of a name string
        quint32 target = 0; // kPeHighBit + offset of a directory, or offset of a data entry
    };

    // The entries of the directory at `offset` from the root, in their stored order.
    QList<Entry> Directory(quint32 offset)
    {
        const auto head = m_source.Read(m_root + offset, 16);
        if (!head)
            return {};
        Fields h(*head);
        const int count = h.U16(12) + h.U16(14);
        if (m_visited + count > kIconMaxDirectoryEntries)
            return {};
        m_visited += count;
        const auto bytes = m_source.Read(m_root + offset + 16, 8 * qint64(count));
        if (!bytes)
            return {};
        Fields f(*bytes);
        QList<Entry> entries;
        entries.reserve(count);
        for (int i = 0; i < count; ++i)
            entries.append({f.U32(8 * i), f.U32(8 * i + 4)});
        return entries;
    }

    // The data of an entry: the first leaf below it (the first language of a resource).
    std::optional<ImageLocation> Data(quint32 target)
    {
        if (target & kPeHighBit) {
            const QList<Entry> languages = Directory(target & ~kPeHighBit);
            for (const Entry& e : languages)
                if (!(e.target & kPeHighBit))
                    return Data(e.target);
            return std::nullopt;
        }
        const auto entry = m_source.Read(m_root + target, 16);
        if (!entry)
            return std::nullopt;
        Fields f(*entry);
        const quint32 rva = f.U32(0);
        const quint32 size = f.U32(4);
        const qint64 offset = FileOffset(rva, size);
        if (offset < 0)
            return std::nullopt;
        return ImageLocation{offset, size};
    }

    QString Name(quint32 name)
    {
        if (!(name & kPeHighBit))
            return QString::number(name);
        // A counted UTF-16 string.
        const qint64 at = m_root + (name & ~kPeHighBit);
        const auto length = m_source.Read(at, 2);
        if (!length)
            return {};
        const int chars = qMin<int>(Fields(*length).U16(0), 256);
        const auto text = m_source.Read(at + 2, 2 * qint64(chars));
        if (!text)
            return {};
        QString s(chars, Qt::Uninitialized);
        for (int i = 0; i < chars; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(text->constData() + 2 * i));
        return s;
    }

private:
    const ByteSource& m_source;
    QList<Section> m_sections;
    qint64 m_root;
    int m_visited = 0;
};

} // namespace

QList<IconInfo> ReadPeDirectory(const ByteSource& source, qint64 peHeader, QString* error)
{
    auto fail = [error](const QString& why) {
        *error = why;
        return QList<IconInfo>();
    };
    const auto coff = source.Read(peHeader, 24 + 2);
    if (!coff)
        return fail(QStringLiteral("the module header is cut short"));
    Fields c(*coff);
    const int sectionCount = c.U16(6);
    const int optionalSize = c.U16(20);
    const qint64 optional = peHeader + 24;
    const int magic = c.U16(24);
    // The data directories of 32-bit and 64-bit images start at different places.
    const int dirs = magic == 0x10b ? 96 : magic == 0x20b ? 112 : -1;
    if (dirs < 0)
        return fail(QStringLiteral("unknown kind of program file"));
    const auto opt = source.Read(optional, optionalSize);
    if (!opt || sectionCount > kPeMaxSections)
        return fail(QStringLiteral("the module header is damaged"));
    Fields o(*opt);
    const quint32 dirCount = o.U32(dirs - 4);
    const quint32 resourceRva = o.U32(dirs + 2 * 8);
    if (!o.Ok() || dirCount < 3 || resourceRva == 0)
        return fail(QStringLiteral("the module has no resources"));

    const auto table = source.Read(optional + optionalSize, 40 * qint64(sectionCount));
    if (!table)
        return fail(QStringLiteral("the section table is cut short"));
    Fields s(*table);
    QList<Section> sections;
    for (int i = 0; i < sectionCount; ++i)
        sections.append({s.U32(40 * i + 12), s.U32(40 * i + 16), s.U32(40 * i + 20)});

    PeResources res(source, sections, 0);
    const qint64 root = res.FileOffset(resourceRva, 16);
    if (root < 0)
        return fail(QStringLiteral("the resource directory lies outside the file"));
    PeResources r(source, sections, root);

    QList<PeResources::Entry> groups;
    QHash<int, quint32> images;
    for (const PeResources::Entry& type : r.Directory(0)) {
        if ((type.name & kPeHighBit) || !(type.target & kPeHighBit))
            continue;
        if (type.name == kRtGroupIcon) {
            for (const PeResources::Entry& e : r.Directory(type.target & ~kPeHighBit))
                if (groups.size() < kIconMaxIcons)
                    groups.append(e);
        } else if (type.name == kRtIcon) {
            for (const PeResources::Entry& e : r.Directory(type.target & ~kPeHighBit))
                if (!(e.name & kPeHighBit) && e.name <= 0xffff && !images.contains(int(e.name)))
                    images.insert(int(e.name), e.target);
        }
    }

    QList<IconInfo> icons;
    for (const PeResources::Entry& g : groups) {
        const auto where = r.Data(g.target);
        const auto bytes = where && where->size <= kIconMaxImageBytes
                               ? source.Read(where->offset, where->size)
                               : std::nullopt;
        if (!bytes)
            continue;
        IconInfo icon =
            ResolveIconGroup(source, *bytes, [&](int id) -> std::optional<ImageLocation> {
                const auto it = images.constFind(id);
                return it == images.constEnd() ? std::nullopt : r.Data(*it);
            });
        icon.name = r.Name(g.name);
        icons.append(icon);
    }
    if (groups.isEmpty())
        *error = QStringLiteral("the module holds no icons");
    return icons;
}

} // namespace orv::iconlib

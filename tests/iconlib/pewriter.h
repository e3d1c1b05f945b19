#pragma once
// A minimal resource-only PE module (one ".rsrc" section) holding icons, for tests of the icon
// library reader. Groups are stored in the order given, so a test can check that the reader
// keeps a directory's own order; a group with a name gets a named entry.
#include "iconlib/iconlibrarywriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orv::testing {

struct PeOptions
{
    bool wide = false;           // a 64-bit optional header
    quint32 sectionRva = 0x3000; // where the resource section is loaded
};

namespace pe {

inline void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
inline void put32(QByteArray& b, quint32 v)
{
    put16(b, int(v & 0xffff));
    put16(b, int(v >> 16));
}
inline void set32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace pe

inline QByteArray MakePeModule(const QList<IconResourceImages>& icons, PeOptions options = {})
{
    using namespace pe;
    struct Leaf
    {
        quint32 name; // id, or 0x80000000 | string offset (set later)
        QString text;
        QByteArray data;
    };
    QList<Leaf> images, groups;
    int nextId = 1;
    for (int i = 0; i < icons.size(); ++i) {
        groups.append({quint32(i + 1), icons[i].name, IconGroupResource(icons[i].images, nextId)});
        for (const QByteArray& image : icons[i].images)
            images.append({quint32(nextId++), QString(), image});
    }

    // Layout inside the section: root directory, the two type directories, one language
    // directory per resource, the data entries, the name strings, then the data.
    const quint32 root = 0;
    const quint32 iconDir = root + 16 + 2 * 8;
    const quint32 groupDir = iconDir + 16 + 8 * quint32(images.size());
    quint32 at = groupDir + 16 + 8 * quint32(groups.size());
    const quint32 langDirs = at;
    const quint32 resources = quint32(images.size() + groups.size());
    at += 24 * resources;
    const quint32 dataEntries = at;
    at += 16 * resources;
    const quint32 strings = at;
    QByteArray names;
    for (Leaf& g : groups)
        if (!g.text.isEmpty()) {
            g.name = 0x80000000u | (strings + quint32(names.size()));
            put16(names, int(g.text.size()));
            for (QChar c : g.text)
                put16(names, c.unicode());
        }
    at += quint32(names.size());
    at = (at + 3) & ~3u;
    const quint32 dataStart = at;

    QByteArray sec;
    auto dir = [&](int named, int ids) {
        put32(sec, 0);
        put32(sec, 0);
        put16(sec, 4);
        put16(sec, 0);
        put16(sec, named);
        put16(sec, ids);
    };
    dir(0, 2);
    put32(sec, 3);
    put32(sec, 0x80000000u | iconDir);
    put32(sec, 14);
    put32(sec, 0x80000000u | groupDir);
    QList<const Leaf*> all;
    dir(0, int(images.size()));
    for (const Leaf& l : images) {
        put32(sec, l.name);
        put32(sec, 0x80000000u | (langDirs + 24 * quint32(all.size())));
        all.append(&l);
    }
    int named = 0;
    for (const Leaf& g : groups)
        named += (g.name & 0x80000000u) ? 1 : 0;
    dir(named, int(groups.size()) - named);
    for (const Leaf& g : groups) {
        put32(sec, g.name);
        put32(sec, 0x80000000u | (langDirs + 24 * quint32(all.size())));
        all.append(&g);
    }
    for (int i = 0; i < all.size(); ++i) {
        dir(0, 1);
        put32(sec, 0x409);
        put32(sec, dataEntries + 16 * quint32(i));
    }
    quint32 dataAt = dataStart;
    QByteArray data;
    for (const Leaf* l : all) {
        put32(sec, options.sectionRva + dataAt);
        put32(sec, quint32(l->data.size()));
        put32(sec, 0);
        put32(sec, 0);
        data += l->data;
        while (data.size() % 4)
            data.append('\0');
        dataAt = dataStart + quint32(data.size());
    }
    sec += names;
    while (sec.size() < qsizetype(dataStart))
        sec.append('\0');
    sec += data;
    const quint32 rawSize = (quint32(sec.size()) + 0x1ff) & ~0x1ffu;
    sec.append(QByteArray(rawSize - sec.size(), '\0'));

    // Headers: DOS header, signature, file header, optional header, one section header.
    const int optionalSize = options.wide ? 240 : 224;
    QByteArray file(0x40, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    set32(file, 0x3c, 0x40);
    file += QByteArray("PE\0\0", 4);
    put16(file, options.wide ? 0x8664 : 0x14c);
    put16(file, 1);
    put32(file, 0);
    put32(file, 0);
    put32(file, 0);
    put16(file, optionalSize);
    put16(file, 0x2102);
    const qsizetype optional = file.size();
    file.append(QByteArray(optionalSize, '\0'));
    auto set16 = [&](qsizetype at16, int v) {
        file[at16] = char(v & 0xff);
        file[at16 + 1] = char((v >> 8) & 0xff);
    };
    set16(optional, options.wide ? 0x20b : 0x10b);
    const int dirs = options.wide ? 112 : 96;
    set32(file, optional + 32, 0x1000);                      // section alignment
    set32(file, optional + 36, 0x200);                       // file alignment
    set32(file, optional + 56, options.sectionRva + 0x1000); // size of image
    set32(file, optional + 60, 0x200);                       // size of headers
    set16(optional + 68, 2);                                 // graphical subsystem
    set32(file, optional + dirs - 4, 16);
    set32(file, optional + dirs + 16, options.sectionRva);
    set32(file, optional + dirs + 20, quint32(sec.size()));
    QByteArray section(".rsrc\0\0\0", 8);
    put32(section, quint32(sec.size()));
    put32(section, options.sectionRva);
    put32(section, rawSize);
    put32(section, 0x200);
    put32(section, 0);
    put32(section, 0);
    put16(section, 0);
    put16(section, 0);
    put32(section, 0x40000040u);
    file += section;
    file.append(QByteArray(0x200 - file.size(), '\0'));
    return file + sec;
}

} // namespace orv::testing

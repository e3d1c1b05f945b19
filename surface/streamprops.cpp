/*
 * Helpers behind the property list builder. They look a name up in a property list, write colours
 * and cursors as identifiers when a name exists and as integers otherwise, map enumeration
 * identifiers to ordinals, and build a copy of a property list that range-checks the bounds.
 */
#include "surface/streamprops.h"

#include "surface/tggraphiccontrol.h"

#include <array>

namespace orv {

const TStreamProperty* TStreamProperties::find(const QByteArray& name) const
{
    // The search is linear and takes the first match. If a derived class appends a name the
    // inherited list already holds, the inherited entry is the one found.
    for (const TStreamProperty& p : m_list)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void WriteColorValue(TStreamWriter& w, TColor c)
{
    if (const auto ident = ColorToIdent(c))
        w.writeIdent(ident->toLatin1());
    else
        w.writeInteger(c);
}

TColor ReadColorValue(TStreamReader& r)
{
    // Any tag other than an identifier goes to readInteger. An identifier that names no colour is
    // an invalid property value.
    if (r.nextValue() != vaIdent)
        return r.readInteger();
    const auto c = IdentToColor(QString::fromLatin1(r.readIdent()));
    if (!c)
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    return *c;
}

namespace {
struct CursorName
{
    qint32 value;
    const char* name;
};
// The standard cursors by name; crSize is the older name of crSizeAll and is only read.
constexpr std::array<CursorName, 23> kCursors{{
    {0, "crDefault"},     {-1, "crNone"},       {-2, "crArrow"},    {-3, "crCross"},
    {-4, "crIBeam"},      {-22, "crSizeAll"},   {-6, "crSizeNESW"}, {-7, "crSizeNS"},
    {-8, "crSizeNWSE"},   {-9, "crSizeWE"},     {-10, "crUpArrow"}, {-11, "crHourGlass"},
    {-12, "crDrag"},      {-13, "crNoDrop"},    {-14, "crHSplit"},  {-15, "crVSplit"},
    {-16, "crMultiDrag"}, {-17, "crSQLWait"},   {-18, "crNo"},      {-19, "crAppStart"},
    {-20, "crHelp"},      {-21, "crHandPoint"}, {-22, "crSize"},
}};
} // namespace

std::optional<QByteArray> CursorToIdent(qint32 cursor)
{
    // crSizeAll and crSize share -22, and the scan returns the first match. So -22 is written as
    // crSizeAll, while reading "CRSIZE" still gives -22.
    for (const CursorName& c : kCursors)
        if (c.value == cursor)
            return QByteArray(c.name);
    return std::nullopt;
}

std::optional<qint32> IdentToCursor(const QByteArray& ident)
{
    for (const CursorName& c : kCursors)
        if (ident.compare(c.name, Qt::CaseInsensitive) == 0)
            return c.value;
    return std::nullopt;
}

qint32 EnumOrdinal(const QList<QByteArray>& names, const QByteArray& ident)
{
    // For example, names {"fsBold", "fsItalic"} with "FSITALIC" give 1. An identifier with no
    // match throws instead of returning a fallback.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(ident, Qt::CaseInsensitive) == 0)
            return qint32(i);
    throw EStreamError(StreamMessages::InvalidPropertyValue());
}

TStreamProperties WithCheckedBounds(const TStreamProperties& base)
{
    TStreamProperties out;
    // p is a copy, so its read function can be replaced; isDefault, write, kind and group are kept
    // as they were.
    for (TStreamProperty p : base.list()) {
        const QByteArray name = p.name.toLower();
        const int edge = name == "left"     ? 0
                         : name == "top"    ? 1
                         : name == "width"  ? 2
                         : name == "height" ? 3
                                            : -1;
        if (edge >= 0)
            p.read = [edge](TStreamReader& r, TGGraphicControl& o) {
                const qint32 v = r.readInteger();
                if (v < -kMaxObjectCoordinate || v > kMaxObjectCoordinate)
                    throw EStreamError(StreamMessages::InvalidPropertyValue());
                // Only the edge being read changes, and the others come from the current bounds.
                // For example, bounds (10, 20, 100, 30) and a stored Width of 50 give
                // SetBounds(10, 20, 50, 30).
                int b[4] = {o.Left(), o.Top(), o.Width(), o.Height()};
                b[edge] = v;
                o.SetBounds(b[0], b[1], b[2], b[3]);
            };
        out.append(std::move(p));
    }
    return out;
}

} // namespace orv

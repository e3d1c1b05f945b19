#pragma once
// Published properties of page objects, declared once per class: name, kind, stream default,
// a getter and a store. The store sets the value without side effects (the object is loading
// while its record is read); the object recomputes its derived state when loading ends.
//
// A class builds its list from its base class's list, so a record carries the properties
// from the base class down to the most derived one, each class's in declaration order:
//
//   const TStreamProperties& TGMyObject::StreamProperties() const
//   {
//       static const TStreamProperties list =
//           TPropertyListBuilder<TGMyObject>(TGGraphicControl::StreamProperties())
//               .integer("Depth", &TGMyObject::Depth, &TGMyObject::StoreDepth, 0)
//               .color("BackColor", &TGMyObject::BackColor, &TGMyObject::StoreBackColor)
//               .build();
//       return list;
//   }
#include "core/colors.h"
#include "core/font.h"
#include "surface/stream.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace orv {

class TGGraphicControl;

enum class TEmptyString { Skipped, Written };

// What a property holds, for those that list values (the command line's object listing).
enum class TPropertyKind {
    Integer,
    Color,
    Cursor,
    Enumeration,
    Boolean,
    Set,
    Float,
    String,
    Picture,  // a picture's "Data": a graphic's class name and its bytes
    RichText, // a rich text holder's "Data": RTF and four zero bytes
    Bitmap,   // a bitmap's "Data": a 4-byte length and a bitmap file
    Bytes,    // any other defined property holding bytes
    Unknown,
};

struct TStreamProperty
{
    QByteArray name;
    // True when the value equals the stream default and is not written; unset: always written.
    std::function<bool(const TGGraphicControl&)> isDefault;
    std::function<void(TStreamWriter&, const TGGraphicControl&)> write;
    std::function<void(TStreamReader&, TGGraphicControl&)> read;
    // Unknown for properties with an encoding of their own (told by their value's tag).
    TPropertyKind kind = TPropertyKind::Unknown;
    // The object a property belongs to when it is one part of it, such as "Font" for
    // "Font.Color"; empty for a property of its own.
    QByteArray group;
};

class TStreamProperties
{
public:
    void append(TStreamProperty p) { m_list.append(std::move(p)); }
    // Property names compare without regard to case, as identifiers do.
    const TStreamProperty* find(const QByteArray& name) const;
    const QList<TStreamProperty>& list() const { return m_list; }

private:
    QList<TStreamProperty> m_list;
};

// Encoding helpers shared by the property kinds.
void WriteColorValue(TStreamWriter& w, TColor c);
TColor ReadColorValue(TStreamReader& r);
std::optional<QByteArray> CursorToIdent(qint32 cursor);
std::optional<qint32> IdentToCursor(const QByteArray& ident);
// The ordinal of an enumeration identifier (case-insensitive), or an "Invalid property value".
qint32 EnumOrdinal(const QList<QByteArray>& names, const QByteArray& ident);

// Coordinates a page object can have: a page is a few thousand pixels even zoomed in.
constexpr qint32 kMaxObjectCoordinate = 1000000;
// A copy of a property list whose Left, Top, Width and Height refuse coordinates no page can
// hold ("Invalid property value"): they would overflow the rectangle arithmetic of the surface
// and of an object's layout.
TStreamProperties WithCheckedBounds(const TStreamProperties& base);

template <class C> class TPropertyListBuilder
{
public:
    template <class T> using Get = std::function<T(const C&)>;
    template <class T> using Store = std::function<void(C&, T)>;

    explicit TPropertyListBuilder(const TStreamProperties& inherited) : m_props(inherited) {}

    TPropertyListBuilder& integer(const char* name, Get<qint32> get, Store<qint32> store,
                                  std::optional<qint32> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get](TStreamWriter& w, const C& o) { w.writeInteger(get(o)); },
            [store](TStreamReader& r, C& o) { store(o, r.readInteger()); }, TPropertyKind::Integer);
        return *this;
    }

    // Colours are written by name when the value has one, else as an integer.
    TPropertyListBuilder& color(const char* name, Get<TColor> get, Store<TColor> store,
                                std::optional<TColor> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get](TStreamWriter& w, const C& o) { WriteColorValue(w, get(o)); },
            [store](TStreamReader& r, C& o) { store(o, ReadColorValue(r)); }, TPropertyKind::Color);
        return *this;
    }

    TPropertyListBuilder& cursor(const char* name, Get<qint32> get, Store<qint32> store,
                                 std::optional<qint32> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get](TStreamWriter& w, const C& o) {
                const qint32 v = get(o);
                if (const auto ident = CursorToIdent(v))
                    w.writeIdent(*ident);
                else
                    w.writeInteger(v);
            },
            [store](TStreamReader& r, C& o) {
                if (r.nextValue() != vaIdent) {
                    store(o, r.readInteger());
                    return;
                }
                const auto v = IdentToCursor(r.readIdent());
                if (!v)
                    throw EStreamError(StreamMessages::InvalidPropertyValue());
                store(o, *v);
            },
            TPropertyKind::Cursor);
        return *this;
    }

    // An enumeration other than Boolean, written as the identifier of its value.
    TPropertyListBuilder& enumeration(const char* name, QList<QByteArray> names, Get<qint32> get,
                                      Store<qint32> store, std::optional<qint32> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get, names](TStreamWriter& w, const C& o) {
                const qint32 v = get(o);
                if (v < 0 || v >= names.size())
                    throw EStreamError(StreamMessages::InvalidPropertyValue());
                w.writeIdent(names[v]);
            },
            [store, names](TStreamReader& r, C& o) { store(o, EnumOrdinal(names, r.readIdent())); },
            TPropertyKind::Enumeration);
        return *this;
    }

    TPropertyListBuilder& boolean(const char* name, Get<bool> get, Store<bool> store,
                                  std::optional<bool> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get](TStreamWriter& w, const C& o) { w.writeBoolean(get(o)); },
            [store](TStreamReader& r, C& o) { store(o, r.readBoolean()); }, TPropertyKind::Boolean);
        return *this;
    }

    // A set of up to 32 members; bit i of the value is the member names[i].
    TPropertyListBuilder& set(const char* name, QList<QByteArray> names, Get<quint32> get,
                              Store<quint32> store, std::optional<quint32> def = std::nullopt)
    {
        add(
            name, defaultTest(get, def),
            [get, names](TStreamWriter& w, const C& o) {
                const quint32 v = get(o);
                QList<QByteArray> members;
                for (int i = 0; i < names.size() && i < 32; ++i)
                    if (v & (1u << i))
                        members.append(names[i]);
                w.writeSet(members);
            },
            [store, names](TStreamReader& r, C& o) {
                quint32 v = 0;
                for (const QByteArray& m : r.readSet()) {
                    const qint32 bit = EnumOrdinal(names, m);
                    if (bit >= 32)
                        throw EStreamError(StreamMessages::InvalidPropertyValue());
                    v |= 1u << bit;
                }
                store(o, v);
            },
            TPropertyKind::Set);
        return *this;
    }

    // Skipped when 0.
    TPropertyListBuilder& floating(const char* name, Get<double> get, Store<double> store)
    {
        add(
            name, [get](const TGGraphicControl& o) { return get(static_cast<const C&>(o)) == 0; },
            [get](TStreamWriter& w, const C& o) { w.writeFloat(get(o)); },
            [store](TStreamReader& r, C& o) { store(o, r.readFloat()); }, TPropertyKind::Float);
        return *this;
    }

    // Skipped when empty. A property whose constructor value is not empty should be declared
    // with TEmptyString::Written: otherwise a value the user emptied would come back as the
    // constructor's value after a load.
    TPropertyListBuilder& string(const char* name, Get<QString> get, Store<QString> store,
                                 TEmptyString empty = TEmptyString::Skipped)
    {
        std::function<bool(const TGGraphicControl&)> isDefault;
        if (empty == TEmptyString::Skipped)
            isDefault = [get](const TGGraphicControl& o) {
                return get(static_cast<const C&>(o)).isEmpty();
            };
        add(
            name, std::move(isDefault),
            [get](TStreamWriter& w, const C& o) { w.writeString(get(o)); },
            [store](TStreamReader& r, C& o) { store(o, r.readString()); }, TPropertyKind::String);
        return *this;
    }

    // A font written in place as prefix.Color, prefix.Height, prefix.Name and prefix.Style.
    // Records from elsewhere may carry Charset, Pitch or Size as well: Size is taken, the
    // other two are read and dropped (this program's fonts keep neither).
    TPropertyListBuilder& font(const char* prefix, std::function<const TFont&(const C&)> get,
                               std::function<TFont&(C&)> access)
    {
        const QByteArray p = QByteArray(prefix) + '.';
        m_group = prefix;
        color((p + "Color").constData(), [get](const C& o) { return get(o).Color(); },
              [access](C& o, TColor v) { access(o).SetColor(v); });
        integer((p + "Height").constData(), [get](const C& o) { return get(o).Height(); },
                [access](C& o, qint32 v) { access(o).SetHeight(v); });
        // An empty name is written too: skipped, it would read back as the default "Arial".
        string((p + "Name").constData(), [get](const C& o) { return get(o).Name(); },
               [access](C& o, const QString& v) { access(o).SetName(v); }, TEmptyString::Written);
        set((p + "Style").constData(), {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
            [get](const C& o) { return quint32(get(o).Style()); },
            [access](C& o, quint32 v) { access(o).SetStyle(TFontStyles(v)); });
        readOnly((p + "Size").constData(),
                 [access](TStreamReader& r, C& o) { access(o).SetSize(r.readInteger()); });
        readOnly((p + "Charset").constData(),
                 [](TStreamReader& r, C&) { discardIntegerOrIdent(r); });
        readOnly((p + "Pitch").constData(), [](TStreamReader& r, C&) { (void)r.readIdent(); });
        m_group.clear();
        return *this;
    }

    // A defined property holding bytes (a picture's, a bitmap's or a rich text's "Data"),
    // written only when there are bytes.
    TPropertyListBuilder& binary(const char* name, Get<QByteArray> get, Store<QByteArray> store,
                                 TPropertyKind kind = TPropertyKind::Bytes)
    {
        add(
            name,
            [get](const TGGraphicControl& o) { return get(static_cast<const C&>(o)).isEmpty(); },
            [get](TStreamWriter& w, const C& o) { w.writeBinary(get(o)); },
            [store](TStreamReader& r, C& o) { store(o, r.readBinary()); }, kind);
        return *this;
    }

    // A name accepted when reading but never written.
    TPropertyListBuilder& readOnly(const char* name, std::function<void(TStreamReader&, C&)> read)
    {
        add(
            name, [](const TGGraphicControl&) { return true; }, {}, std::move(read));
        return *this;
    }

    // Any other encoding.
    TPropertyListBuilder& custom(TStreamProperty p)
    {
        m_props.append(std::move(p));
        return *this;
    }

    TStreamProperties build() const { return m_props; }

private:
    static void discardIntegerOrIdent(TStreamReader& r)
    {
        if (r.nextValue() == vaIdent)
            (void)r.readIdent();
        else
            (void)r.readInteger();
    }

    template <class T>
    static std::function<bool(const TGGraphicControl&)> defaultTest(Get<T> get,
                                                                    std::optional<T> def)
    {
        if (!def)
            return {};
        return [get, v = *def](const TGGraphicControl& o) {
            return get(static_cast<const C&>(o)) == v;
        };
    }

    void add(const char* name, std::function<bool(const TGGraphicControl&)> isDefault,
             std::function<void(TStreamWriter&, const C&)> write,
             std::function<void(TStreamReader&, C&)> read,
             TPropertyKind kind = TPropertyKind::Unknown)
    {
        TStreamProperty p;
        p.name = name;
        p.kind = kind;
        p.group = m_group;
        p.isDefault = std::move(isDefault);
        if (write)
            p.write = [write](TStreamWriter& w, const TGGraphicControl& o) {
                write(w, static_cast<const C&>(o));
            };
        p.read = [read](TStreamReader& r, TGGraphicControl& o) { read(r, static_cast<C&>(o)); };
        m_props.append(std::move(p));
    }

    TStreamProperties m_props;
    QByteArray m_group; // set while a font's parts are added
};

} // namespace orv

// The value encoding: writing rules, the readers' acceptance rules and damaged input.
#include "surface/stream.h"
#include "tests/stream/bytes.h"

#include <QBuffer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::Bytes;

namespace {

// Runs the given writes against an in-memory buffer and returns the bytes they produced.
QByteArray written(const std::function<void(TStreamWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    write(w);
    return buffer.data();
}

// Runs `read` on the bytes and returns the error message ("" when none was raised).
QString readError(const QByteArray& bytes, const std::function<void(TStreamReader&)>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    try {
        read(r);
    } catch (const EStreamError& e) {
        return e.message();
    }
    return QString();
}

// Reads one value with the given reader method and also checks that the value used up every byte.
template <class T> T readBack(const QByteArray& bytes, T (TStreamReader::*fn)())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    T v = (r.*fn)();
    EXPECT_TRUE(buffer.atEnd()) << "value left bytes unread";
    return v;
}

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

} // namespace

// Tag 0x02 is used for -128..127, 0x03 for the 16-bit range and 0x04 otherwise, all little-endian;
// for example 40000 is 0x9C40, which is above 32767, so it is written as 04 40 9c 00 00.
TEST(StreamCodec, IntegersTakeTheSmallestTagAndReadBack)
{
    const struct
    {
        qint32 value;
        const char* bytes;
    } cases[] = {
        {0, "0200"},
        {127, "027f"},
        {-128, "0280"},
        {128, "038000"},
        {-129, "037fff"},
        {32767, "03ff7f"},
        {-32768, "030080"},
        {32768, "0400800000"},
        {40000, "04409c0000"},
        {-32769, "04ff7fffff"},
        {1998, "03ce07"},
        {16777215, "04ffffff00"},
        {INT32_MIN, "0400000080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&](TStreamWriter& w) { w.writeInteger(c.value); }).toHex(),
                  QByteArray(c.bytes))
            << c.value;
        EXPECT_EQ(readBack(hex(c.bytes), &TStreamReader::readInteger), c.value) << c.value;
    }
}

// Tag 0x06 has a one-byte length, which fits up to 255 characters; 0x0C has a 32-bit length; 0x14
// holds UTF-8 with a 32-bit byte count.
TEST(StreamCodec, StringsAreWindows1252WithUtf8ForTheRest)
{
    const QString s255(255, QLatin1Char('a'));
    const QString s256(256, QLatin1Char('b'));
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Text"), Bytes().str("Text")},
        {QString(), hex("0600")},
        {QStringLiteral("M\u00e4rz \u20ac"), hex("06064de4727a2080")},
        {s255, Bytes().str(s255.toLatin1())},
        {s256, Bytes().raw({0x0C}).length32(256).raw(s256.toLatin1())},
        // Text Windows-1252 cannot hold is kept whole, as a UTF-8 string.
        {QStringLiteral("\u65e5\u672c \u20ac"),
         Bytes().raw({0x14}).length32(10).raw(QStringLiteral("\u65e5\u672c \u20ac").toUtf8())},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&](TStreamWriter& w) { w.writeString(c.text); }).toHex(),
                  c.bytes.toHex());
        EXPECT_EQ(readBack(c.bytes, &TStreamReader::readString), c.text);
    }
}

// The names true, false and nil are matched without regard to case and written as the single tags
// 09, 08 and 0D; reading them gives the canonical spelling back.
TEST(StreamCodec, IdentifiersAndBooleans)
{
    const struct
    {
        QByteArray ident;
        QByteArray bytes;
        QByteArray readAs;
    } cases[] = {
        {"clBlack", Bytes().ident("clBlack"), "clBlack"},
        {"true", hex("09"), "True"},
        {"FALSE", hex("08"), "False"},
        {"Nil", hex("0d"), "nil"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&](TStreamWriter& w) { w.writeIdent(c.ident); }).toHex(),
                  c.bytes.toHex());
        EXPECT_EQ(readBack(c.bytes, &TStreamReader::readIdent), c.readAs);
    }
    EXPECT_EQ(written([](TStreamWriter& w) {
                  w.writeBoolean(true);
                  w.writeBoolean(false);
              }).toHex(),
              QByteArray("0908"));
    // A Boolean is an identifier, whichever of the two forms a writer chose.
    const struct
    {
        QByteArray bytes;
        bool value;
    } booleans[] = {{hex("09"), true},
                    {hex("08"), false},
                    {Bytes().ident("True"), true},
                    {Bytes().ident("False"), false},
                    {Bytes().ident("true"), true}};
    for (const auto& b : booleans)
        EXPECT_EQ(readBack(b.bytes, &TStreamReader::readBoolean), b.value)
            << b.bytes.toHex().constData();
}

// Ten bytes hold an 8-byte mantissa with its explicit leading bit, then a 2-byte sign and exponent
// with bias 16383; 1.0 is mantissa 0x8000... with exponent 0x3FFF, and 0.25 has exponent 0x3FFD.
TEST(StreamCodec, ExtendedFloats)
{
    const struct
    {
        double value;
        const char* bytes;
    } cases[] = {
        {1.0, "0000000000000080ff3f"},   {-2.5, "00000000000000a000c0"},
        {0.25, "0000000000000080fd3f"},  {0.0, "00000000000000000000"},
        {1e300, "00e0ac0340e421bfe343"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToExtended(c.value).toHex(), QByteArray(c.bytes)) << c.value;
        EXPECT_EQ(ExtendedToDouble(hex(c.bytes).constData()), c.value) << c.value;
    }
    // Values beyond a double's range become infinity or zero, never garbage.
    EXPECT_TRUE(std::isinf(ExtendedToDouble(hex("0000000000000080fe7f").constData())));
    EXPECT_EQ(ExtendedToDouble(hex("00000000000000800100").constData()), 0.0);
    // Floats are read from any integer tag as well.
    EXPECT_EQ(readBack(hex("03e803"), &TStreamReader::readFloat), 1000.0);
    EXPECT_EQ(readBack(hex("050000000000000080ff3f"), &TStreamReader::readFloat), 1.0);
}

// Each reader accepts only its own tags, and any other tag fails with "Invalid property value": an
// integer where a Boolean is expected, an empty set given to readBinary, a lone integer tag to
// readListBegin, and tag 0x0F to skipValue.
TEST(StreamCodec, ReadersRejectOtherTags)
{
    const QString invalid = QStringLiteral("Invalid property value");
    const struct
    {
        QByteArray bytes;
        std::function<void(TStreamReader&)> read;
    } cases[] = {
        {Bytes().str("7"), [](TStreamReader& r) { r.readInteger(); }},
        {hex("050000000000000080ff3f"), [](TStreamReader& r) { r.readInteger(); }},
        {Bytes().ident("x"), [](TStreamReader& r) { r.readString(); }},
        {hex("0205"), [](TStreamReader& r) { r.readIdent(); }},
        {hex("0201"), [](TStreamReader& r) { r.readBoolean(); }},
        {Bytes().ident("clBlack"), [](TStreamReader& r) { r.readBoolean(); }},
        {Bytes().str("x"), [](TStreamReader& r) { r.readFloat(); }},
        {hex("0b00"), [](TStreamReader& r) { r.readBinary(); }},
        {hex("02"), [](TStreamReader& r) { r.readListBegin(); }},
        {hex("0f"), [](TStreamReader& r) { r.skipValue(); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(c.bytes, c.read), invalid) << c.bytes.toHex().constData();
}

TEST(StreamCodec, SetsAndCollectionsAreSkippedWhole)
{
    // A set is tag 0x0B, then each member's name, then an empty name (the 0 byte) that ends it.
    const QByteArray set = Bytes().raw({0x0B}).name("fsBold").name("fsUnderline").raw({0});
    EXPECT_EQ(written([](TStreamWriter& w) { w.writeSet({"fsBold", "fsUnderline"}); }), set);
    EXPECT_EQ(readBack(set, &TStreamReader::readSet), (QList<QByteArray>{"fsBold", "fsUnderline"}));

    // A collection of two items (the first with its position), then a marker value.
    const QByteArray bytes =
        Bytes().raw({0x0E}).i8(0).listBegin().name("Width").i8(5).end().listBegin().end().end().i8(
            42);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    const TStreamValue v = r.readAnyValue();
    ASSERT_EQ(v.collection.size(), 2);
    // The first pair of the first item holds the property name and its value.
    EXPECT_EQ(v.collection[0][0].first, "Width");
    EXPECT_EQ(r.readInteger(), 42);
}

TEST(StreamCodec, DamagedInputGivesAnErrorNotACrash)
{
    const QString readErr = QStringLiteral("Stream read error");
    // Every proper prefix of a stream of mixed values ends early.
    const QByteArray whole = Bytes()
                                 .listBegin()
                                 .i32(40000)
                                 .str("abc")
                                 .raw({0x0C})
                                 .length32(3)
                                 .raw("xyz")
                                 .binary("data")
                                 .raw(hex("050000000000000080ff3f"))
                                 .raw({0x0B})
                                 .name("a")
                                 .raw({0})
                                 .end();
    EXPECT_EQ(readError(whole, [](TStreamReader& r) { r.skipValue(); }), QString());
    // Every length from 0 up to one byte short of the whole stream must fail with a read error.
    for (int n = 0; n < whole.size(); ++n)
        EXPECT_EQ(readError(whole.left(n), [](TStreamReader& r) { r.skipValue(); }), readErr) << n;

    // Lengths larger than the data, or negative, fail without allocating them.
    for (const QByteArray& bad : {Bytes().raw({0x0A}).length32(0x7FFFFFFF).raw("ab").bytes(),
                                  Bytes().raw({0x0C}).length32(0xFFFFFFFF).bytes(),
                                  Bytes().raw({0x14}).length32(0x40000000).bytes()})
        EXPECT_EQ(readError(bad, [](TStreamReader& r) { r.skipValue(); }), readErr);

    // Deeply nested lists stop at the nesting limit.
    const QByteArray nested = QByteArray(100000, '\x01') + QByteArray(100000, '\0');
    // 100000 nested list begins are refused with "Invalid property value", not with a read error
    // or a crash.
    EXPECT_EQ(readError(nested, [](TStreamReader& r) { r.skipValue(); }),
              QStringLiteral("Invalid property value"));

    // "TPF1" is not an accepted signature.
    EXPECT_EQ(readError("TPF1", [](TStreamReader& r) { r.readSignature(); }),
              QStringLiteral("Invalid stream format"));
}

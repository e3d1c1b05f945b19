// Component records of page objects: the label record byte for byte, which properties are
// written, reading into live objects, renaming, and what a damaged list leaves behind.
#include "surface/registry.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"
#include "surface/tgbasepanel.h"
#include "tests/stream/bytes.h"
#include "tests/stream/testobjects.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using orv::test::Bytes;
using orv::test::TGTestLabel;

namespace {

// The label record as an existing installation stores it (it writes no BorderStyle).
Bytes labelRecord(const QByteArray& name = "Sample", bool withBorderStyle = false)
{
    // Width 142 needs the 16-bit tag 0x03 followed by 0x8E 0x00 in little-endian order; 0x08 and
    // 0x09 are false and true; Font.Height 0xF3 is -13 as a signed byte; Font.Style 0x0B 0x00 is
    // an empty set.
    Bytes b;
    b.signature()
        .name("TGPLabel")
        .name(name)
        .name("Left")
        .i8(10)
        .name("Top")
        .i8(9)
        .name("Width")
        .raw({0x03, 0x8E, 0x00})
        .name("Height")
        .i8(22)
        .name("Locked")
        .raw({0x08})
        .name("Unselectable")
        .raw({0x08})
        .name("Caption")
        .str("Text")
        .name("Font.Color")
        .ident("clBlack")
        .name("Font.Height")
        .raw({0x02, 0xF3})
        .name("Font.Name")
        .str("Arial")
        .name("Font.Style")
        .raw({0x0B, 0x00})
        .name("Transparent")
        .raw({0x09})
        .name("BackColor")
        .ident("clWhite");
    // BorderStyle is appended only on request, because the writer emits it even though stored
    // records lack it.
    if (withBorderStyle)
        b.name("BorderStyle").ident("bsNone");
    // The first end closes the property list and the second closes the (empty) child list.
    return b.end().end();
}

// Writes a single component record, with its signature, and no surrounding list markers.
QByteArray recordOf(const TGGraphicControl& o)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    WriteComponent(w, o);
    return buffer.data();
}

class ObjectStream : public ::testing::Test
{
protected:
    void SetUp() override { orv::test::RegisterTestObjects(); }

    // Errors from ReadObjectList come back in the result's error field rather than as exceptions;
    // objects land on this fixture's owner and surface.
    TObjectListResult read(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TStreamReader r(&buffer);
        return ReadObjectList(r, &owner, &surface);
    }
    TGTestLabel* label(int i) { return static_cast<TGTestLabel*>(surface.Objects().at(i)); }

    QObject owner;
    TGBasePanel surface;
};

} // namespace

TEST_F(ObjectStream, WritesTheLabelRecordByteForByte)
{
    TGTestLabel l;
    l.setObjectName(QStringLiteral("Sample"));
    l.SetBounds(10, 9, 142, 22);
    // Every property at its default is left out; BorderStyle has no default and is written.
    EXPECT_EQ(recordOf(l).toHex(' '), labelRecord("Sample", true).bytes().toHex(' '));
}

TEST_F(ObjectStream, ReadsTheLabelRecordIntoALoadedObject)
{
    // Wraps the one record in list begin and end markers, as ReadObjectList expects.
    const TObjectListResult res = read(Bytes().listBegin().raw(labelRecord()).end());
    ASSERT_FALSE(res.error) << res.error->toStdString();
    ASSERT_EQ(res.objects.size(), 1);
    TGTestLabel* l = label(0);
    EXPECT_EQ(res.objects[0], l);
    EXPECT_EQ(l->parent(), &owner);
    // The stored name "Sample" is replaced by the first free ComponentN name under the owner.
    EXPECT_EQ(l->objectName(), QStringLiteral("Component0"));
    EXPECT_EQ(l->BoundsRect(), QRect(10, 9, 142, 22));
    EXPECT_EQ(l->Caption, QStringLiteral("Text"));
    EXPECT_EQ(l->Font.Height(), -13);
    EXPECT_EQ(l->Font.Color(), clBlack);
    EXPECT_EQ(l->BorderStyle, orv::test::bsNone); // absent: the constructor value stays
    // Values were stored while loading, without the setters' side effects; Loaded ran once
    // after the list, with loading over.
    EXPECT_EQ(l->sideEffects, 0);
    EXPECT_EQ(l->loadedCalls, 1);
    EXPECT_FALSE(l->Loading());
}

TEST_F(ObjectStream, PropertyKindsWriteByTheirRulesAndReadBack)
{
    const struct
    {
        const char* what;
        std::function<void(TGTestLabel&)> set;
        QByteArray expected; // empty: the property must not appear
        QByteArray name;
    } cases[] = {
        {"colour without a name", [](TGTestLabel& l) { l.BackColor = 0x123456; },
         Bytes().name("BackColor").raw({0x04, 0x56, 0x34, 0x12, 0x00}), "BackColor"},
        {"colour with a name", [](TGTestLabel& l) { l.BackColor = clWhite; },
         Bytes().name("BackColor").ident("clWhite"), "BackColor"},
        {"system colour", [](TGTestLabel& l) { l.BackColor = clBtnFace; },
         Bytes().name("BackColor").ident("clBtnFace"), "BackColor"},
        {"default direction",
         [](TGTestLabel& l) { l.DirectionShadow = orv::test::sdDownRight; },
         {},
         "DirectionShadow"},
        {"other direction", [](TGTestLabel& l) { l.DirectionShadow = orv::test::sdDown; },
         Bytes().name("DirectionShadow").ident("sdDown"), "DirectionShadow"},
        {"integer 127", [](TGTestLabel& l) { l.DepthShadow = 127; },
         Bytes().name("DepthShadow").raw({0x02, 0x7F}), "DepthShadow"},
        {"integer 40000", [](TGTestLabel& l) { l.DepthShadow = 40000; },
         Bytes().name("DepthShadow").raw({0x04, 0x40, 0x9C, 0x00, 0x00}), "DepthShadow"},
        {"font style set", [](TGTestLabel& l) { l.Font.SetStyle(fsBold | fsUnderline); },
         Bytes().name("Font.Style").raw({0x0B}).name("fsBold").name("fsUnderline").raw({0}),
         "Font.Style"},
        // A caption declared to be written when empty comes back empty, not as the
        // constructor's "Text".
        {"empty caption", [](TGTestLabel& l) { l.Caption.clear(); },
         Bytes().name("Caption").raw({0x06, 0x00}), "Caption"},
        // The same for the name of a font, whose constructor value is "Arial".
        {"empty font name", [](TGTestLabel& l) { l.Font.SetName(QString()); },
         Bytes().name("Font.Name").raw({0x06, 0x00}), "Font.Name"},
        {"empty hint", [](TGTestLabel&) {}, {}, "Hint"},
        {"cursor by name", [](TGTestLabel& l) { l.SetCursorForTest(-21); },
         Bytes().name("Cursor").ident("crHandPoint"), "Cursor"},
        {"empty picture data", [](TGTestLabel& l) { l.ImageData.clear(); }, {}, "Image.Data"},
        {"picture data", [](TGTestLabel& l) { l.ImageData = "BM\x01"; },
         Bytes().name("Image.Data").binary("BM\x01"), "Image.Data"},
    };
    for (const auto& c : cases) {
        TGTestLabel source;
        c.set(source);
        const QByteArray record = recordOf(source);
        // Names are stored with a length byte in front, so this looks for the property's name
        // exactly as it would be written.
        if (c.expected.isEmpty())
            EXPECT_FALSE(record.contains(char(c.name.size()) + c.name)) << c.what;
        else
            EXPECT_TRUE(record.contains(c.expected)) << c.what << ": " << record.toHex(' ').data();

        QObject o;
        TGBasePanel s;
        QBuffer buffer;
        // A list-begin byte (0x01) and a list-end byte (0x00) around the record make it a
        // one-object list.
        buffer.setData(QByteArray("\x01") + record + QByteArray(1, '\0'));
        buffer.open(QIODevice::ReadOnly);
        TStreamReader r(&buffer);
        const TObjectListResult res = ReadObjectList(r, &o, &s);
        ASSERT_FALSE(res.error) << c.what;
        const auto* copy = static_cast<const TGTestLabel*>(res.objects.at(0));
        // The copy's record differs only in its name ("Component0" instead of none).
        const int header = 4 + 1 + 8 + 1;
        // Past the names, reading a property and writing it again gives identical bytes, including
        // properties that are left out.
        EXPECT_EQ(recordOf(*copy).mid(header + 10), record.mid(header)) << c.what;
    }
}

TEST_F(ObjectStream, ReadObjectsAreRenamedToTheFirstFreeComponentName)
{
    auto child = [this](const QString& name) {
        auto* c = new QObject(&owner);
        c->setObjectName(name);
    };
    const QByteArray one = Bytes().listBegin().raw(labelRecord()).end();

    // With Component0 and Component2 taken, the first free name is Component1.
    child(QStringLiteral("Component0"));
    child(QStringLiteral("Component2"));
    ASSERT_FALSE(read(one).error);
    EXPECT_EQ(label(0)->objectName(), QStringLiteral("Component1"));

    // With every name up to Component1000 taken, the stored name stays...
    for (int n = 3; n <= 1000; ++n)
        child(QStringLiteral("Component%1").arg(n));
    ASSERT_FALSE(read(one).error);
    EXPECT_EQ(label(1)->objectName(), QStringLiteral("Sample"));
    // ...unless it is taken as well.
    const TObjectListResult res = read(one);
    ASSERT_TRUE(res.error);
    EXPECT_EQ(*res.error, QStringLiteral("A component named Sample already exists"));
    EXPECT_EQ(surface.Objects().size(), 2);
}

TEST_F(ObjectStream, AnErrorKeepsCompleteObjectsAndRemovesTheHalfReadOne)
{
    // Each case puts one bad record between two good ones.
    const QByteArray good = labelRecord();
    const struct
    {
        QByteArray second;
        const char* message;
    } cases[] = {
        {Bytes().signature().name("TGNothing").name("X").end().end(), "Class TGNothing not found"},
        {Bytes().signature().name("TGPLabel").name("X").name("Bogus").i8(1).end().end(),
         "Property does not exist"},
        {Bytes().signature().name("TGPLabel").name("X").name("Left").str("1").end().end(),
         "Invalid property value"},
        {Bytes().signature().name("TGPLabel").name("X").name("BorderStyle").ident("bsDouble"),
         "Invalid property value"},
        {Bytes().raw("TPX0").name("TGPLabel").name("X").end().end(), "Invalid stream format"},
        {Bytes()
             .signature()
             .name("TGPLabel")
             .name("X")
             .name("Caption")
             .raw({0x0C})
             .length32(0x7FFFFFF0),
         "Stream read error"},
    };
    for (const auto& c : cases) {
        QObject o;
        TGBasePanel s;
        QBuffer buffer;
        // Reading stops at the bad record, so the third, good record is never reached.
        buffer.setData(Bytes().listBegin().raw(good).raw(c.second).raw(good).end());
        buffer.open(QIODevice::ReadOnly);
        TStreamReader r(&buffer);
        const TObjectListResult res = ReadObjectList(r, &o, &s);
        ASSERT_TRUE(res.error) << c.message;
        EXPECT_EQ(*res.error, QString::fromLatin1(c.message));
        ASSERT_EQ(s.Objects().size(), 1) << c.message;
        // The half-read object is gone from the owner as well as from the surface.
        EXPECT_EQ(o.children().size(), 1) << c.message;
        const auto* first = static_cast<const TGTestLabel*>(s.Objects().at(0));
        // The complete first object still gets its single Loaded call, and its loading is over
        // even though the list failed.
        EXPECT_EQ(first->loadedCalls, 1);
        EXPECT_FALSE(first->Loading());
    }
}

TEST_F(ObjectStream, TruncatedListsNeverLeaveAnUnfinishedObject)
{
    const QByteArray whole = Bytes().listBegin().raw(labelRecord()).raw(labelRecord()).end();
    // Tries every prefix length from 0 up to the whole list; only the full list reads without an
    // error.
    for (int n = 0; n <= whole.size(); ++n) {
        QObject o;
        TGBasePanel s;
        QBuffer buffer;
        buffer.setData(whole.left(n));
        buffer.open(QIODevice::ReadOnly);
        TStreamReader r(&buffer);
        const TObjectListResult res = ReadObjectList(r, &o, &s);
        EXPECT_EQ(bool(res.error), n < whole.size()) << n;
        // Every object that was returned is on the surface, and no other object is.
        EXPECT_EQ(res.objects.size(), s.Objects().size());
        for (TGGraphicControl* obj : s.Objects()) {
            EXPECT_EQ(static_cast<TGTestLabel*>(obj)->loadedCalls, 1) << n;
            EXPECT_FALSE(obj->Loading()) << n;
        }
    }
}

TEST_F(ObjectStream, AcceptsPrefixBytesChildRecordsAndEmptyLists)
{
    EXPECT_FALSE(read(Bytes().listBegin().end()).error);
    EXPECT_TRUE(surface.Objects().isEmpty());

    QByteArray withFlags = labelRecord();
    // Inserted right after the 4-byte signature, before the class name.
    withFlags.insert(4, QByteArray::fromHex("f2027f")); // inherited, child position 127
    QByteArray withChild = labelRecord();
    // Removes the closing end of the empty child list, which is then replaced by one child record
    // and a new end.
    withChild.chop(1); // the child list gets one record
    // TChild is not a registered class, yet the read succeeds, and only the two top-level records
    // become objects.
    withChild += Bytes().raw({0xF0}).name("TChild").name("c").name("Tag").i8(1).end().end().end();
    const TObjectListResult res = read(Bytes().listBegin().raw(withFlags).raw(withChild).end());
    ASSERT_FALSE(res.error) << res.error->toStdString();
    EXPECT_EQ(res.objects.size(), 2);
}

// The object list at the end of a calendar document.
#include "calendar/calpanel32.h"
#include "surface/stream.h"
#include "tests/calendar/document_bytes.h"
#include "tests/stream/testobjects.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Builds a TGPLabel record with the given name, left and caption, and a fixed top, width, height,
// font and colours. lockedByName stores Locked and Unselectable as the identifiers True and False
// instead of Boolean entries.
Bytes labelRecord(const QByteArray& name, int left, const QByteArray& caption,
                  bool lockedByName = false)
{
    Bytes b;
    b.signature().name("TGPLabel").name(name);
    b.name("Left").integer(left).name("Top").i8(9).name("Width").i16(142).name("Height").i8(22);
    // Some writers store a Boolean as the identifier True or False.
    if (lockedByName)
        b.name("Locked").ident("True").name("Unselectable").ident("False");
    else
        b.name("Locked").boolean(false).name("Unselectable").boolean(false);
    b.name("Caption").str(caption);
    b.name("Font.Color").ident("clBlack").name("Font.Height").i8(-13);
    b.name("Font.Name").str("Arial").name("Font.Style").raw({0x0B, 0x00});
    b.name("Transparent").boolean(true).name("BackColor").ident("clWhite");
    b.name("BorderStyle").ident("bsNone");
    // The first end() closes the property list, the second the record.
    return b.end().end();
}

class DocumentObjects : public ::testing::Test
{
protected:
    // Registration runs before every test, and object() casts each loaded object to TGTestLabel.
    void SetUp() override { RegisterTestObjects(); }

    void load(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        page.ReadDocument(&buffer, &owner); // errors in the object list are not raised
    }
    TGTestLabel* object(int i) { return static_cast<TGTestLabel*>(page.Objects().at(i)); }

    QObject owner;
    TCalendarPanel32 page;
};

} // namespace

TEST_F(DocumentObjects, ObjectsAreRenamedAndResavedInChildOrder)
{
    DocumentSpec spec;
    // Two labels are stored back to front: "back" at left 10, then "front" at left 300.
    spec.objects = {labelRecord("Component0", 10, "back"), labelRecord("Component1", 300, "front")};
    load(documentBytes(spec));
    ASSERT_EQ(page.Objects().size(), 2);
    EXPECT_EQ(object(0)->Caption, QStringLiteral("back"));
    EXPECT_EQ(object(1)->Left(), 300);
    EXPECT_EQ(object(1)->objectName(), QStringLiteral("Component1"));
    // Loaded() runs exactly once for each object read.
    EXPECT_EQ(object(1)->loadedCalls, 1);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    page.WriteDocument(&out);
    // Resaving writes the objects in child order and gives the input bytes again.
    EXPECT_EQ(out.data().toHex(' '), documentBytes(spec).toHex(' '));

    // Names stored in the file give way to the first free ones.
    TCalendarPanel32 other;
    QObject otherOwner;
    // The stored names "Title" and "Note" are set aside. The loader gives out Component0 and
    // Component1 in order instead.
    spec.objects = {labelRecord("Title", 1, "a"), labelRecord("Note", 2, "b")};
    QBuffer in;
    in.setData(documentBytes(spec));
    in.open(QIODevice::ReadOnly);
    other.ReadDocument(&in, &otherOwner);
    ASSERT_EQ(other.Objects().size(), 2);
    EXPECT_EQ(other.Objects()[0]->objectName(), QStringLiteral("Component0"));
    EXPECT_EQ(other.Objects()[1]->objectName(), QStringLiteral("Component1"));
}

TEST_F(DocumentObjects, BooleansStoredAsIdentifiersAreRead)
{
    DocumentSpec spec;
    spec.objects = {labelRecord("Component0", 10, "named", true),
                    labelRecord("Component1", 20, "tagged")};
    load(documentBytes(spec));
    ASSERT_EQ(page.Objects().size(), 2);
    EXPECT_TRUE(object(0)->Locked());
    EXPECT_FALSE(object(0)->Unselectable());
    EXPECT_FALSE(object(1)->Locked());
}

TEST_F(DocumentObjects, AFailureInTheListKeepsTheObjectsBeforeItSilently)
{
    // A record for a class that is not registered.
    const QByteArray unknown = Bytes().signature().name("TGUnknown").name("X").end().end();
    // A label record cut off after its first 40 bytes.
    const QByteArray truncated = QByteArray(labelRecord("X", 5, "cut")).left(40);
    const struct
    {
        QList<QByteArray> objects;
        int kept;
    } cases[] = {
        {{labelRecord("A", 1, "a"), unknown, labelRecord("B", 2, "b")}, 1},
        {{unknown, labelRecord("B", 2, "b")}, 0},
        {{labelRecord("A", 1, "a"), labelRecord("B", 2, "b"), truncated}, 2},
    };
    for (const auto& c : cases) {
        TCalendarPanel32 p;
        QObject o;
        DocumentSpec spec;
        spec.objects = c.objects;
        QBuffer in;
        in.setData(documentBytes(spec));
        in.open(QIODevice::ReadOnly);
        ASSERT_NO_THROW(p.ReadDocument(&in, &o));
        ASSERT_EQ(p.Objects().size(), c.kept);
        // The owner's child count matching the kept objects shows a failed record leaves nothing
        // behind under the owner.
        EXPECT_EQ(o.children().size(), c.kept);
        for (TGGraphicControl* obj : p.Objects())
            EXPECT_EQ(static_cast<TGTestLabel*>(obj)->loadedCalls, 1);
        // Even with a broken object list, the calendar part before it has loaded completely.
        EXPECT_EQ(p.MainCalYear(), 1998); // the calendar part is complete
    }
}

// The object filer: the clipboard file and clones.
#include "surface/objectfiler.h"
#include "surface/stream.h"
#include "surface/tgbasepanel.h"
#include "tests/stream/testobjects.h"
#include "tests/support/filesizelimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::TGTestLabel;

namespace {

// Each test gets a fresh temporary directory with a clipboard path inside it, an owner that
// parents every label it creates, a panel whose object list the filer fills, and one filer whose
// state (Pasting, ReadOwner) the tests inspect after each call.
class ObjectFiler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reading creates objects by their stored class name, so the label kind must be registered
        // as "TGPLabel" before any paste or clone.
        orv::test::RegisterTestObjects();
        // If the temporary directory cannot be created, the fatal assertion ends the test before
        // any path inside it is used.
        ASSERT_TRUE(dir.isValid());
        clipboard = dir.filePath(QStringLiteral("Clipbrd.tmp"));
    }
    TGTestLabel* addLabel(const QString& name, const QString& caption, int left, int top)
    {
        // The owner is the QObject parent, so it deletes the label; SetParent adds the label to
        // the surface's object list, which the tests count.
        auto* l = new TGTestLabel(&owner);
        l->setObjectName(name);
        l->Caption = caption;
        l->SetBounds(left, top, 100, 20);
        l->SetParent(&surface);
        return l;
    }
    QByteArray fileBytes() const
    {
        QFile f(clipboard);
        // A file that is missing or cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString clipboard;
    QObject owner;
    TGBasePanel surface;
    TGLabelObjectFiler filer;
};

} // namespace

TEST_F(ObjectFiler, PasteAddsCopiesMovedByFifteenPixelsUnderFreeNames)
{
    TGTestLabel* a = addLabel(QStringLiteral("Component0"), QStringLiteral("first"), 10, 20);
    TGTestLabel* b = addLabel(QStringLiteral("Component1"), QStringLiteral("second"), 30, 40);
    // The selection lists b before a, and the pasted copies come back in this order rather than in
    // the order the labels were created.
    filer.WriteSelection({b, a}, clipboard);

    // Component0 and Component1 are already taken under the owner, so the copies get Component2
    // and Component3; b at (30,40) moves to (45,55) and a at (10,20) moves to (25,35).
    const QList<TGGraphicControl*> pasted = filer.ReadObjects(&owner, &surface, clipboard);
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_FALSE(filer.Pasting);
    EXPECT_EQ(filer.ReadOwner, &owner);
    const auto* p0 = static_cast<TGTestLabel*>(pasted[0]);
    const auto* p1 = static_cast<TGTestLabel*>(pasted[1]);
    // Selection order, each one 15 pixels right and down of its source.
    EXPECT_EQ(p0->Caption, QStringLiteral("second"));
    EXPECT_EQ(p0->BoundsRect(), QRect(45, 55, 100, 20));
    EXPECT_EQ(p1->Caption, QStringLiteral("first"));
    EXPECT_EQ(p1->BoundsRect(), QRect(25, 35, 100, 20));
    EXPECT_EQ(p0->objectName(), QStringLiteral("Component2"));
    EXPECT_EQ(p1->objectName(), QStringLiteral("Component3"));
    // Loaded runs once for each pasted copy.
    EXPECT_EQ(p0->loadedCalls, 1);
    EXPECT_EQ(surface.Objects().size(), 4);

    // Pasting again puts the copies on top of the first copies.
    const QList<TGGraphicControl*> again = filer.ReadObjects(&owner, &surface, clipboard);
    ASSERT_EQ(again.size(), 2);
    // The offset is applied to the stored position again, not to the last paste, so the second
    // copy of b lands on (45,55) as well.
    EXPECT_EQ(again[0]->BoundsRect(), p0->BoundsRect());
}

TEST_F(ObjectFiler, EmptySelectionAndMissingFileDoNothing)
{
    // With no clipboard file, reading returns nothing and does not create the file.
    EXPECT_TRUE(filer.ReadObjects(&owner, &surface, clipboard).isEmpty());
    EXPECT_FALSE(QFile::exists(clipboard));

    TGTestLabel* a = addLabel(QStringLiteral("Component0"), QStringLiteral("kept"), 1, 2);
    filer.WriteObject(a, clipboard);
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());
    // An empty selection writes nothing, so the earlier single-label clipboard survives byte for
    // byte.
    filer.WriteSelection({}, clipboard);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(ObjectFiler, AnEmptyObjectListPastesNothing)
{
    QFile f(clipboard);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A list-begin byte followed at once by a list-end byte, which is a valid list holding no
    // objects.
    f.write("\x01\x00", 2);
    f.close();
    EXPECT_TRUE(filer.ReadObjects(&owner, &surface, clipboard).isEmpty());
    EXPECT_TRUE(surface.Objects().isEmpty());
}

TEST_F(ObjectFiler, ErrorsCarryTheFileName)
{
    TGTestLabel* a = addLabel(QStringLiteral("Component0"), QStringLiteral("x"), 1, 2);
    // The folders on this path do not exist, so the file cannot be created; the message names the
    // path and then gives the system's reason after ": ".
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/Clipbrd.tmp"));
    try {
        filer.WriteObject(a, bad);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot create file ") + bad + ": "))
            << e.message().toStdString();
    }
    // A copy that cannot be written whole (here past a file size limit, as on a full disk)
    // leaves the clipboard as it was.
    filer.WriteObject(a, clipboard);
    const QByteArray before = fileBytes();
    // A 200-character caption makes the new record far longer than the 16 spare bytes the limit
    // allows.
    a->Caption = QString(200, QLatin1Char('y'));
    try {
        // The limit object lives only inside this try block, so the writes after it run without a
        // limit.
        orv::test::FileSizeLimit limit(before.size() + 16);
        filer.WriteObject(a, clipboard);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.message().toStdString(), QStringLiteral("Cannot write file %1: %2")
                                                 .arg(clipboard, qt_error_string(EFBIG))
                                                 .toStdString());
    }
    // The failed write must not have replaced or truncated the earlier clipboard contents.
    EXPECT_EQ(fileBytes(), before);
    // A damaged clipboard file reports the reader's error and adds no unfinished object.
    filer.WriteObject(a, clipboard);
    QByteArray bytes = fileBytes();
    // Dropping the last three bytes cuts the stream short, so the reader runs out of data before
    // the list closes.
    bytes.chop(3);
    QFile f(clipboard);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    try {
        filer.ReadObjects(&owner, &surface, clipboard);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream read error"));
    }
    // Only the original label remains; no part-read copy is left on the surface.
    EXPECT_EQ(surface.Objects().size(), 1);
    // Pasting is cleared even though the read ended with an exception.
    EXPECT_FALSE(filer.Pasting);
}

TEST_F(ObjectFiler, CloneIsACopyAtTheSamePlace)
{
    TGTestLabel* a = addLabel(QStringLiteral("Component0"), QStringLiteral("orig"), 5, 6);
    // A colour other than the default shows that the clone carries non-default properties too.
    a->BackColor = 0x123456;
    // Unlike a paste, a clone keeps the source's position.
    auto* copy = static_cast<TGTestLabel*>(filer.CloneObject(a, &owner, &surface));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->BoundsRect(), a->BoundsRect());
    EXPECT_EQ(copy->Caption, QStringLiteral("orig"));
    EXPECT_EQ(copy->BackColor, 0x123456);
    // The source already holds Component0, so the first free name is Component1.
    EXPECT_EQ(copy->objectName(), QStringLiteral("Component1"));
    EXPECT_EQ(copy->loadedCalls, 1);
    EXPECT_EQ(surface.Objects().last(), copy);
}

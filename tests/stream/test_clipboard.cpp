// The surface's cut, copy, paste and delete through the clipboard file, with a label-shaped
// object carrying every kind of property.
#include "surface/tgbasepanel.h"
#include "surface/tghandle.h"
#include "surface/tickclock.h"
#include "tests/stream/testobjects.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::TGTestLabel;

namespace {

// Fixture for clipboard tests on a TGBasePanel. It registers the test object kinds, returns a
// controllable now as the tick, puts the surface's files in a temporary folder, collects error
// messages and counts label changes.
class Clipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orv::test::RegisterTestObjects();
        // The tests advance now before pasting, so the paste sees a later tick than the copy.
        SetTickSource([this] { return now; });
        surface.SetFileFolder(dir.path());
        surface.ErrorEvent = [this](const QString& m) { errors << m; };
        surface.LabelChangedEvent = [this](QObject*) { ++changes; };
    }
    // Clears the source, so later code does not call into a destroyed fixture.
    void TearDown() override { SetTickSource({}); }

    // Names the object uniquely, gives it an 80 × 20 box, parents it to the surface and calls
    // Loaded as after reading.
    TGTestLabel* add(int left, int top, const QString& caption)
    {
        auto* l = new TGTestLabel(surface.ObjectOwner());
        l->setObjectName(surface.UniqueObjectName(QStringLiteral("Component")));
        l->Caption = caption;
        l->SetBounds(left, top, 80, 20);
        l->SetParent(&surface);
        l->Loaded();
        return l;
    }
    QByteArray clip() const
    {
        QFile f(surface.ClipboardFileName());
        // An absent or unreadable clipboard file reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    quint32 now = 5000;
    QTemporaryDir dir;
    TGBasePanel surface;
    QStringList errors;
    int changes = 0;
};

} // namespace

TEST_F(Clipboard, CutWithAnEmptySelectionKeepsFileAndObjects)
{
    TGTestLabel* a = add(10, 10, QStringLiteral("a"));
    surface.SelectionHandle()->AddToSelection(a);
    // Copies first, so the clipboard file has content to compare against.
    surface.SelectionAction(oaCopy);
    const QByteArray before = clip();
    ASSERT_FALSE(before.isEmpty());
    surface.SelectionHandle()->ClearSelection();
    add(50, 50, QStringLiteral("b"));
    // Cut with nothing selected must neither rewrite the file nor remove an object.
    surface.SelectionAction(oaCut);
    EXPECT_EQ(clip(), before);
    EXPECT_EQ(surface.Objects().size(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Clipboard, PastedLabelKeepsItsPropertiesAndIsLoaded)
{
    TGTestLabel* a = add(10, 10, QStringLiteral("Hello \u20ac \u65e5"));
    a->BackColor = 0x123456;
    a->Font.SetStyle(fsItalic);
    a->DirectionShadow = orv::test::sdLeft;
    a->ImageData = QByteArray("BM\0\1", 4);
    surface.SelectionHandle()->AddToSelection(a);
    surface.SelectionAction(oaCopy);
    now += 2000;
    surface.SelectionAction(oaPaste);
    ASSERT_EQ(surface.Objects().size(), 2);
    const auto* p = static_cast<const TGTestLabel*>(surface.Objects().last());
    EXPECT_EQ(p->Caption, a->Caption);
    EXPECT_EQ(p->BackColor, 0x123456);
    EXPECT_EQ(p->Font, a->Font);
    EXPECT_EQ(p->DirectionShadow, orv::test::sdLeft);
    EXPECT_EQ(p->ImageData, a->ImageData);
    // The paste lands offset by 15 pixels: (10,10) becomes (25,25).
    EXPECT_EQ(p->BoundsRect(), QRect(25, 25, 80, 20));
    // The source is Component1 (placed objects count from 1); the copy takes the free 0.
    EXPECT_EQ(a->objectName(), QStringLiteral("Component1"));
    EXPECT_EQ(p->objectName(), QStringLiteral("Component0"));
    EXPECT_EQ(p->loadedCalls, 1);
    // The selection stays on the source object, not on the pasted copy.
    EXPECT_EQ(surface.SelectionHandle()->SelectedObjects(), QList<TGGraphicControl*>{a});
    EXPECT_GE(changes, 1);
}

TEST_F(Clipboard, ADamagedClipboardFileIsReportedAndLeavesOnlyCompleteObjects)
{
    TGTestLabel* a = add(10, 10, QStringLiteral("a"));
    TGTestLabel* b = add(30, 30, QStringLiteral("b"));
    surface.SelectionHandle()->AddToSelection(a);
    surface.SelectionHandle()->AddToSelection(b);
    surface.SelectionAction(oaCopy);
    QByteArray bytes = clip();
    // Cuts into the second record. The paste must report one error and add only the complete first
    // object, so 2 objects become 3.
    bytes.chop(6); // inside the second record
    QFile f(surface.ClipboardFileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    now += 2000;
    surface.SelectionAction(oaPaste);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Stream read error")});
    ASSERT_EQ(surface.Objects().size(), 3);
    const auto* pasted = static_cast<const TGTestLabel*>(surface.Objects().last());
    EXPECT_EQ(pasted->Caption, QStringLiteral("a"));
    EXPECT_EQ(pasted->loadedCalls, 1);
}

// Page objects handled through the real window, as a user does it: labels placed with the
// text tool, then cloned, copied, pasted, deleted and rotated through their menus and keys.
#include "shellfixture.h"

#include "surface/tghandle.h"

using namespace orv;
using namespace orv::test;

namespace {

class ObjectSession : public ShellTest
{
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        showCalendar();
        // Two labels in the title band, away from the day cells.
        placeLabel(QPoint(20, 10), QPoint(120, 40));
        placeLabel(QPoint(200, 10), QPoint(300, 40));
        ASSERT_EQ(objects().size(), 2);
    }
    QList<TGGraphicControl*> objects() { return page().Objects(); }
    // A paste lies 15 pixels right of and below what was copied, whose selection frame still
    // covers the copy's centre: the copy alone lies under its lower right corner.
    static QPoint pastedPart(const TGGraphicControl* o)
    {
        return o->BoundsRect().bottomRight() - QPoint(3, 3);
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(&view(), Qt::Key(k), mods);
        advance(1500);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ObjectSession, PlacingTwoLabelsModifiesAndReturnsToTheSelectionTool)
{
    EXPECT_TRUE(window->Session().isModified());
    EXPECT_EQ(page().PanelState(), psPointing);
    EXPECT_EQ(objects().at(0)->BoundsRect().topLeft(), QPoint(20, 10));
    EXPECT_EQ(objects().at(1)->BoundsRect().topLeft(), QPoint(200, 10));
}

TEST_F(ObjectSession, CloneFromTheMenuOfTheSecondLabel)
{
    TGGraphicControl* second = objects().at(1);
    chooseFromMenu(centre(second), QStringLiteral("Clone"));
    ASSERT_EQ(objects().size(), 3);
    EXPECT_EQ(objects().last()->BoundsRect(), second->BoundsRect().translated(0, 25));
    // The page still answers the mouse: another menu opens and works.
    chooseFromMenu(centre(objects().last()), QStringLiteral("Clone"));
    EXPECT_EQ(objects().size(), 4);
}

TEST_F(ObjectSession, CopyPasteThenCloneThePastedCopy)
{
    click(centre(objects().at(1)));
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(objects().size(), 3);
    TGGraphicControl* pasted = objects().last();
    chooseFromMenu(pastedPart(pasted), QStringLiteral("Clone"));
    ASSERT_EQ(objects().size(), 4);
    // The copy of the pasted label, not of another one.
    EXPECT_EQ(objects().last()->BoundsRect(), pasted->BoundsRect().translated(0, 25));
}

// After a clone, a copy and a paste, a right-click on the pasted label is a click on it.
TEST_F(ObjectSession, RightClickOnAPastedCopyChoosesIt)
{
    chooseFromMenu(centre(objects().at(1)), QStringLiteral("Clone"));
    ASSERT_EQ(objects().size(), 3);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(objects().size(), 4);
    TGGraphicControl* pasted = objects().last();
    click(pastedPart(pasted), Qt::RightButton);
    EXPECT_EQ(page().SelectionHandle()->SelectedObjects(), QList<TGGraphicControl*>{pasted});
    if (QMenu* menu = view().ActiveMenu())
        menu->close();
}

TEST_F(ObjectSession, CloneAfterPasteDeleteTheOriginalAndRotateTheCopy)
{
    TGGraphicControl* original = objects().at(1);
    click(centre(original));
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(objects().size(), 3);
    auto* copy = static_cast<TGPLabel*>(objects().last());
    chooseFromMenu(pastedPart(copy), QStringLiteral("Clone"));
    ASSERT_EQ(objects().size(), 4);
    chooseFromMenu(centre(original), QStringLiteral("Delete"));
    ASSERT_EQ(objects().size(), 3);
    EXPECT_FALSE(objects().contains(original));
    chooseFromMenu(centre(copy), QStringLiteral("Rotation/90 Degrees"));
    EXPECT_EQ(copy->Angle(), 90);
    // A right-click on what is left still opens a working menu.
    TGGraphicControl* first = objects().first();
    chooseFromMenu(centre(first), QStringLiteral("Bring To Front"));
    EXPECT_EQ(objects().last(), first);
}

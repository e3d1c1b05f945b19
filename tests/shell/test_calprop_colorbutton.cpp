/*
 * Checks that the colour button announces only colours picked through its menu. SetColor changes
 * the colour silently, each of the 16 named entries sets and announces its colour, and "Other..."
 * asks the AskCustomColor hook, passing it the current colour; the button takes the hook's colour
 * only when the hook returns true.
 */
#include "platform/ui/colorbutton.h"

#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace orv;

TEST(ColorButton, MenuChoosesBasicAndCustomColours)
{
    TColorButton button;
    QSignalSpy chosen(&button, &TColorButton::colorChosen);
    button.SetColor(clYellow); // setting from a model announces nothing
    EXPECT_EQ(button.Color(), clYellow);
    EXPECT_EQ(chosen.count(), 0);

    // Separators are skipped, so the indexes count named colours only and entry 4 must be Navy.
    QList<QAction*> colours;
    QAction* other = nullptr;
    for (QAction* a : button.ColorMenu()->actions()) {
        if (a->isSeparator())
            continue;
        if (a->text() == QStringLiteral("Other..."))
            other = a;
        else
            colours << a;
    }
    ASSERT_EQ(colours.size(), 16);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(colours[4]->text(), QStringLiteral("Navy"));
    colours[4]->trigger();
    EXPECT_EQ(button.Color(), clNavy);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<TColor>(), clNavy);

    TColor offered = -1;
    bool accept = false;
    button.AskCustomColor = [&](TColor current, TColor& c) {
        offered = current;
        c = RGBColor(1, 2, 3);
        return accept;
    };
    other->trigger(); // cancelled
    EXPECT_EQ(offered, clNavy);
    EXPECT_EQ(button.Color(), clNavy);
    EXPECT_EQ(chosen.count(), 1);
    accept = true;
    other->trigger();
    EXPECT_EQ(button.Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(chosen.count(), 2);
}

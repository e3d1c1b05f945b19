/*
 * Tests the colour button in its two forms, a drop-down menu and a palette of swatches, by driving
 * its controls directly. Each test watches colorChosen with a spy: a colour set in code raises no
 * signal, and a colour picked from the controls raises one carrying the new TColor. The "Other"
 * path goes through the AskCustomColor hook, which the tests replace with a lambda. That lambda
 * records the colour offered and decides whether the dialog counts as accepted.
 */
#include "widgets/colorbutton.h"

#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;

TEST(ColorButton, MenuChoosesBasicAndCustomColours)
{
    TColorButton button;
    QSignalSpy chosen(&button, &TColorButton::colorChosen);
    button.SetColor(clYellow); // setting from a model announces nothing
    EXPECT_EQ(button.Color(), clYellow);
    EXPECT_EQ(chosen.count(), 0);

    QList<QAction*> colours;
    QAction* other = nullptr;
    // Separators are skipped, so the 16 named colours are counted apart from the single "Other..."
    // entry.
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

    // offered starts at -1, so a hook that is never called shows up as a mismatch.
    TColor offered = -1;
    bool accept = false;
    // The hook writes a colour even when it returns false. That makes the cancel check meaningful:
    // the written colour must not be applied unless the hook returns true.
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

TEST(ColorButton, PaletteOfFourRowsOfFiveAndOther)
{
    // Palette mode still has a ColorMenu, which holds one action, as checked at the end.
    TColorButton button(nullptr, TColorButton::Choice::Palette);
    QSignalSpy chosen(&button, &TColorButton::colorChosen);
    ASSERT_EQ(button.PaletteSwatches().size(), 20);
    ASSERT_NE(button.OtherButton(), nullptr);
    EXPECT_EQ(button.OtherButton()->text(), QStringLiteral("&Other"));
    // Four rows of five, row by row in the order of PaletteColors().
    const auto* grid = qobject_cast<QGridLayout*>(
        button.PaletteSwatches()[0]->parentWidget()->layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->columnCount(), 5);
    int row = -1, column = -1, span = 0;
    grid->getItemPosition(grid->indexOf(button.PaletteSwatches()[7]), &row, &column, &span, &span);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);

    button.PaletteSwatches()[17]->click();
    EXPECT_EQ(button.Color(), PaletteColors()[17]);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<TColor>(), PaletteColors()[17]);

    TColor offered = -1;
    button.AskCustomColor = [&](TColor current, TColor& c) {
        offered = current;
        c = RGBColor(9, 8, 7);
        return true;
    };
    button.OtherButton()->click();
    EXPECT_EQ(offered, PaletteColors()[17]);
    EXPECT_EQ(button.Color(), RGBColor(9, 8, 7));
    EXPECT_EQ(chosen.count(), 2);
    // A palette has no list entries of its own.
    EXPECT_EQ(button.ColorMenu()->actions().size(), 1);
}

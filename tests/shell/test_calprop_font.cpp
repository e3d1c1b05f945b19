/*
 * Tests the font helpers and the modal font-and-colour dialog. FontDialogPreset followed by
 * FontFromDialog must give back the same name, size, style flags and colour. AskFontAndColor
 * blocks in a modal dialog, so each dialog test first queues a zero-delay timer that finds the
 * active modal dialog, edits it and then accepts or rejects it.
 */
#include "platform/ui/colorbutton.h"
#include "shell/calprop_font.h"

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

TEST(CalPropFont, PresetAndChoiceKeepNameSizeStyleAndColour)
{
    const TFont fonts[] = {
        TFont(QStringLiteral("Times New Roman"), 26, fsBold, clWindowText),
        TFont(QStringLiteral("Arial"), 8, fsItalic | fsUnderline | fsStrikeOut, clWhite),
    };
    for (const TFont& f : fonts) {
        // The colour is passed to FontFromDialog as its own argument, so this round trip checks
        // that it comes back on the returned font.
        const TFont back = FontFromDialog(FontDialogPreset(f), f.Color(), f);
        EXPECT_EQ(back.Name(), f.Name());
        EXPECT_EQ(back.Size(), f.Size());
        EXPECT_EQ(back.Style(), f.Style());
        EXPECT_EQ(back.Color(), f.Color());
    }
}

TEST(CalPropFont, DialogTakesTheChosenColourOnlyOnOk)
{
    for (bool ok : {false, true}) {
        TFont font(QStringLiteral("Liberation Sans"), 12, 0, clBlack);
        // The timer fires once the modal loop inside AskFontAndColor runs; when ok is false, the
        // red colour and the bold font must both be dropped.
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* fonts = dialog->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            fonts->setCurrentFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
            dialog->findChild<TColorButton*>()->ChooseColor(clRed);
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(AskFontAndColor(nullptr, font), ok);
        EXPECT_EQ(font.Color(), ok ? clRed : clBlack);
        EXPECT_EQ(font.Bold(), ok);
        EXPECT_EQ(font.Size(), 12);
    }
}

TEST(CalPropFont, ASubstitutedNameStaysUnlessAnotherFamilyIsPicked)
{
    // No font of that name is installed: the dialog shows the family the system substitutes.
    for (bool pickFamily : {false, true}) {
        TFont font(QStringLiteral("Arial"), 10, 0, clBlack);
        QTimer::singleShot(0, [pickFamily] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* fonts = dialog->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            // This starts from the font the dialog shows for Arial, so without pickFamily only the
            // size changes, and the name must stay Arial rather than the substituted family.
            QFont f = fonts->currentFont();
            f.setPointSize(14);
            if (pickFamily)
                f.setFamily(QStringLiteral("Liberation Serif"));
            fonts->setCurrentFont(f);
            dialog->accept();
        });
        ASSERT_TRUE(AskFontAndColor(nullptr, font));
        EXPECT_EQ(font.Name(), pickFamily ? "Liberation Serif" : "Arial");
        EXPECT_EQ(font.Size(), 14);
    }
}

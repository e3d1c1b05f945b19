// The one font dialog: it starts from the font it edits, OK without a change gives the font
// back untouched, and a change takes the choice and the colour only on OK.
#include "widgets/colorbutton.h"
#include "widgets/fontdialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs AskFont on `font`, letting `act` handle the open dialog (its font part and its colour
// button) before it is accepted or rejected.
bool runDialog(TFont& font, const std::function<void(QFontDialog&, TColorButton&)>& act, bool ok)
{
    QTimer::singleShot(0, [&act, ok] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* fonts = dialog->findChild<QFontDialog*>();
        auto* colour = dialog->findChild<TColorButton*>();
        ASSERT_NE(fonts, nullptr);
        ASSERT_NE(colour, nullptr);
        act(*fonts, *colour);
        ok ? dialog->accept() : dialog->reject();
    });
    return AskFont(nullptr, font);
}

TFont withHeight(TFont f, int height)
{
    f.SetHeight(height);
    return f;
}

} // namespace

TEST(FontDialog, StartsFromTheFontAndOkWithoutAChangeChangesNothing)
{
    const TFont fonts[] = {
        TFont(QStringLiteral("Times New Roman"), 26, fsBold, clWindowText),
        TFont(QStringLiteral("Arial"), 8, fsItalic | fsUnderline | fsStrikeOut, clWhite),
        TFont(QStringLiteral("Courier New"), 10, 0, clRed),
        // A pixel height no whole point size gives (16.5 points).
        withHeight(TFont(QStringLiteral("Arial"), 16), -22),
    };
    for (const TFont& f : fonts) {
        SCOPED_TRACE(f.Name().toStdString() + " " + std::to_string(f.Height()));
        TFont font;
        font.Assign(f);
        int notices = 0;
        font.OnChange = [&notices] { ++notices; };
        QFont shown;
        TColor shownColour = clNone;
        EXPECT_TRUE(runDialog(
            font,
            [&](QFontDialog& d, TColorButton& c) {
                shown = d.currentFont();
                shownColour = c.Color();
            },
            true));
        // The dialog shows the family the page draws the font with, its styles and size.
        EXPECT_EQ(shown.family(), QFontInfo(TFont::MakeQFont(f.Name(), 12, 0)).family());
        EXPECT_EQ(shown.bold(), f.Bold());
        EXPECT_EQ(shown.italic(), f.Italic());
        EXPECT_EQ(shown.underline(), f.Underline());
        EXPECT_EQ(shown.strikeOut(), f.StrikeOut());
        EXPECT_EQ(shown.pointSize(), f.Size());
        EXPECT_EQ(shownColour, f.Color());
        EXPECT_EQ(font, f);
        EXPECT_EQ(notices, 0);
    }
}

TEST(FontDialog, TakesTheChoiceAndTheColourOnlyOnOk)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TFont font(QStringLiteral("Times New Roman"), 12, 0, clBlack);
        const QString sans = QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family();
        EXPECT_EQ(runDialog(
                      font,
                      [&](QFontDialog& d, TColorButton& c) {
                          d.setCurrentFont(QFontDatabase::font(sans, QStringLiteral("Bold"), 14));
                          c.ChooseColor(clRed);
                      },
                      ok),
                  ok);
        EXPECT_EQ(font.Name(), ok ? sans : QStringLiteral("Times New Roman"));
        EXPECT_EQ(font.Color(), ok ? clRed : clBlack);
        EXPECT_EQ(font.Bold(), ok);
        EXPECT_EQ(font.Size(), ok ? 14 : 12);
    }
}

TEST(FontDialog, ASubstitutedNameStaysUnlessAnotherFamilyIsPicked)
{
    // No font of that name is installed: the dialog shows the family the system substitutes.
    for (bool pickFamily : {false, true}) {
        SCOPED_TRACE(pickFamily);
        TFont font(QStringLiteral("Arial"), 10, 0, clBlack);
        ASSERT_TRUE(runDialog(
            font,
            [pickFamily](QFontDialog& d, TColorButton&) {
                QFont f = d.currentFont();
                f.setPointSize(14);
                if (pickFamily)
                    f.setFamily(QStringLiteral("Liberation Serif"));
                d.setCurrentFont(f);
            },
            true));
        EXPECT_EQ(font.Name(), pickFamily ? "Liberation Serif" : "Arial");
        EXPECT_EQ(font.Size(), 14);
    }
}

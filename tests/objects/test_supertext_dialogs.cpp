// The decorated text properties dialog, its texture browser and its symbol picker: controls set
// from the sample, the texture kept for the session, the font size steps, the re-fit while
// typing, the empty-text refusal, and what the browser and the picker hand back.
#include "objects/supertext/ui/tsupertextbrushimagebrowser.h"
#include "objects/supertext/ui/tsupertextgetsymbol.h"
#include "objects/supertext/ui/tsupertextproperties.h"
#include "tests/support/testdata.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Returns a 20 x 20 picture filled with one colour; the texture tests only check that its width of
// 20 reaches the sample.
QImage halves()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Gives each test collectors for the dialogs' message hooks and puts every static hook back
// afterwards, so a replacement made in one test never reaches the next.
class SuperTextDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hooks are static, so the values seen before the test are kept here and restored in
        // TearDown; tests assign the browser, symbol and font hooks themselves.
        savedInformation = TSuperTextProperties::ShowInformation;
        savedBrowser = TSuperTextProperties::RunTextureBrowser;
        savedSymbol = TSuperTextProperties::AskSymbol;
        savedError = TSuperTextBrushImageBrowser::ShowLoadError;
        savedFonts = TSuperTextGetSymbol::SymbolFonts;
        savedNoFonts = TSuperTextGetSymbol::ShowNoSymbolFonts;
        // Messages go into a list instead of a message box, so a test can check both how many were
        // shown and their exact text.
        TSuperTextProperties::ShowInformation = [this](QWidget*, const QString& text) {
            messages << text;
        };
        TSuperTextBrushImageBrowser::ShowLoadError = [this](QWidget*) {
            messages << QStringLiteral("Error loading file!");
        };
    }
    void TearDown() override
    {
        TSuperTextProperties::ShowInformation = savedInformation;
        TSuperTextProperties::RunTextureBrowser = savedBrowser;
        TSuperTextProperties::AskSymbol = savedSymbol;
        TSuperTextBrushImageBrowser::ShowLoadError = savedError;
        TSuperTextGetSymbol::SymbolFonts = savedFonts;
        TSuperTextGetSymbol::ShowNoSymbolFonts = savedNoFonts;
    }

    // Filled by the two replacement hooks in SetUp, in the order the messages would have been
    // shown.
    QStringList messages;
    std::function<void(QWidget*, const QString&)> savedInformation;
    std::function<bool(TSuperTextBrushImageBrowser&)> savedBrowser;
    std::function<bool(QWidget*, QString&, QString&)> savedSymbol;
    std::function<void(QWidget*)> savedError;
    std::function<QStringList()> savedFonts;
    std::function<void(QWidget*)> savedNoFonts;
};

} // namespace

TEST_F(SuperTextDialogs, ControlsShowTheSampleAndOnlyItsSurfacesPanel)
{
    TSuperTextProperties dialog;
    // The sample is held by reference, so changes made through s are what SetControlsFromSample
    // reads, and changes made through the controls can be seen here.
    TGSuperText& s = dialog.SampleText();
    s.SetSurfaceType(stNormal);
    s.SetOutlineStyle(psDashDot);
    s.SetShadowDepth(7);
    s.SetShadowOrientation(sdDownLeft);
    s.SetCaption(QStringLiteral("Snow"));
    dialog.SetControlsFromSample();
    EXPECT_EQ(dialog.SurfaceTypeList()->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(dialog.OutlineStyleList()->currentText(), QStringLiteral("DashDot Line"));
    EXPECT_EQ(dialog.ShadowOrientationList()->currentText(), QStringLiteral("Down and Left"));
    EXPECT_EQ(dialog.ShadowDepthBox()->value(), 7);
    EXPECT_EQ(dialog.TextBox()->text(), QStringLiteral("Snow"));
    EXPECT_EQ(dialog.TextBox()->font().family(), s.Font().Name());

    struct Case
    {
        int item;
        bool fontColor, texture, gradient;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, false, false},
                          Case{2, false, true, false}, Case{3, false, false, true}}) {
        dialog.SurfaceTypeList()->setCurrentIndex(c.item);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is raised by hand to run the dialog's handler.
        emit dialog.SurfaceTypeList()->activated(c.item);
        EXPECT_EQ(int(s.SurfaceType()), c.item);
        // The item index equals the surface type's value; item 1 shows none of the three panels,
        // and each other item shows exactly one.
        EXPECT_EQ(!dialog.FontColorPanel()->isHidden(), c.fontColor) << c.item;
        EXPECT_EQ(!dialog.TexturePanel()->isHidden(), c.texture) << c.item;
        EXPECT_EQ(!dialog.GradientPanel()->isHidden(), c.gradient) << c.item;
    }
    // Controls act on the sample at once.
    dialog.ShadowDepthBox()->setValue(3);
    EXPECT_EQ(s.ShadowDepth(), 3);
    // Item 5 of the outline list maps to psClear, so the handler turns the list's row into a pen
    // style.
    emit dialog.OutlineStyleList()->activated(5);
    EXPECT_EQ(s.OutlineStyle(), psClear);
    EXPECT_EQ(dialog.WhatsThis()->TextOf(dialog.OutlineStyleList()),
              QStringLiteral("Select the style of outline. \n\nNOTE: If the width of the outline "
                             "is more than 1, the style will always be solid."));
}

TEST_F(SuperTextDialogs, AChosenTextureComesBackWhenTextureIsChosenAgain)
{
    TSuperTextProperties dialog;
    TGSuperText& s = dialog.SampleText();
    s.SetSurfaceType(stBrushImage);
    TSuperTextProperties::RunTextureBrowser = [](TSuperTextBrushImageBrowser& browser) {
        browser.SuperTextExample().SetImage(TSuperTextBitmap::FromImage(halves()));
        return true;
    };
    // The replacement browser puts the picture into its own example and accepts, and LoadTexture
    // copies that picture into the sample.
    dialog.LoadTexture();
    EXPECT_EQ(s.Image().Width(), 20);

    // Item 3 is the gradient surface, and choosing it clears the sample's image. The dialog still
    // keeps the texture for the session.
    emit dialog.SurfaceTypeList()->activated(3); // gradient: the picture is dropped
    EXPECT_TRUE(s.Image().IsEmpty());
    TSuperTextProperties::RunTextureBrowser = [](TSuperTextBrushImageBrowser&) {
        ADD_FAILURE() << "the browser is not needed";
        return false;
    };
    // Choosing the texture surface again restores the kept 20-pixel picture without opening the
    // browser; the failing hook proves the browser is not called.
    emit dialog.SurfaceTypeList()->activated(2);
    EXPECT_EQ(s.Image().Width(), 20);

    // Cancelling the browser keeps the texture and the last path.
    dialog.SetLastTexturePath(QStringLiteral("/nowhere/wood.bmp"));
    TSuperTextProperties::RunTextureBrowser = [](TSuperTextBrushImageBrowser& browser) {
        browser.SuperTextExample().SetImage(TSuperTextBitmap());
        return false;
    };
    // The browser empties its example and returns false. The sample still has its texture and the
    // last path is unchanged, so a cancel discards the browser's state.
    dialog.LoadTexture();
    EXPECT_EQ(s.Image().Width(), 20);
    EXPECT_EQ(dialog.LastTexturePath(), QStringLiteral("/nowhere/wood.bmp"));
}

TEST_F(SuperTextDialogs, TheFontDialogOffersScalableFontsOnly)
{
    bool scalableOnly = false;
    // The zero-delay timer runs inside the modal loop that AskFont starts. It records the option
    // and rejects the dialog, and that rejection is why AskFont returns false.
    QTimer::singleShot(0, [&scalableOnly] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* fonts = dialog->findChild<QFontDialog*>();
        ASSERT_NE(fonts, nullptr);
        scalableOnly = fonts->testOption(QFontDialog::ScalableFonts);
        dialog->reject();
    });
    TFont font(QStringLiteral("Arial"), 20);
    EXPECT_FALSE(TSuperTextProperties::AskFont(nullptr, font));
    EXPECT_TRUE(scalableOnly);
}

TEST_F(SuperTextDialogs, FontSizeStepsByFiveBetweenTenAndOneHundredFifty)
{
    struct Case
    {
        int from;
        bool up;
        int once, twice;
    };
    // A step of five happens only while the size is inside 10..150 in the direction of the step.
    // For example, 12 down gives 7, and a second step does nothing because 7 is below 10. 148 up
    // gives 153 and then stays there. 48 up gives 53 and then 58.
    const Case cases[] = {
        {12, false, 7, 7},     {148, true, 153, 153}, {10, false, 10, 10},
        {150, true, 150, 150}, {48, true, 53, 58},
    };
    for (const Case& c : cases) {
        TSuperTextProperties dialog;
        dialog.SampleText().Font().SetSize(c.from);
        // Each case gets a new dialog, so one case's size never carries into the next.
        auto step = [&] { c.up ? dialog.FontSizeUp() : dialog.FontSizeDown(); };
        step();
        EXPECT_EQ(dialog.SampleText().Font().Size(), c.once) << c.from;
        step();
        EXPECT_EQ(dialog.SampleText().Font().Size(), c.twice) << c.from;
    }
}

TEST_F(SuperTextDialogs, TypingRefitsTheSampleOnTheNextTick)
{
    TSuperTextProperties dialog;
    TGSuperText& s = dialog.SampleText();
    s.SetCaption(QStringLiteral("A"));
    s.FitToText();
    // The width fitted to the single letter is the base that a later fit must exceed.
    const int narrow = s.Width();
    dialog.SetControlsFromSample();
    // The timer is stopped so that typing can only mark the caption as changed; any fit then comes
    // from the tick alone.
    dialog.FitTimer().stop();
    // The text box already holds "A" from the sample and the cursor is at its end, so the keys
    // give "Autumn leaves".
    QTest::keyClicks(dialog.TextBox(), QStringLiteral("utumn leaves"));
    EXPECT_EQ(s.Caption(), QStringLiteral("Autumn leaves"));
    EXPECT_TRUE(dialog.CaptionChanged());
    EXPECT_EQ(s.Width(), narrow) << "no fit before the timer fires";
    dialog.FitTimer().start();
    // One and a half intervals give time for at least one tick, and that tick fits the sample and
    // clears the changed flag.
    QTest::qWait(3 * TSuperTextProperties::kFitIntervalMs / 2);
    EXPECT_FALSE(dialog.CaptionChanged());
    EXPECT_GT(s.Width(), narrow);
    // The timer keeps running after a fit, so it is not single-shot; later typing is picked up on
    // its next tick.
    EXPECT_TRUE(dialog.FitTimer().isActive());
    EXPECT_EQ(dialog.FitTimer().interval(), 200);
}

TEST_F(SuperTextDialogs, OkWithoutTextAsksForSomeAndStaysOpen)
{
    TSuperTextProperties dialog;
    dialog.TextBox()->clear();
    // An empty text box produces exactly one message, and the dialog's result stays short of
    // Accepted.
    dialog.OkClicked();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter some text")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.TextBox()->setText(QStringLiteral("x"));
    dialog.OkClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SuperTextDialogs, ASymbolReplacesTheTextAndTheFontNameOnly)
{
    TSuperTextProperties dialog;
    TGSuperText& s = dialog.SampleText();
    s.Font().SetSize(36);
    s.Font().SetStyle(fsItalic);
    // The hook takes the place of the symbol picker and returns a symbol and a font family through
    // its reference arguments.
    TSuperTextProperties::AskSymbol = [](QWidget*, QString& symbol, QString& font) {
        symbol = QStringLiteral("J");
        font = QStringLiteral("DejaVu Sans");
        return true;
    };
    dialog.SelectSymbol();
    EXPECT_EQ(s.Caption(), QStringLiteral("J"));
    EXPECT_EQ(dialog.TextBox()->text(), QStringLiteral("J"));
    EXPECT_EQ(s.Font().Name(), QStringLiteral("DejaVu Sans"));
    // Only the family changes; the size and the italic style set before SelectSymbol stay on the
    // font.
    EXPECT_EQ(s.Font().Size(), 36);
    EXPECT_TRUE(s.Font().Italic());
}

TEST_F(SuperTextDialogs, SymbolPickerPrefersWingdingsAndSaysWhenThereIsNone)
{
    // The picker selects the name that contains Wingdings, even though it is not first in the
    // list.
    TSuperTextGetSymbol picker({QStringLiteral("Alpha Symbols"), QStringLiteral("My Wingdings 2"),
                                QStringLiteral("Zeta")});
    EXPECT_EQ(picker.FontList()->currentText(), QStringLiteral("My Wingdings 2"));
    // The list holds character codes 32 to 255: row 0 is the space, and row r is code r + 32. For
    // example, row 10 is code 42.
    ASSERT_EQ(picker.CharacterList()->count(), 224);
    EXPECT_EQ(picker.CharacterList()->item(0)->text(), QStringLiteral(" "));
    EXPECT_EQ(picker.CharacterList()->item(223)->text(), QString(QChar(255)));
    // ChooseFont takes an index into the list given to the constructor, so index 2 is "Zeta".
    picker.ChooseFont(2);
    EXPECT_EQ(picker.ChosenFont(), QStringLiteral("Zeta"));
    picker.CharacterList()->setCurrentRow(10);
    EXPECT_EQ(picker.ChosenSymbol(), QString(QChar(42)));
    // Codes 128..159 come back as their Windows-1252 characters (one byte in a document); the
    // five codes without one stay as they are.
    picker.CharacterList()->setCurrentRow(0x80 - 32);
    EXPECT_EQ(picker.ChosenSymbol(), QString(QChar(0x20AC)));
    picker.CharacterList()->setCurrentRow(0x9F - 32);
    EXPECT_EQ(picker.ChosenSymbol(), QString(QChar(0x0178)));
    picker.CharacterList()->setCurrentRow(0x81 - 32);
    EXPECT_EQ(picker.ChosenSymbol(), QString(QChar(0x81)));
    picker.CharacterList()->setCurrentRow(10);
    picker.OkClicked();
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    bool told = false;
    // With no symbol fonts, Execute shows the notice through its hook and returns false without
    // opening the picker.
    TSuperTextGetSymbol::SymbolFonts = [] { return QStringList(); };
    TSuperTextGetSymbol::ShowNoSymbolFonts = [&](QWidget*) { told = true; };
    QString symbol, font;
    EXPECT_FALSE(TSuperTextGetSymbol::Execute(nullptr, symbol, font));
    EXPECT_TRUE(told);
}

// The font database names a family made by two foundries twice, with the foundry added; a
// symbol font is stored by its family name alone.
TEST_F(SuperTextDialogs, SymbolFontsAreListedByFamilyNameOnce)
{
    const QStringList listed = {
        QStringLiteral("Standard Symbols PS [urw]"),  QStringLiteral("D050000L [URW ]"),
        QStringLiteral("Noto Color Emoji"),           QStringLiteral("D050000L [urw]"),
        QStringLiteral("Standard Symbols PS [URW ]"), QStringLiteral("alpha [x]")};
    // Each family loses its bracketed foundry, and the two foundries of one family become a single
    // name. The result is sorted without regard to case, which puts "alpha" ahead of "D050000L".
    EXPECT_EQ(
        TSuperTextGetSymbol::FamilyNames(listed),
        (QStringList{QStringLiteral("alpha"), QStringLiteral("D050000L"),
                     QStringLiteral("Noto Color Emoji"), QStringLiteral("Standard Symbols PS")}));
}

TEST_F(SuperTextDialogs, TextureBrowserTakesIconsAtTheirSizeAndEmptiesOnBadFiles)
{
    // The temporary directory and its files are removed when dir goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("images/icon.ico")),
                            dir.filePath(QStringLiteral("star.ICO"))));
    ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("images/bmp8.bmp")),
                            dir.filePath(QStringLiteral("a.bmp"))));
    ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("images/shapes.wmf")),
                            dir.filePath(QStringLiteral("shapes.wmf"))));
    // A file with a picture's extension but no picture inside, used to reach the load-error path.
    QFile bad(dir.filePath(QStringLiteral("broken.tga")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    TSuperTextBrushImageBrowser browser;
    browser.SuperTextExample().SetSurfaceType(stBrushImage);
    browser.SetFolder(dir.path());
    QStringList listed;
    for (int i = 0; i < browser.FileList()->count(); ++i)
        listed << browser.FileList()->item(i)->text();
    // The listing is sorted and matches extensions without regard to case, so star.ICO is listed.
    // shapes.wmf is left out, so not every copied file is offered.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("broken.tga"),
                                   QStringLiteral("star.ICO")}));

    // The icon file holds a 4 x 4 and a 9 x 6 icon: the larger one becomes the texture.
    ASSERT_TRUE(browser.SelectFile(QStringLiteral("star.ICO")));
    EXPECT_EQ(browser.SuperTextExample().Image().Bitmap().size(), QSize(9, 6));
    // Selecting the broken file still succeeds as a selection; the loading failure empties the
    // example and sends exactly one error message.
    ASSERT_TRUE(browser.SelectFile(QStringLiteral("broken.tga")));
    EXPECT_TRUE(browser.SuperTextExample().Image().IsEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error loading file!")});

    // The last texture's file is shown selected in its folder.
    TSuperTextBrushImageBrowser again;
    // A new browser given a full path opens that file's folder and selects the file.
    EXPECT_TRUE(again.SelectPath(dir.filePath(QStringLiteral("a.bmp"))));
    // The returned path is canonical, so the temporary folder is compared after symbolic links in
    // its path are resolved.
    EXPECT_EQ(again.SelectedPath(), QDir(dir.path()).canonicalPath() + QStringLiteral("/a.bmp"));
}

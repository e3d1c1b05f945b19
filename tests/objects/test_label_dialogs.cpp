// The label's dialogs offscreen: the text dialog and the 3D effects dialog answering OK and
// Cancel, the live sample, and the bevels of the graphic panel.
#include "objects/label/tgplabel.h"
#include "objects/label/ui/labeldialogs.h"
#include "objects/label/ui/tgetlabeltext.h"
#include "objects/label/ui/tgfont3deffects.h"
#include "objects/label/ui/tgraphicpanel.h"
#include "widgets/colorbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs `act` on the modal dialog once it is shown.
template <class Dialog> void whenShown(std::function<void(Dialog&)> act)
{
    // With a zero delay the lambda runs from the event loop, and the modal dialog's own loop
    // serves it, so it runs once the dialog is the active modal widget. It must therefore be
    // queued before the call that opens the dialog, because that call blocks until a button closes
    // the dialog.
    QTimer::singleShot(0, [act] {
        // The cast yields null when no modal widget is active or when it is of another type.
        // ASSERT_NE then fails the test and returns from the lambda without acting on any dialog.
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

// Scoped setup: the constructor installs the label dialogs, and the destructor empties the four
// static hooks. A later test in the same process then starts without them, whichever way this test
// ends.
struct Installed
{
    Installed() { InstallLabelDialogs(); }
    ~Installed()
    {
        // The hooks are static members shared by every label, so emptying them here affects all
        // labels at once.
        TGPLabel::EditTextHook = {};
        TGBaseLabel::ChooseFontHook = {};
        TGBaseLabel::Edit3DEffectsHook = {};
        TGBaseLabel::ChooseColorHook = {};
    }
};

} // namespace

// Each case types a text and presses one button. Cancel must keep the caption the label already
// had. OK takes whatever was typed, and the empty third case shows that an empty text is accepted
// too.
TEST(LabelTextDialog, OkTakesTheTextCancelKeepsTheCaption)
{
    Installed installed;
    const struct
    {
        const char* typed;
        bool ok;
        const char* caption;
    } cases[] = {
        {"Happy birthday", true, "Happy birthday"},
        {"Happy birthday", false, "Enter text..."},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh label for each case, so that a caption taken by an earlier OK cannot carry over
        // into the next case.
        TGPLabel label;
        label.SetCaption(QStringLiteral("Enter text..."));
        QString shown;
        // `shown` records what the dialog's edit field held on opening, before the case overwrites
        // it with its own text.
        whenShown<TGetLabelText>([&](TGetLabelText& d) {
            EXPECT_EQ(d.windowTitle(), "Text");
            // The dialog opens at a fixed size of 356 by 133.
            EXPECT_EQ(d.size(), QSize(356, 133));
            shown = d.LabelText()->text();
            d.LabelText()->setText(QString::fromUtf8(c.typed));
            (c.ok ? d.OkButton() : d.CancelButton())->click();
        });
        // Returns only after the queued lambda's click has closed the dialog.
        label.EditText();
        // The dialog always opens with the current caption, whichever button the case presses.
        EXPECT_EQ(shown, "Enter text...");
        EXPECT_EQ(label.Caption(), QString::fromUtf8(c.caption));
    }
}

// No hooks are installed and the dialog is never executed. SetTargetLabel alone must load every
// control and the sample from the label.
TEST(Label3DEffectsDialog, ControlsAndSampleStartFromTheLabel)
{
    TGPLabel target;
    target.SetDepthShadow(4);
    target.SetDirectionShadow(sdLeft);
    target.SetDepthHighlight(2);
    target.SetDirectionHighlight(hdUp);
    target.SetcolorShadow(clMaroon);
    target.SetcolorHighlight(clYellow);
    target.Font().Assign(TFont(QStringLiteral("Times New Roman"), 18, fsBold, clBlue));

    TGFont3DEffects d;
    d.SetTargetLabel(&target);
    EXPECT_EQ(d.windowTitle(), "Text 3D Effects");
    // Direction combos show the direction's name, and depth combos show the depth as text.
    EXPECT_EQ(d.ShadowDirection()->currentText(), "Left");
    EXPECT_EQ(d.ShadowDepth()->currentText(), "4");
    EXPECT_EQ(d.HighlightDirection()->currentText(), "Up");
    EXPECT_EQ(d.HighlightDepth()->currentText(), "2");
    EXPECT_EQ(d.ShadowColor()->Color(), clMaroon);
    EXPECT_EQ(d.HighlightColor()->Color(), clYellow);
    EXPECT_EQ(d.FontColor()->Color(), clBlue);
    const TGPLabel& sample = *d.Sample();
    // The sample always shows the word "Text", not the target's caption.
    EXPECT_EQ(sample.Caption(), "Text");
    EXPECT_TRUE(sample.Transparent());
    EXPECT_EQ(sample.Font(), target.Font());
    // Shadow left with depth 4 gives (-4, 0). Highlight up with depth 2 gives (0, -2).
    EXPECT_EQ(sample.ShadowOffset(), QPoint(-4, 0));
    EXPECT_EQ(sample.HighlightOffset(), QPoint(0, -2));
    EXPECT_EQ(sample.Width(), TGFont3DEffects::kPreviewWidth);
}

// Each run edits the controls directly and then presses Cancel or OK without executing the dialog.
// The sample must follow every change at once, and the target only on OK.
TEST(Label3DEffectsDialog, ChangesShowOnTheSampleAndReachTheLabelOnlyOnOk)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TGPLabel target;
        TGFont3DEffects d;
        d.SetTargetLabel(&target);
        // Items are chosen by their shown text. findText returns -1 for a text that is absent, and
        // setCurrentIndex(-1) clears the selection.
        d.ShadowDirection()->setCurrentIndex(d.ShadowDirection()->findText("Lower Right"));
        d.ShadowDepth()->setCurrentIndex(d.ShadowDepth()->findText("3"));
        d.HighlightDirection()->setCurrentIndex(d.HighlightDirection()->findText("Upper Right"));
        d.HighlightDepth()->setCurrentIndex(d.HighlightDepth()->findText("10"));
        d.ShadowColor()->ChooseColor(clPurple);
        d.FontColor()->ChooseColor(clGreen);
        // The sample shows each choice at once.
        EXPECT_EQ(d.Sample()->ShadowOffset(), QPoint(3, 3));
        // Upper Right with depth 10 gives (10, -10): right is positive x and up is negative y. The
        // shadow case above works the same way, with Lower Right and depth 3 giving (3, 3).
        EXPECT_EQ(d.Sample()->HighlightOffset(), QPoint(10, -10));
        EXPECT_EQ(d.Sample()->colorShadow(), clPurple);
        EXPECT_EQ(d.Sample()->Font().Color(), clGreen);
        // The preview paints the sample: its shadow colour shows.
        const QImage preview = d.Preview()->grab().toImage();
        bool purple = false;
        for (int y = 0; y < preview.height() && !purple; ++y)
            for (int x = 0; x < preview.width() && !purple; ++x)
                purple = preview.pixelColor(x, y) == ColorToQColor(clPurple);
        EXPECT_TRUE(purple);

        (ok ? d.OkButton() : d.CancelButton())->click();
        // Clicking the buttons sets the dialog's result even though exec was never called.
        EXPECT_EQ(d.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(target.DirectionShadow(), ok ? sdDownRight : sdDownRight);
        // After Cancel the target keeps a fresh label's values: depth 0, highlight direction
        // hdUpLeft, shadow colour clGray and a black font.
        EXPECT_EQ(target.DepthShadow(), ok ? 3 : 0);
        EXPECT_EQ(target.ShadowOffset(), ok ? QPoint(3, 3) : QPoint(0, 0));
        EXPECT_EQ(target.DirectionHighlight(), ok ? hdUpRight : hdUpLeft);
        EXPECT_EQ(target.DepthHighlight(), ok ? 10 : 0);
        EXPECT_EQ(target.colorShadow(), ok ? clPurple : clGray);
        // The highlight colour is never chosen, so the target keeps clAqua whichever button is
        // pressed.
        EXPECT_EQ(target.colorHighlight(), clAqua);
        EXPECT_EQ(target.Font().Color(), ok ? clGreen : clBlack);
    }
}

// Goes through Edit3DEffects with the hooks installed. OK writes back every control, and the
// controls that started from the label must leave its depth, direction and colours as they were. A
// colour change must also keep the font's size and style.
TEST(Label3DEffectsDialog, OnlyTheFontColourChanged)
{
    // Through the label's command, as the user reaches it.
    Installed installed;
    TGPLabel target;
    target.SetDepthShadow(2);
    target.SetDirectionShadow(sdDown);
    target.Font().Assign(TFont(QStringLiteral("Arial"), 16, fsItalic, clBlack));
    const TFont before = target.Font();
    whenShown<TGFont3DEffects>([](TGFont3DEffects& d) {
        d.FontColor()->ChooseColor(clRed);
        d.OkButton()->click();
    });
    // Blocks in the modal dialog until the queued lambda clicks OK.
    target.Edit3DEffects();
    EXPECT_EQ(target.Font().Color(), clRed);
    EXPECT_EQ(target.Font().Size(), before.Size());
    EXPECT_EQ(target.Font().Style(), before.Style());
    EXPECT_EQ(target.DepthShadow(), 2);
    EXPECT_EQ(target.DirectionShadow(), sdDown);
    EXPECT_EQ(target.DirectionHighlight(), hdUpLeft);
    EXPECT_EQ(target.colorShadow(), clGray);
}

// Each frame shrinks the filled area by its width. Raised bevel 2 with border 3 gives 5, and no
// bevels with no border gives 0. The third case adds the single border line, both bevels and the
// border width. With no frame, even the edge pixels show the face.
TEST(GraphicPanel, FramesShrinkTheFilledArea)
{
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    const QColor face = ColorToQColor(clTeal);
    const struct
    {
        TPanelBevel outer, inner;
        int bevel, border;
        TBorderStyle style;
        int shrink;
        QColor topLeft, bottomRight; // the outermost frame's colours
    } cases[] = {
        {bvRaised, bvNone, 2, 3, bsNone, 5, light, dark},
        {bvLowered, bvNone, 1, 0, bsNone, 1, dark, light},
        {bvRaised, bvLowered, 2, 1, bsSingle, 1 + 2 + 1 + 2, Qt::black, Qt::black},
        {bvNone, bvNone, 1, 0, bsNone, 0, face, face},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.outer) << int(c.inner) << c.bevel << c.border);
        TGraphicPanelLook look;
        look.BevelOuter = c.outer;
        look.BevelInner = c.inner;
        look.BevelWidth = c.bevel;
        look.BorderWidth = c.border;
        look.BorderStyle = c.style;
        look.Color = clTeal;
        // A white background makes any pixel the painter leaves untouched stand out.
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // Returns the rectangle left for the fill after all frames are drawn.
        const QRect filled =
            PaintGraphicPanel(p, image.rect(), look, QString(), QFont(), Qt::black);
        p.end();
        EXPECT_EQ(filled, image.rect().adjusted(c.shrink, c.shrink, -c.shrink, -c.shrink));
        EXPECT_EQ(image.pixelColor(filled.topLeft()), face);
        EXPECT_EQ(image.pixelColor(filled.bottomRight()), face);
        // Edge pixels one step away from the corners, where the top-left and bottom-right colours
        // of a bevel meet. (1, 0) and (0, 1) lie on the top and left edges, (59, 1) on the right
        // and (1, 29) on the bottom.
        EXPECT_EQ(image.pixelColor(1, 0), c.topLeft);
        EXPECT_EQ(image.pixelColor(0, 1), c.topLeft);
        EXPECT_EQ(image.pixelColor(59, 1), c.bottomRight);
        EXPECT_EQ(image.pixelColor(1, 29), c.bottomRight);
    }

    // Within a raised bevel of width 2, the second ring keeps the same colours.
    TGraphicPanel panel;
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(3);
    panel.SetColor(clTeal);
    EXPECT_EQ(panel.size(), QSize(185, 41));
    const QImage shot = panel.grab().toImage();
    // (2, 1) and (183, 2) lie in the second ring of the width-2 bevel. (3, 3) falls inside the
    // border of width 3, which already shows the panel colour.
    EXPECT_EQ(shot.pixelColor(2, 1), light);
    EXPECT_EQ(shot.pixelColor(183, 2), dark);
    EXPECT_EQ(shot.pixelColor(3, 3), face);
}

// No bevel and a white face, so every non-white pixel is caption ink. The caption carries a tab.
TEST(GraphicPanel, CaptionPlacement)
{
    const struct
    {
        TAlignment alignment;
        // The panel spans x 0..184. Centred means the ink's centre lies within 3 of 92, and
        // right-justified means its right edge is at 181 or beyond.
        std::function<bool(const QRect&)> placed; // the glyphs in a 185 pixel wide panel
    } cases[] = {
        {taLeftJustify, [](const QRect& g) { return g.left() <= 3 && g.right() < 150; }},
        {taCenter, [](const QRect& g) { return std::abs(g.center().x() - 92) <= 3; }},
        {taRightJustify, [](const QRect& g) { return g.right() >= 181 && g.left() > 35; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        TGraphicPanel panel;
        panel.SetBevelOuter(bvNone);
        panel.SetColor(clWhite);
        panel.SetAlignment(c.alignment);
        panel.SetCaption(QStringLiteral("Week\tplan"));
        const QImage shot = panel.grab().toImage();
        QRect glyphs;
        // The union of all non-white pixels is the caption's ink box.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) != QColor(Qt::white))
                    glyphs |= QRect(x, y, 1, 1);
        ASSERT_FALSE(glyphs.isEmpty());
        EXPECT_TRUE(c.placed(glyphs)) << glyphs.left() << ".." << glyphs.right();
        // Vertically centred on the line height of "W".
        const int h = QFontMetrics(panel.font()).height();
        // For example, a line height of 16 gives top = (41 - 16) / 2 = 12, so the ink must lie
        // within rows 12 to 28.
        const int top = (41 - h) / 2;
        EXPECT_GE(glyphs.top(), top);
        EXPECT_LE(glyphs.bottom(), top + h);
    }
}

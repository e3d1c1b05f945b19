// The text label as an object on a surface: rotation, auto-sizing with its font and zoom,
// painting, its menu and commands, its stream record and placing it with the text tool.
#include "calendar/calpanel32.h"
#include "objects/label/tgplabel.h"
#include "print/basereport.h"
#include "surface/change.h"
#include "surface/history.h"
#include "surface/streamobjects.h"
#include "surface/tgbasepanel.h"
#include "surface/tmenu.h"
#include "tests/support/document.h"
#include "tests/support/menus.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using orv::test::Captions;
using orv::test::FindItem;

namespace {

// A surface with one label on it, counting change notices.
struct LabelOnSurface
{
    // The surface the label is parented to and hooked on; its size of 600 x 600 also sets the
    // image size that paint() draws into.
    TGBasePanel surface;
    TGPLabel* label;
    // Incremented by the surface's LabelChangedEvent, so tests read it before and after an action
    // to tell whether the label reported a change.
    int changes = 0;

    // The default bounds match a new label's own, 142 x 33. The label is loaded, parented, bounded
    // and hooked, and then given the surface's zoom so its canvas font is sized for that zoom.
    LabelOnSurface(int l = 20, int t = 20, int w = 142, int h = 33)
    {
        surface.SetSize(600, 600);
        label = new TGPLabel(&surface);
        label->Loaded();
        label->SetParent(&surface);
        label->SetBounds(l, t, w, h);
        surface.HookObject(label);
        label->SetZoomValue(surface.Zoom());
        // The lambda captures this, so a LabelOnSurface has to stay where it was built; a copy's
        // surface would still count on the original.
        surface.LabelChangedEvent = [this](QObject*) { ++changes; };
    }
    // The hooks are static members of the label classes, and tests install lambdas that capture
    // their locals by reference. Resetting them here keeps one test's dialogs from running in the
    // next.
    ~LabelOnSurface()
    {
        TGPLabel::EditTextHook = {};
        TGBaseLabel::ChooseFontHook = {};
        TGBaseLabel::Edit3DEffectsHook = {};
        TGBaseLabel::ChooseColorHook = {};
    }

    // The image fills the whole surface with a colour the label is not expected to use, magenta by
    // default. Any pixel that differs from it was painted by the label, and that includes pixels
    // outside its bounds.
    QImage paint(QColor background = Qt::magenta)
    {
        QImage image(surface.Width(), surface.Height(), QImage::Format_RGB32);
        image.fill(background);
        QPainter p(&image);
        label->Paint(p);
        return image;
    }
    QAction* item(const QString& caption) { return FindItem(label->ObjectMenu(), caption); }
    // Any menu name other than "Alignment" selects the rotation submenu; the caller checks for a
    // null result when no item has that caption.
    QAction* subItem(const QString& menu, const QString& caption)
    {
        return FindItem(
            (menu == QLatin1String("Alignment") ? label->AlignmentMenu() : label->RotationMenu()),
            caption);
    }
};

// The rectangle holding every pixel that differs from the background, and how many do.
struct Painted
{
    // Starts as a null QRect; or-ing it with a one-pixel rect yields that rect, so it grows to the
    // bounding box and stays null when nothing was painted.
    QRect box;
    int count = 0;
};
// With no select, every pixel not exactly the background counts. With one, a pixel counts only if
// it also passes, so a dark filter on a yellow background measures the text alone.
Painted paintedPixels(const QImage& image, QColor background,
                      const std::function<bool(QColor)>& select = {})
{
    Painted out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison is exact, so smoothed edge pixels close to the background still count
            // as painted.
            if (c == background || (select && !select(c)))
                continue;
            ++out.count;
            out.box |= QRect(x, y, 1, 1);
        }
    return out;
}

// The text line's extent across its reading direction.
int lineHeight(const TGBaseLabel& l)
{
    const TRect r = l.TextRect();
    // For 90 and 270, Angle() % 180 is nonzero and the line runs upright, so its extent across is
    // horizontal. A text rect with Left 2 and Right 25 gives 23.
    return l.Angle() % 180 ? r.Right - r.Left : r.Bottom - r.Top;
}

} // namespace

TEST(Label, NewLabelValues)
{
    // A label that has not been loaded or placed on any surface.
    TGPLabel l;
    EXPECT_EQ(l.ClassName(), "TGPLabel");
    EXPECT_EQ(l.BoundsRect(), QRect(0, 0, 142, 33));
    EXPECT_EQ(l.Caption(), "Text");
    EXPECT_EQ(l.Font().Name(), "Arial");
    EXPECT_EQ(l.Font().Size(), 10);
    EXPECT_EQ(l.Font().Color(), clBlack);
    EXPECT_TRUE(l.Transparent());
    EXPECT_EQ(l.BackColor(), clWhite);
    EXPECT_EQ(l.BorderStyle(), bsNone);
    EXPECT_EQ(l.DirectionShadow(), sdDownRight);
    EXPECT_EQ(l.DirectionHighlight(), hdUpLeft);
    EXPECT_EQ(l.colorShadow(), clGray);
    EXPECT_EQ(l.colorHighlight(), clAqua);
    EXPECT_EQ(l.ShadowOffset(), QPoint(0, 0));
    EXPECT_EQ(l.HighlightOffset(), QPoint(0, 0));
    // A new label has not been laid out yet.
    EXPECT_TRUE(l.LayoutDirty());
}

TEST(Label, AngleTurnsTheBoxAndForcesLeftAlignment)
{
    LabelOnSurface s;
    TGPLabel& l = *s.label;
    // Long enough that a half turn keeps the label's width.
    l.SetCaption(QStringLiteral("A caption of some length"));
    l.SetAlignment(taCenter);
    // Laid out around its line: as long as placed, as high as its text.
    const int line = l.Height();
    ASSERT_EQ(l.Width(), 142);
    ASSERT_LT(line, 33);
    // The steps run in order on the same label, and each starts from the state the one before it
    // left. The 45 step comes first, so the label still holds 0 and centre alignment. The first
    // real turn forces left justification, and later steps keep it.
    const struct
    {
        int angle;
        int wantAngle;
        bool turned;
        TAlignment alignment;
    } steps[] = {
        {45, 0, false, taCenter}, // not a quarter turn: ignored
        {90, 90, true, taLeftJustify},   {270, 270, true, taLeftJustify}, // already tall
        {-90, 270, true, taLeftJustify}, {180, 180, false, taLeftJustify},
        {0, 0, false, taLeftJustify},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.angle);
        // Taken per step so each step's notice is judged alone. The -90 step lands on 270, where
        // the label already is, so it expects no notice; 45 is ignored and expects none either.
        const int before = s.changes;
        l.SetAngle(st.angle);
        EXPECT_EQ(l.Angle(), st.wantAngle);
        // A quarter turn swaps the sides: 142 x line becomes line x 142, while the top-left corner
        // stays at (20, 20).
        EXPECT_EQ(l.BoundsRect(),
                  QRect(QPoint(20, 20), st.turned ? QSize(line, 142) : QSize(142, line)));
        EXPECT_EQ(l.Alignment(), st.alignment);
        // Every real turn reaches the document, a half turn that keeps the size too.
        EXPECT_EQ(s.changes > before, st.angle == st.wantAngle);
    }
}

TEST(Label, HeightFollowsTheFontLine)
{
    LabelOnSurface s;
    TGPLabel& l = *s.label;
    // Both depths add to the line: f below is the text line plus 3 plus 2.
    l.SetDepthShadow(3);
    l.SetDepthHighlight(2);
    TFont big(QStringLiteral("Arial"), 30);
    l.ApplyFont(big);
    const struct
    {
        int height;
        bool wantMax; // shrinks to trunc(1.2 f), else grows to f
    } cases[] = {{500, true}, {10, false}};
    for (const auto& c : cases) {
        l.SetBounds(20, 20, 300, c.height);
        // Painting is what lays the label out after SetBounds, so the heights are read afterwards.
        s.paint();
        const int f = lineHeight(l) + 3 + 2;
        EXPECT_GT(lineHeight(l), 30);
        EXPECT_EQ(l.Height(), c.wantMax ? int(1.2 * f) : f);
        // With the default directions, shadow down-right and highlight up-left, the text sits at
        // the highlight depth (2, 2) and the highlight copy at (0, 0). The shadow lies at 2 + 3 =
        // 5 on each axis.
        EXPECT_EQ(l.Margin(), QPoint(2, 2));
        EXPECT_EQ(l.TextOrigin(), QPoint(2, 2));
        EXPECT_EQ(l.HighlightOrigin(), QPoint(0, 0));
        EXPECT_EQ(l.ShadowOrigin(), QPoint(5, 5));
    }
    // A larger font makes a taller line; a turned label grows across, not along.
    l.SetAngle(90);
    // After the turn the width takes the role of the height, with the same bounds of f to 1.2 f.
    s.paint();
    const int f = lineHeight(l) + 5;
    EXPECT_GE(l.Width(), f);
    EXPECT_LE(l.Width(), int(1.2 * f));
}

TEST(Label, ZoomedFontSizeIsTruncated)
{
    const struct
    {
        float zoom;
        int pixels; // points * 96 / 72
    } cases[] = {{1.0f, 13}, {1.5f, 20}, {1.25f, 16}, {0.5f, 7}, {0.75f, 9}};
    // Only compared at 1.5, which follows 1.0 in the table, so the larger zoom has to give a
    // taller line than the one before.
    int lastLine = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        // A fresh surface for each zoom, so no layout carries over between cases.
        LabelOnSurface s;
        s.label->SetZoomValue(c.zoom);
        EXPECT_EQ(s.label->CanvasFont().pixelSize(), c.pixels);
        s.paint();
        EXPECT_GE(lineHeight(*s.label), c.pixels);
        if (c.zoom == 1.5f) {
            EXPECT_GT(lineHeight(*s.label), lastLine);
        }
        lastLine = lineHeight(*s.label);
    }
}

TEST(Label, APaintOnlyTouchesTheLabel)
{
    // Each angle: glyphs appear, every painted pixel is inside the label, and the text runs
    // along the turned direction.
    for (int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(angle);
        // The label is placed at (100, 100), so paint straying above or left of it lands on the
        // visible background and would show in the box.
        LabelOnSurface s(100, 100);
        s.label->SetCaption(QStringLiteral("Wide caption"));
        s.label->SetAngle(angle);
        // The long side runs along the text direction, 200 along and 40 across, so the caption
        // fits whichever way it turns.
        s.label->SetBounds(100, 100, angle % 180 ? 40 : 200, angle % 180 ? 200 : 40);
        const QImage image = s.paint();
        const Painted p = paintedPixels(image, Qt::magenta);
        // More than 20 pixels, so glyphs were drawn and not just a stray dot.
        ASSERT_GT(p.count, 20);
        EXPECT_TRUE(s.label->BoundsRect().contains(p.box))
            << p.box.x() << "," << p.box.y() << " " << p.box.width() << "x" << p.box.height();
        // The painted box is at least twice as long along the reading direction as across it.
        if (angle % 180)
            EXPECT_GT(p.box.height(), 2 * p.box.width());
        else
            EXPECT_GT(p.box.width(), 2 * p.box.height());
    }
}

TEST(Label, BackgroundBorderAndCopies)
{
    LabelOnSurface s(50, 50, 200, 40);
    TGPLabel& l = *s.label;
    // Wide, solid glyphs give enough dark and red pixels to measure.
    l.SetCaption(QStringLiteral("WWW"));
    l.SetTransparent(false);
    l.SetBackColor(clYellow);
    l.SetBorderStyle(bsSingle);
    l.SetDepthShadow(3);
    l.SetcolorShadow(clRed);
    QImage image = s.paint(Qt::white);
    const QRect b = l.BoundsRect();
    // The border covers the label's first and last rows and columns, since QRect's bottomRight is
    // its last pixel. Two pixels in is the yellow background, and one past the corner stays white.
    EXPECT_EQ(image.pixelColor(b.topLeft()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(b.bottomRight()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(b.bottomRight() - QPoint(2, 2)), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(b.bottomRight() + QPoint(1, 1)), QColor(Qt::white));
    // The shadow lies three pixels right of and below the black text.
    auto reddish = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto dark = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    // Dropping the one-pixel frame keeps the black border out of the dark-pixel count.
    const QRect inner = b.adjusted(1, 1, -1, -1);
    const QImage content = image.copy(inner);
    const Painted red = paintedPixels(content, Qt::yellow, reddish);
    const Painted black = paintedPixels(content, Qt::yellow, dark);
    ASSERT_GT(red.count, 5);
    ASSERT_GT(black.count, 5);
    // The shadow depth is 3, down and right by default. The tolerance of one allows for smoothed
    // edges.
    EXPECT_NEAR(red.box.right() - black.box.right(), 3, 1);
    EXPECT_NEAR(red.box.bottom() - black.box.bottom(), 3, 1);

    // Transparent without border: only glyphs, the frame line stays untouched.
    l.SetTransparent(true);
    l.SetBorderStyle(bsNone);
    image = s.paint(Qt::white);
    EXPECT_EQ(image.pixelColor(b.topLeft()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(b.bottomRight()), QColor(Qt::white));
    EXPECT_EQ(paintedPixels(image, Qt::white, [](QColor c) { return c == Qt::yellow; }).count, 0);

    // Nothing at all while the surface suspends painting.
    s.surface.PaintSuspended = true;
    // With painting suspended the image keeps only its white fill.
    EXPECT_EQ(paintedPixels(s.paint(Qt::white), Qt::white).count, 0);
}

// The shadow copy keeps its descenders at every zoom: its lowest pixels lie the depth below
// the text's, inside the label and above its border, as the text tool makes labels.
TEST(Label, ShadowKeepsItsDescendersAtEveryZoom)
{
    const struct
    {
        const char* font;
        int size;
        TFontStyles style;
    } fonts[] = {
        {"Arial", 20, 0}, {"Times New Roman", 16, 0}, {"DejaVu Sans", 14, fsBold | fsItalic}};
    // These thresholds are looser than in the test before, since smaller zooms give more blended
    // edge pixels.
    auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 150 && c.blue() < 150; };
    auto dark = [](QColor c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; };
    for (const auto& f : fonts)
        for (float zoom : {1.0f, 0.6f, 0.5f}) {
            SCOPED_TRACE(zoom);
            SCOPED_TRACE(f.font);
            LabelOnSurface s(50, 50, 200, 40);
            TGPLabel& l = *s.label;
            // Made at the zoom: each change lays the label out at the zoomed font.
            s.surface.SetZoom(zoom);
            // Each of these letters has a descender, so the lowest text pixels belong to
            // descenders.
            l.SetCaption(QStringLiteral("gjpqy"));
            l.ApplyFont(TFont(QString::fromLatin1(f.font), f.size, f.style, clBlack));
            l.SetTransparent(false);
            l.SetBackColor(clYellow);
            l.SetBorderStyle(bsSingle);
            l.SetDepthShadow(4);
            l.SetcolorShadow(clRed);
            const QImage image = s.paint(Qt::white);
            const QRect inner = l.BoundsRect().adjusted(1, 1, -1, -1);
            const Painted red = paintedPixels(image.copy(inner), Qt::yellow, reddish);
            const Painted black = paintedPixels(image.copy(inner), Qt::yellow, dark);
            ASSERT_GT(red.count, 5);
            ASSERT_GT(black.count, 5);
            // An exact difference of 4: a shadow whose descenders were cut off by the label would
            // end less than the depth below the text.
            EXPECT_EQ(red.box.bottom() - black.box.bottom(), 4);
            EXPECT_LT(red.box.bottom(), inner.height());
        }
}

// Black text without 3D effects is painted in black and greys only: the shadow and
// highlight copies without a depth or a direction would tint its smoothed edges.
TEST(Label, CopiesWithoutOffsetLeaveTheTextItsColour)
{
    // A pixel counts as coloured when its channels differ; pure greys, smoothed black edges
    // included, have equal channels.
    auto coloured = [](QColor c) { return c.red() != c.green() || c.green() != c.blue(); };
    const struct
    {
        int depth;
        TShadowDirection shadow;
        THighlightDirection highlight;
    } cases[] = {{0, sdDownRight, hdUpLeft}, {3, sdNone, hdNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        LabelOnSurface s;
        TGPLabel& l = *s.label;
        l.SetCaption(QStringLiteral("Wagon"));
        l.SetDepthShadow(c.depth);
        l.SetDepthHighlight(c.depth);
        l.SetDirectionShadow(c.shadow);
        l.SetDirectionHighlight(c.highlight);
        const QImage image = s.paint(Qt::white);
        // Ensures glyphs were drawn, so the zero count that follows means something.
        EXPECT_GT(paintedPixels(image, Qt::white).count, 20);
        EXPECT_EQ(paintedPixels(image, Qt::white, coloured).count, 0);
    }
}

TEST(Label, SizeNeverDropsToZero)
{
    LabelOnSurface s;
    // The sliver is laid out around its text at once, and painting keeps that size.
    s.label->SetBounds(20, 20, 0, -5);
    const QRect laidOut = s.label->BoundsRect();
    EXPECT_GT(laidOut.width(), 5);
    EXPECT_GT(laidOut.height(), 5);
    s.paint();
    EXPECT_EQ(s.label->BoundsRect(), laidOut);
}

TEST(Label, FitToTextGrowsOnlyUnturnedLabels)
{
    const struct
    {
        int angle;
        int width;
        bool grows;
    } cases[] = {{0, 20, true}, {0, 1000, false}, {90, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.width);
        LabelOnSurface s;
        s.label->SetCaption(QStringLiteral("A caption of some length"));
        s.label->SetAngle(c.angle);
        // A turned label gets a tall 400, an unturned one a 30 that fits one line.
        s.label->SetBounds(20, 20, c.width, c.angle ? 400 : 30);
        s.paint();
        const QSize before = s.label->BoundsRect().size();
        s.label->FitToText();
        if (c.grows) {
            // The fitted width is the caption's advance plus five spaces, measured in the canvas
            // font.
            const int text =
                QFontMetrics(s.label->CanvasFont()).horizontalAdvance(s.label->Caption() + "     ");
            EXPECT_EQ(s.label->Width(), text);
        } else {
            EXPECT_EQ(s.label->BoundsRect().size(), before);
        }
        // Laid out then and there: painting keeps the size.
        const QRect fitted = s.label->BoundsRect();
        s.paint();
        EXPECT_EQ(s.label->BoundsRect(), fitted);
    }
}

TEST(LabelMenu, CaptionsAfterTheBaseMenu)
{
    LabelOnSurface s;
    // The full menu, which includes the base object's items ahead of the label's own.
    const QStringList all = Captions(s.label->ObjectMenu());
    // The label's eleven entries with their separators, expected as the exact tail of the menu.
    const QStringList own = {
        "-",      "Font", "3D Effects", "Alignment", "Transparent", "Background Color",
        "Border", "-",    "Text",       "-",         "Rotation"};
    ASSERT_GT(all.size(), own.size());
    EXPECT_EQ(all.first(), "Bring To Front");
    EXPECT_EQ(all.mid(all.size() - own.size()), own);
    EXPECT_EQ(Captions(s.label->AlignmentMenu()), QStringList({"Left", "Center", "Right"}));
    EXPECT_EQ(Captions(s.label->RotationMenu()),
              QStringList({"No Rotation", "90 Degrees", "180 Degrees", "270 Degrees"}));
    // Choosing a submenu's item in the menu opens the submenu where the menu was used.
    s.item("Rotation")->trigger();
    EXPECT_EQ(s.surface.LastPopupMenu(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.surface.LastPopupMenu(), s.label->RotationMenu());
    // A second Loaded leaves the menu as it is.
    s.label->Loaded();
    EXPECT_EQ(Captions(s.label->ObjectMenu()), all);
}

TEST(LabelMenu, CommandsAndCheckMarks)
{
    LabelOnSurface s;
    TGPLabel& l = *s.label;
    // The cases run in order on one label. Border is triggered twice, on then off. Transparent
    // starts true, so its first trigger turns it off. Each trigger must reach the document.
    const struct
    {
        const char* menu; // "" for the label's own menu
        const char* item;
        std::function<bool(const TGPLabel&)> holds;
        bool notifies;
    } cases[] = {
        {"Alignment", "Center", [](auto& l) { return l.Alignment() == taCenter; }, true},
        {"Alignment", "Right", [](auto& l) { return l.Alignment() == taRightJustify; }, true},
        {"Alignment", "Left", [](auto& l) { return l.Alignment() == taLeftJustify; }, true},
        {"", "Border", [](auto& l) { return l.BorderStyle() == bsSingle; }, true},
        {"", "Border", [](auto& l) { return l.BorderStyle() == bsNone; }, true},
        {"", "Transparent", [](auto& l) { return !l.Transparent(); }, true},
        {"", "Transparent", [](auto& l) { return l.Transparent(); }, true},
        {"Rotation", "270 Degrees", [](auto& l) { return l.Angle() == 270; }, true},
        {"Rotation", "No Rotation", [](auto& l) { return l.Angle() == 0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu << " > " << c.item);
        const int before = s.changes;
        // An empty menu string, where *c.menu is zero, selects the label's own menu.
        QAction* item = *c.menu ? s.subItem(c.menu, c.item) : s.item(c.item);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_TRUE(c.holds(l));
        EXPECT_EQ(s.changes > before, c.notifies);
    }

    l.SetAlignment(taRightJustify);
    l.SetBorderStyle(bsSingle);
    l.SetTransparent(false);
    // The check mark is set by hand against the label's state. Prepare has to rebuild every mark
    // from the state, not keep what the action held.
    s.item("Transparent")->setChecked(true); // stale until the menu opens
    l.ObjectMenu()->Prepare();
    EXPECT_TRUE(s.item("Border")->isChecked());
    EXPECT_FALSE(s.item("Transparent")->isChecked());
    EXPECT_TRUE(s.subItem("Alignment", "Right")->isChecked());
    EXPECT_FALSE(s.subItem("Alignment", "Left")->isChecked());
    EXPECT_FALSE(s.subItem("Alignment", "Center")->isChecked());
}

TEST(LabelMenu, BackgroundColorTurnsTransparencyOff)
{
    for (bool confirm : {true, false}) {
        LabelOnSurface s;
        TGPLabel& l = *s.label;
        // Records the colour the dialog is offered, which is the current background, white.
        TColor offered = 0;
        TGBaseLabel::ChooseColorHook = [&](TGBaseLabel&, TColor& c) {
            offered = c;
            // The hook sets teal even when it declines, so the label must ignore the value when
            // the hook returns false.
            c = clTeal;
            return confirm;
        };
        s.item("Background Color")->trigger();
        EXPECT_EQ(offered, clWhite);
        EXPECT_EQ(l.BackColor(), confirm ? clTeal : clWhite);
        // Confirming a colour turns transparency off and updates the menu check. Declining leaves
        // both, and sends no notice.
        EXPECT_EQ(l.Transparent(), !confirm);
        EXPECT_EQ(s.item("Transparent")->isChecked(), !confirm);
        EXPECT_EQ(s.changes > 0, confirm);
    }
}

TEST(LabelMenu, TextFontAndEffectsGoThroughTheirDialogs)
{
    // Without dialogs installed the commands do nothing.
    {
        LabelOnSurface s;
        // No hooks are installed here, so each command finds no dialog and leaves the caption and
        // the change count alone.
        s.item("Text")->trigger();
        s.item("Font")->trigger();
        s.item("3D Effects")->trigger();
        EXPECT_EQ(s.label->Caption(), "Text");
        EXPECT_EQ(s.changes, 0);
    }
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        // A narrow 40 x 20 label, so growing past 100 shows that it was refitted to a longer
        // caption.
        LabelOnSurface s(20, 20, 40, 20);
        TGPLabel& l = *s.label;
        s.paint();
        QString shown;
        // The hook replaces the text even when it declines, so a declined edit must keep "Text".
        TGPLabel::EditTextHook = [&](TGPLabel&, QString& text) {
            shown = text;
            text = QStringLiteral("A considerably longer caption");
            return confirm;
        };
        s.item("Text")->trigger();
        EXPECT_EQ(shown, "Text");
        EXPECT_EQ(l.Caption(), confirm ? "A considerably longer caption" : "Text");
        EXPECT_EQ(l.Width() > 100, confirm); // grown to fit

        TGBaseLabel::ChooseFontHook = [&](TGBaseLabel&, TFont& f) {
            EXPECT_EQ(f.Name(), "Arial");
            // The size is set to 24 even when declining, so only confirm may change the label's
            // font.
            f.SetSize(24);
            return confirm;
        };
        s.item("Font")->trigger();
        EXPECT_EQ(l.Font().Size(), confirm ? 24 : 10);

        // Taken after the text and font steps, so only the 3D Effects command's notice is judged.
        const int before = s.changes;
        TGBaseLabel::Edit3DEffectsHook = [&](TGBaseLabel& target) {
            EXPECT_EQ(&target, &l);
            if (confirm)
                target.SetDepthShadow(3);
            return confirm;
        };
        s.item("3D Effects")->trigger();
        EXPECT_EQ(s.changes > before, confirm);
    }
    // An empty text is a text like any other.
    LabelOnSurface s;
    TGPLabel::EditTextHook = [](TGPLabel&, QString& text) {
        text.clear();
        return true;
    };
    // EditText is called directly; the hook confirms an empty text and the label takes it.
    s.label->EditText();
    EXPECT_EQ(s.label->Caption(), "");
}

namespace {

// Writes a one-object list into a fresh byte array. The const_cast only fits the list's element
// type.
QByteArray record(const TGGraphicControl& o)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    WriteObjectList(w, {const_cast<TGGraphicControl*>(&o)});
    return bytes;
}

// Reads from a copy, since QBuffer needs a non-const array. It returns null unless exactly one
// object came back, and also when that object is not a TGPLabel.
std::unique_ptr<TGPLabel> readBack(const QByteArray& bytes, QObject* owner)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    TObjectListResult result = ReadObjectList(r, owner, nullptr);
    EXPECT_FALSE(result.error.has_value()) << result.error.value_or(QString()).toStdString();
    if (result.objects.size() != 1)
        return nullptr;
    return std::unique_ptr<TGPLabel>(qobject_cast<TGPLabel*>(result.objects.first()));
}

// Reads one component's properties without creating an object, so the names come back in the order
// they were written.
QList<QByteArray> propertyNames(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    r.readListBegin();
    QList<QByteArray> names;
    for (const auto& p : ReadRawComponent(r, true).properties)
        names << p.first;
    return names;
}

} // namespace

TEST(LabelStream, DefaultsAreLeftOut)
{
    RegisterLabelClasses();
    TGPLabel l;
    const QList<QByteArray> names = propertyNames(record(l));
    // These are written even at their defaults.
    for (const char* written : {"Caption", "Font.Name", "Font.Height", "Transparent", "BackColor",
                                "BorderStyle", "Locked", "Unselectable"})
        EXPECT_TRUE(names.contains(written)) << written;
    // These are left out while they hold a new label's values.
    for (const char* left : {"Alignment", "DepthHighlight", "DepthShadow", "DirectionHighlight",
                             "DirectionShadow", "colorHighlight", "colorShadow", "Angle"})
        EXPECT_FALSE(names.contains(left)) << left;
    // Stream order: the label's own properties after the base's, in declaration order.
    l.SetAngle(90);
    l.SetDepthShadow(1);
    const QList<QByteArray> more = propertyNames(record(l));
    EXPECT_LT(more.indexOf("Unselectable"), more.indexOf("DepthShadow"));
    EXPECT_LT(more.indexOf("DepthShadow"), more.indexOf("Angle"));
    EXPECT_LT(more.indexOf("Angle"), more.indexOf("Caption"));
    EXPECT_LT(more.indexOf("Caption"), more.indexOf("Transparent"));
    EXPECT_LT(more.indexOf("BackColor"), more.indexOf("BorderStyle"));
}

TEST(LabelStream, RoundTripKeepsEveryProperty)
{
    RegisterLabelClasses();
    QObject owner;
    TGPLabel l;
    // Set before the bounds, so the 60 x 30 bounds are the ones stored, not swapped afterwards by
    // the turn.
    l.SetAngle(90);
    l.SetBounds(10, 20, 60, 30);
    l.SetAlignment(taLeftJustify);
    l.SetDepthHighlight(4);
    l.SetDepthShadow(7);
    l.SetDirectionHighlight(hdUp);
    l.SetDirectionShadow(sdDownLeft);
    l.SetcolorHighlight(clLime);
    l.SetcolorShadow(RGBColor(1, 2, 3));
    // Non-ASCII letters check that the caption's encoding survives the round trip.
    l.SetCaption(QStringLiteral("Grüße"));
    l.Font().Assign(TFont(QStringLiteral("Times New Roman"), 14, fsBold | fsItalic, clNavy));
    l.SetTransparent(false);
    l.SetBackColor(clSilver);
    l.SetBorderStyle(bsSingle);

    auto back = readBack(record(l), &owner);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BoundsRect(), l.BoundsRect());
    EXPECT_EQ(back->Angle(), 90);
    EXPECT_EQ(back->DepthHighlight(), 4);
    EXPECT_EQ(back->DepthShadow(), 7);
    EXPECT_EQ(back->DirectionHighlight(), hdUp);
    EXPECT_EQ(back->DirectionShadow(), sdDownLeft);
    // The offsets follow from direction and depth. Up with depth 4 gives (0, -4), and down-left
    // with depth 7 gives (-7, 7).
    EXPECT_EQ(back->HighlightOffset(), QPoint(0, -4));
    EXPECT_EQ(back->ShadowOffset(), QPoint(-7, 7));
    EXPECT_EQ(back->colorHighlight(), clLime);
    EXPECT_EQ(back->colorShadow(), RGBColor(1, 2, 3));
    EXPECT_EQ(back->Caption(), "Grüße");
    EXPECT_EQ(back->Font(), l.Font());
    EXPECT_FALSE(back->Transparent());
    EXPECT_EQ(back->BackColor(), clSilver);
    EXPECT_EQ(back->BorderStyle(), bsSingle);
    ASSERT_NE(back->ObjectMenu(), nullptr);
    // The menu of a label read back already shows its border.
    EXPECT_TRUE(FindItem(back->ObjectMenu(), "Border")->isChecked());

    // An empty caption stays empty instead of coming back as a new label's "Text".
    l.SetCaption(QString());
    auto empty = readBack(record(l), &owner);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Caption(), "");
}

TEST(LabelStream, AnAngleTheLabelCannotDrawIsDropped)
{
    RegisterLabelClasses();
    QObject owner;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TStreamWriter w(&buffer);
        // A record written by hand with values a label would never write itself: an angle of 45
        // and the smallest qint32 as the shadow depth.
        w.writeListBegin();
        w.writeSignature();
        w.writeShortString("TGPLabel");
        w.writeShortString("Label1");
        w.writeShortString("Angle");
        w.writeInteger(45);
        w.writeShortString("DepthShadow");
        w.writeInteger(std::numeric_limits<qint32>::min());
        w.writeListEnd();
        w.writeListEnd();
        w.writeListEnd();
    }
    auto back = readBack(bytes, &owner);
    ASSERT_TRUE(back);
    // The angle is not a quarter turn, so it is dropped and the label reads as unturned, yet it is
    // still read.
    EXPECT_EQ(back->Angle(), 0);
    // A depth no page can hold is kept but laid out within bounds.
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter p(&image);
    back->Paint(p);
    EXPECT_GT(back->Height(), 0);
}

TEST(LabelStream, CoordinatesNoPageCanHoldAreRefused)
{
    RegisterLabelClasses();
    for (const char* property : {"Left", "Top", "Width", "Height"}) {
        // The limit is 1000000: that value loads, while 1000001 and the smallest qint32 fail. The
        // whole read is refused then, with no object returned.
        for (qint32 value : {std::numeric_limits<qint32>::min(), 1000001, 1000000}) {
            SCOPED_TRACE(testing::Message() << property << " " << value);
            QByteArray bytes;
            {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                TStreamWriter w(&buffer);
                w.writeListBegin();
                w.writeSignature();
                w.writeShortString("TGPLabel");
                w.writeShortString("Label1");
                w.writeShortString(property);
                w.writeInteger(value);
                w.writeListEnd();
                w.writeListEnd();
                w.writeListEnd();
            }
            QObject owner;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            TStreamReader r(&buffer);
            const TObjectListResult result = ReadObjectList(r, &owner, nullptr);
            if (value == 1000000) {
                EXPECT_FALSE(result.error.has_value());
                EXPECT_EQ(result.objects.size(), 1);
            } else {
                ASSERT_TRUE(result.error.has_value());
                EXPECT_EQ(*result.error, StreamMessages::InvalidPropertyValue());
                EXPECT_TRUE(result.objects.isEmpty());
            }
            // Frees whatever was read before the next case builds its own stream.
            qDeleteAll(result.objects);
        }
    }
}

TEST(LabelTool, PlacingALabelWithTheTextTool)
{
    RegisterLabelClasses();
    TCalendarPanel32 page;
    page.SetSize(800, 600);
    // The label takes this font's name, but it comes out at 20, not 12.
    page.Font().Assign(TFont(QStringLiteral("Times New Roman"), 12));
    int dialogs = 0;
    QString shown;
    // Counts and inspects the text dialog and answers it with "Birthday"; the checks inside show
    // the label is already placed and opaque when asked.
    TGPLabel::EditTextHook = [&](TGPLabel& label, QString& text) {
        ++dialogs;
        shown = text;
        // The label is on the page, opaque and bordered, before its text is asked for.
        EXPECT_EQ(label.Parent(), &page);
        EXPECT_FALSE(label.Transparent());
        text = QStringLiteral("Birthday");
        return true;
    };
    page.SetPanelState(psLabel);
    // A zero-size band, as from a click without a drag; the label sits at the band's corner and
    // lays itself out.
    QRect band(100, 100, 0, 0);
    page.CreateObjectForTool(band);
    // Reset before the checks, since the hook is static and captures locals of this test.
    TGPLabel::EditTextHook = {};

    ASSERT_EQ(page.Objects().size(), 1);
    auto* label = qobject_cast<TGPLabel*>(page.Objects().first());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(dialogs, 1);
    // The dialog is offered a prompt text, not the new label's default "Text".
    EXPECT_EQ(shown, "Enter text...");
    EXPECT_EQ(label->Caption(), "Birthday");
    EXPECT_EQ(label->Font().Name(), "Times New Roman");
    EXPECT_EQ(label->Font().Size(), 20);
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(label->BorderStyle(), bsSingle);
    EXPECT_EQ(label->BoundsRect().topLeft(), QPoint(100, 100));
    // The tool goes back to pointing after placing a single label.
    EXPECT_EQ(page.PanelState(), psPointing);
    // Its menu is there and its text is laid out at the next paint.
    EXPECT_NE(FindItem(label->ObjectMenu(), "Rotation"), nullptr);
    page.DeleteAllObjects();
}

namespace {

// A page of labels as a document: what Save writes, read back, painted on the page as the
// view paints it.
struct LabelPage
{
    // Declared before the page, so the page is destroyed first; labels are created with this
    // owner.
    QObject owner;
    TCalendarPanel32 page;
    int notices = 0;

    LabelPage()
    {
        RegisterLabelClasses();
        page.LabelChangedEvent = [this](QObject*) { ++notices; };
    }
    // Clears the page's history while the page and the owner still exist.
    ~LabelPage() { page.History().clear(); }

    // The name follows the index: the first label placed is Component0, because Objects() already
    // holds it when the name is set.
    TGPLabel* place(QRect bounds)
    {
        auto* l = new TGPLabel(&owner);
        l->Loaded();
        page.PlaceObject(l, bounds);
        // As a document read back names its objects.
        l->SetName(QStringLiteral("Component%1").arg(page.Objects().size() - 1));
        return l;
    }
    QByteArray save() const { return test::DocumentBytes(page); }
    void load(const QByteArray& bytes)
    {
        // Success means ReadDocumentBytes returned no messages. The objects read are then hooked
        // to the page like placed ones.
        ASSERT_TRUE(test::ReadDocumentBytes(page, bytes, &owner).isEmpty());
        page.HookAllObjects();
    }
    // The image is never filled or checked; only what painting does to the labels matters.
    void paint()
    {
        QImage image(page.Width(), page.Height(), QImage::Format_RGB32);
        QPainter p(&image);
        page.PaintSurface(p);
    }
    // Null when the object at i is not a TGPLabel.
    TGPLabel* label(int i) const { return qobject_cast<TGPLabel*>(page.Objects().at(i)); }
};

// Bounds a label would never lay itself out to, as another program or an older version may
// have stored them.
void storeBounds(TGGraphicControl& o, QRect r)
{
    // Loading is set around SetBounds so the label takes these bounds as stored, without laying
    // itself out.
    o.SetLoading(true);
    o.SetBounds(r.x(), r.y(), r.width(), r.height());
    o.SetLoading(false);
}

} // namespace

// A document read, painted (at its zoom and at another) and printed is written back byte for
// byte: neither lays anything out, and the labels keep the sizes they were read with.
TEST(LabelDocument, ReadPaintedAndZoomedItIsWrittenBackAsItWasRead)
{
    QByteArray bytes;
    {
        LabelPage written;
        TGPLabel* tall = written.place(QRect(40, 30, 150, 30));
        tall->SetDepthShadow(3);
        // Taller than the text and the shadow of 3 need, a size the label would not choose.
        storeBounds(*tall, QRect(40, 30, 151, 77));
        TGPLabel* turned = written.place(QRect(300, 30, 30, 150));
        turned->SetAngle(90);
        turned->SetCaption(QStringLiteral("Turned"));
        // A label turned 90 degrees would be taller than wide.
        storeBounds(*turned, QRect(300, 30, 63, 41)); // wider than tall
        TGPLabel* sliver = written.place(QRect(40, 200, 150, 30));
        // Far too small for any text, yet it must come back as 3 x 2.
        storeBounds(*sliver, QRect(40, 200, 3, 2));
        bytes = written.save();
    }
    LabelPage read;
    read.load(bytes);
    ASSERT_EQ(read.page.Objects().size(), 3);
    EXPECT_EQ(read.label(0)->BoundsRect(), QRect(40, 30, 151, 77));
    read.paint();
    // A second zoom paints at another scale and is then undone. Neither may relayout or change the
    // stored bounds.
    read.page.SetZoom(1.5f);
    read.paint();
    read.page.SetZoom(1.0f);
    read.paint();
    QImage paper(850, 1100, QImage::Format_RGB32);
    {
        QPainter painter(&paper);
        TBaseReport report(&painter, 100, 100);
        for (TGGraphicControl* o : read.page.Objects())
            o->PrintTo(&report, 0.5, 0.5);
    }
    // The same bytes, no change notice and no modified mark: reading, painting, zooming and
    // printing left the document untouched.
    EXPECT_EQ(read.save(), bytes);
    EXPECT_EQ(read.notices, 0);
    EXPECT_FALSE(read.page.Modified());
}

// A change of something that sizes the label resizes it inside the user's step: undo gives
// the bounds back, redo the new ones, and painting in between changes neither.
TEST(LabelDocument, ASizingChangeAndItsUndoCarryTheBounds)
{
    const struct
    {
        const char* name;
        std::function<void(TGPLabel&)> change;
        // An empty QSize is invalid, so those labels keep the layout they got when placed. The
        // caption and move cases start from a stored size the label would not choose, 2 x 40 and
        // 160 x 90. Even the move therefore resizes the label.
        QSize stored; // read with this size, else laid out around its text when placed
    } cases[] = {
        {"font", [](TGPLabel& l) { l.Font().SetSize(28); }, {}},
        {"shadow", [](TGPLabel& l) { l.SetDepthShadow(9); }, {}},
        {"highlight",
         [](TGPLabel& l) {
             l.SetDirectionHighlight(hdUp);
             l.SetDepthHighlight(7);
         },
         {}},
        {"angle", [](TGPLabel& l) { l.SetAngle(270); }, {}},
        {"caption", [](TGPLabel& l) { l.SetCaption(QStringLiteral("Longer")); }, {2, 40}},
        {"move", [](TGPLabel& l) { l.SetLeft(l.Left() + 7); }, {160, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelPage s;
        // At 1.25 the shown bounds are scaled, so the checks use the unzoomed bounds.
        s.page.SetZoom(1.25f);
        TGPLabel* l = s.place(QRect(50, 60, 160, 40));
        if (c.stored.isValid())
            storeBounds(*l, QRect(l->BoundsRect().topLeft(), c.stored));
        s.paint();
        // Cleared after placing and painting, so the count of 1 below is the change alone.
        s.page.History().clear();
        const QRect before = l->UnzoomedBounds();
        {
            // The change is applied inside this scope; the step is recorded when the block ends.
            // The resize has to fall inside it for undo to give the bounds back.
            DocumentChange change(*l, QString::fromLatin1(c.name));
            c.change(*l);
        }
        const QRect after = l->UnzoomedBounds();
        EXPECT_NE(after.size(), before.size());
        EXPECT_EQ(s.page.History().count(), 1);
        const QRect shown = l->BoundsRect();
        s.paint();
        EXPECT_EQ(l->BoundsRect(), shown);
        s.page.History().undo();
        EXPECT_EQ(l->UnzoomedBounds(), before);
        // The shown bounds after undo must survive a paint unchanged, like the ones after the
        // change.
        const QRect undone = l->BoundsRect();
        s.paint();
        EXPECT_EQ(l->BoundsRect(), undone);
        s.page.History().redo();
        EXPECT_EQ(l->UnzoomedBounds(), after);
        // Nothing reached the document outside the recorded step, including the paints in between.
        EXPECT_FALSE(s.page.ChangedOutsideHistory());
    }
}

// The text label on paper: its copies, background, border and rotation, placed in inches on an
// image sheet of twice the page's resolution.
#include "objects/label/tgplabel.h"
#include "print/basereport.h"
#include "surface/tgbasepanel.h"
#include "tests/support/screenpaper.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The printed sheet is twice the surface's size, so the page maps to 96 pixels per inch and an
// offset of 1 inch moves by 192 dots.
constexpr int kDpi = 192; // two printer pixels per page pixel

// One label at (50, 40), 142 by 33 on a 600 by 400 surface. Text, shadow and highlight are black,
// red and blue, so each copy's ink can be counted by its exact colour.
struct PrintedLabel
{
    TGBasePanel surface;
    TGPLabel* label;

    PrintedLabel()
    {
        surface.SetSize(600, 400);
        label = new TGPLabel(&surface);
        label->Loaded();
        label->SetParent(&surface);
        label->SetBounds(50, 40, 142, 33);
        surface.HookObject(label);
        label->SetCaption(QStringLiteral("Holiday"));
        label->Font().SetSize(20);
        label->Font().SetColor(clBlack);
        label->SetcolorShadow(clRed);
        label->SetcolorHighlight(clBlue);
    }

    // Prints the label alone onto a white sheet of 1200 by 800 dots. The offsets are in inches.
    QImage print(double offsetX = 0, double offsetY = 0)
    {
        QImage image(600 * 2, 400 * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TBaseReport report(&painter, kDpi, kDpi);
        label->PrintTo(&report, offsetX, offsetY);
        return image;
    }
};

// Counts pixels of exactly this colour, so anti-aliased edges in blended colours are not included.
int countColor(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

// The bounding box of every non-white pixel. It stays null when nothing was printed.
QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// A copy is printed only when its depth is above 0 and its direction is not none. Depth 0 with a
// direction, or a depth with sdNone or hdNone, prints no red or blue.
TEST(LabelPrint, OnlyCopiesWithADepthAndADirectionArePrinted)
{
    struct Case
    {
        int shadowDepth;
        TShadowDirection shadow;
        int highlightDepth;
        THighlightDirection highlight;
        bool shadowShown;
        bool highlightShown;
    };
    const Case cases[] = {
        {0, sdDownRight, 0, hdUpLeft, false, false},
        {3, sdDownRight, 0, hdUpLeft, true, false},
        {3, sdNone, 2, hdUpLeft, false, true},
        {3, sdDownLeft, 2, hdNone, true, false},
        {3, sdDown, 2, hdUp, true, true},
    };
    for (const Case& c : cases) {
        PrintedLabel p;
        p.label->SetDepthShadow(c.shadowDepth);
        p.label->SetDirectionShadow(c.shadow);
        p.label->SetDepthHighlight(c.highlightDepth);
        p.label->SetDirectionHighlight(c.highlight);
        const QImage img = p.print();
        EXPECT_EQ(countColor(img, qRgb(255, 0, 0)) > 0, c.shadowShown)
            << c.shadowDepth << " " << int(c.shadow);
        EXPECT_EQ(countColor(img, qRgb(0, 0, 255)) > 0, c.highlightShown)
            << c.highlightDepth << " " << int(c.highlight);
        // More than 100 black dots: the text itself is printed in every case.
        EXPECT_GT(countColor(img, qRgb(0, 0, 0)), 100);
    }
}

TEST(LabelPrint, TextLiesWithinTheLabelsBoundsPlusTheOffsets)
{
    PrintedLabel p;
    // Offsets of 0.5 and 0.25 inch are 96 and 48 dots. The label's box therefore starts at (100 +
    // 96, 80 + 48) and is 284 by 66 dots.
    const QImage img = p.print(0.5, 0.25);
    const QRect ink = inkBounds(img);
    const QRect bounds(2 * 50 + kDpi / 2, 2 * 40 + kDpi / 4, 2 * 142, 2 * 33);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(bounds.contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Left-aligned: the text starts near the label's left edge.
    EXPECT_LT(ink.left() - bounds.left(), 10);
}

TEST(LabelPrint, BackgroundAndBorderCoverTheLabel)
{
    PrintedLabel p;
    p.label->SetTransparent(false);
    p.label->SetBackColor(clYellow);
    p.label->SetBorderStyle(bsSingle);
    const QImage img = p.print();
    const int w = p.label->Width();
    const int h = p.label->Height();
    // The border runs along the label's edges, the background inside.
    EXPECT_EQ(img.pixel(2 * 50 + 20, 2 * 40), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2 * (50 + w), 2 * 40 + 20), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2 * 50 + 4, 2 * (40 + h) - 4), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(2 * 50 - 3, 2 * 40 + 20), qRgb(255, 255, 255));
}

TEST(LabelPrint, ATurnedLabelPrintsItsTextTurned)
{
    PrintedLabel p;
    const QRect upright = inkBounds(p.print());
    p.label->SetAngle(90);
    const QRect turned = inkBounds(p.print());
    ASSERT_FALSE(upright.isNull());
    ASSERT_FALSE(turned.isNull());
    // Upright text is wider than tall, and turned by 90 degrees it is taller than wide. The turned
    // height must match the upright width within 6 dots.
    EXPECT_GT(upright.width(), upright.height());
    EXPECT_GT(turned.height(), turned.width());
    EXPECT_NEAR(turned.height(), upright.width(), 6);
    // Read after SetAngle, so the box is that of the turned label.
    const QRect bounds(2 * p.label->Left(), 2 * p.label->Top(), 2 * p.label->Width(),
                       2 * p.label->Height());
    EXPECT_TRUE(bounds.contains(turned));
}

// One drawing serves both media: on paper at 100 dots per inch a label with both copies, a
// background and a border is the picture the screen shows, each turn of it too.
TEST(LabelPrint, PaperShowsWhatTheScreenShows)
{
    // The same label is drawn both ways for each angle. They are compared over its bounds grown by
    // 4 pixels, so the copies and the border are included.
    for (int angle : {0, 90}) {
        SCOPED_TRACE(angle);
        PrintedLabel p;
        p.label->SetDepthShadow(2);
        p.label->SetDepthHighlight(1);
        p.label->SetTransparent(false);
        p.label->SetBackColor(clYellow);
        p.label->SetBorderStyle(bsSingle);
        p.label->SetAngle(angle);
        const QSize page(600, 400);
        const QImage screen = test::OnScreen(*p.label, page);
        const QImage paper = test::OnPaper(*p.label, page, 100);
        const QRect area = p.label->BoundsRect().adjusted(-4, -4, 4, 4);
        // The same drawing a pixel off differs by about 20, two pixels off by about 35.
        EXPECT_LT(test::MeanDifference(screen, paper, area), 15.0);
    }
}

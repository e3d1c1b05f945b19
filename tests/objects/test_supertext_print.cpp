// Decorated text on paper: placed where the page shows it, letters clipping their fill, tiles
// at the printer's resolution, and nothing but the box when the caption does not fit. Printed
// on an image sheet of twice the page's resolution.
#include "objects/supertext/tgsupertext.h"
#include "print/basereport.h"
#include "surface/tgbasepanel.h"
#include "tests/support/screenpaper.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orv;

namespace {

constexpr int kDpi = 192; // two printer pixels per page pixel

QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

struct Printed
{
    TGBasePanel surface;
    TGSuperText* object;

    Printed()
    {
        surface.SetSize(600, 300);
        object = new TGSuperText(&surface);
        object->Loaded();
        object->SetParent(&surface);
        object->SetBounds(40, 30, 300, 100);
        surface.HookObject(object);
        object->SetCaption(QStringLiteral("Jolly"));
        object->SetOutlineStyle(psClear);
    }

    QImage onPaper()
    {
        QImage image(600 * 2, 300 * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TBaseReport report(&painter, kDpi, kDpi);
        object->PrintTo(&report, 0, 0);
        return image;
    }

    QImage onScreen()
    {
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        object->Paint(painter);
        return image;
    }
};

} // namespace

TEST(SuperTextPrint, LettersLandWhereThePageShowsThem)
{
    for (TSurfaceType type : {stNormal, stGradientFill}) {
        Printed p;
        p.object->SetSurfaceType(type);
        const QRect screen = inkBounds(p.onScreen());
        const QRect paper = inkBounds(p.onPaper());
        ASSERT_FALSE(screen.isEmpty());
        ASSERT_FALSE(paper.isEmpty());
        // Glyphs rasterised at twice the size differ by a pixel or two, never by a line.
        EXPECT_NEAR(paper.left(), 2 * screen.left(), 6) << int(type);
        EXPECT_NEAR(paper.top(), 2 * screen.top(), 6) << int(type);
        EXPECT_NEAR(paper.right(), 2 * screen.right() + 1, 8) << int(type);
        EXPECT_NEAR(paper.bottom(), 2 * screen.bottom() + 1, 8) << int(type);
    }
}

TEST(SuperTextPrint, GradientAndShadowFillOnlyTheLetters)
{
    Printed p;
    p.object->SetShadowDepth(4);
    p.object->SetShadowOrientation(sdDownRight);
    p.object->SetShadowcolor(clRed);
    const QImage paper = p.onPaper();
    const QRect ink = inkBounds(paper);
    // The letters' box is far smaller than the 0.03-inch-widened rectangles that are filled.
    EXPECT_LT(ink.width(), 2 * 300);
    // The letters take the left part of the object, over which the gradient runs from blue
    // towards yellow: red and green grow from left to right.
    int red = 0, blueish = 0;
    long long leftRed = 0, rightRed = 0;
    const int third = ink.width() / 3;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QColor c = paper.pixelColor(x, y);
            red += c == QColor(Qt::red);
            if (c == QColor(Qt::red) || c == QColor(Qt::white))
                continue;
            blueish += c.blue() > 200 && c.red() < 60;
            if (x < ink.left() + third)
                leftRed += c.red();
            else if (x > ink.right() - third)
                rightRed += c.red();
        }
    EXPECT_GT(red, 100) << "the shadow";
    EXPECT_GT(blueish, 100) << "the gradient starts blue on the left";
    EXPECT_GT(rightRed, leftRed);
}

TEST(SuperTextPrint, TilesAreThePictureAtThePrintersResolution)
{
    Printed p;
    p.object->Font().SetName(QStringLiteral("DejaVu Sans"));
    p.object->SetCaption(QString(QChar(0x2588)));
    p.object->SetSurfaceType(stBrushImage);
    QImage halves(20, 20, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(10, 0, 10, 20, Qt::green);
    p.object->SetImage(TSuperTextBitmap::FromImage(halves));
    const QImage paper = p.onPaper();
    p.object->CalcLayout();
    // Tiles start 0.03 inch left of the letters' box and are 40 printer pixels wide.
    const int x0 = qRound((40 + p.object->TextRect().Left) * 2.0 - 0.03 * kDpi);
    const QRect ink = inkBounds(paper);
    const int y = ink.center().y();
    int checked = 0;
    for (int x = ink.left() + 4; x < ink.right() - 4; ++x) {
        const int within = (x - x0) % 40;
        if (within < 3 || (within > 17 && within < 24) || within > 37)
            continue; // tile and half edges, where stretching rounds either way
        EXPECT_EQ(paper.pixel(x, y), within < 20 ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) << x;
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(SuperTextPrint, ACaptionThatDoesNotFitPrintsOnlyTheBox)
{
    Printed p;
    p.object->SetBounds(40, 30, 30, 100);
    p.object->SetCaption(QStringLiteral("W"));
    p.object->SetSurfaceType(stNormal);
    p.object->SetBorderStyle(bsSingle);
    const QImage paper = p.onPaper();
    const QRect ink = inkBounds(paper);
    EXPECT_EQ(ink.left(), 80);
    EXPECT_EQ(ink.top(), 60);
    // Inside the frame the sheet stays white: no letters, no cross.
    for (int y = ink.top() + 3; y < ink.bottom() - 3; ++y)
        for (int x = ink.left() + 3; x < ink.right() - 3; ++x)
            ASSERT_EQ(paper.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// One drawing serves both media: on paper at 100 dots per inch the letters with their shadow
// and each kind of surface are the picture the screen shows.
TEST(SuperTextPrint, PaperShowsWhatTheScreenShows)
{
    QImage halves(20, 20, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(10, 0, 10, 20, Qt::green);
    for (TSurfaceType type : {stNormal, stBrushTransparent, stBrushImage, stGradientFill}) {
        SCOPED_TRACE(int(type));
        Printed p;
        p.object->SetShadowDepth(3);
        p.object->SetShadowcolor(clGray);
        p.object->SetSurfaceType(type);
        p.object->SetImage(TSuperTextBitmap::FromImage(halves));
        p.object->SetOutlineStyle(type == stBrushTransparent ? psSolid : psClear);
        p.object->SetOutlineWidth(2);
        p.object->SetBorderStyle(bsSingle);
        // Far enough from the page's corner that a place off by the resolution shows.
        p.object->SetBounds(200, 120, 300, 100);
        const QSize page(600, 300);
        const QImage screen = test::OnScreen(*p.object, page);
        const QImage paper = test::OnPaper(*p.object, page, 100);
        const QRect area = p.object->BoundsRect().adjusted(-4, -4, 4, 4);
        // The same drawing a pixel off differs by about 6, two pixels off by about 20.
        EXPECT_LT(test::MeanDifference(screen, paper, area), 10.0);
    }
}

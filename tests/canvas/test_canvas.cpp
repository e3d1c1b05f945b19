// The canvas the page's drawings draw on, where the drawings do not show it: clipping and
// cutting text to fit, on the screen and on paper alike.
#include "canvas/canvas.h"
#include "print/basereport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// One image per medium, drawn through a canvas at 96 device pixels per inch.
struct Medium
{
    QImage image{60, 40, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<TBaseReport> report;
    std::unique_ptr<Canvas> canvas;

    explicit Medium(bool paper)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        if (paper) {
            report = std::make_unique<TBaseReport>(&painter, 96, 96);
            canvas = std::make_unique<PaperCanvas>(*report);
        } else {
            canvas = std::make_unique<ScreenCanvas>(&painter, 1.0);
        }
    }
};

} // namespace

TEST(Canvas, ClipsNestAndEndOnBothMedia)
{
    for (bool paper : {false, true}) {
        Medium m(paper);
        Canvas& c = *m.canvas;
        c.BeginClip(LTRB(10, 10, 40, 30));
        c.BeginClip(LTRB(20, 0, 60, 40)); // within the first: 20..39 x 10..29
        c.Fill(0, 0, 60, 40, clRed);
        c.EndClip();
        c.Fill(0, 0, 15, 40, clBlue); // within the first clip only
        c.EndClip();
        c.Fill(0, 35, 5, 40, clLime); // no clip any more
        m.painter.end();
        const QImage& i = m.image;
        SCOPED_TRACE(paper ? "paper" : "screen");
        EXPECT_EQ(i.pixel(25, 15), qRgb(255, 0, 0));
        EXPECT_EQ(i.pixel(39, 29), qRgb(255, 0, 0));
        EXPECT_EQ(i.pixel(40, 15), qRgb(255, 255, 255));
        EXPECT_EQ(i.pixel(25, 30), qRgb(255, 255, 255));
        EXPECT_EQ(i.pixel(12, 12), qRgb(0, 0, 255));
        EXPECT_EQ(i.pixel(5, 12), qRgb(255, 255, 255));
        EXPECT_EQ(i.pixel(2, 38), qRgb(0, 255, 0));
    }
}

TEST(Canvas, TextIsCutFromTheEndUntilItFits)
{
    for (bool paper : {false, true}) {
        Medium m(paper);
        Canvas& c = *m.canvas;
        SCOPED_TRACE(paper ? "paper" : "screen");
        c.SetFont(QStringLiteral("Arial"), 10, 0, clBlack);
        const QString text = QStringLiteral("Wednesday");
        const QRect wide = LTRB(0, 0, 400, 20);
        EXPECT_EQ(c.CutToFit(text, wide), text);
        const QRect narrow = LTRB(0, 0, 30, 20);
        const QString cut = c.CutToFit(text, narrow);
        ASSERT_FALSE(cut.isEmpty());
        EXPECT_TRUE(text.startsWith(cut));
        EXPECT_LT(cut.size(), text.size());
        EXPECT_TRUE(c.Fits(cut, narrow));
        EXPECT_FALSE(c.Fits(text.left(cut.size() + 1), narrow));
        EXPECT_EQ(c.CutToFit(text, LTRB(0, 0, 0, 20)), QString());
    }
}

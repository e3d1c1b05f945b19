#include "core/font.h"

#include <climits>
#include <gtest/gtest.h>

using namespace orv;

// The one size rule: the stored height at zoom 1, whole points times the zoom elsewhere.
TEST(ZoomedFont, SizeRule)
{
    const struct
    {
        int height;
        double zoom;
        int points;
        int pixels;
    } cases[] = {
        {-13, 1.0, 10, 13},
        // A height between two point sizes keeps its own pixels at zoom 1.
        {-14, 1.0, 11, 14},
        {-13, 0.6, 6, 8},
        {-13, 1.5, 15, 20},
        {-13, 0.05, 0, 1},
        // A font given by its cell height is drawn at the size of that height.
        {20, 0.5, 7, 9},
        {20, 1.0, 15, 20},
        // Heights from a damaged document.
        {-2000000, 1.0, 1500, 2000},
        {-2000000, 2.0, 1500, 2000},
        {INT_MIN, 0.6, 1500, 2000},
        {0, 1.0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " at " << c.zoom);
        TFont font;
        font.SetHeight(c.height);
        EXPECT_EQ(ZoomedPoints(font, c.zoom), c.points);
        EXPECT_EQ(ZoomedCanvasFont(font, c.zoom).pixelSize(), c.pixels);
    }
}

TEST(ZoomedFont, KeepsNameAndStyle)
{
    const TFont font("Liberation Serif", 12, fsBold | fsItalic | fsUnderline | fsStrikeOut);
    for (const double zoom : {1.0, 0.75}) {
        const QFont f = ZoomedCanvasFont(font, zoom);
        EXPECT_EQ(f.family(), "Liberation Serif");
        EXPECT_TRUE(f.bold() && f.italic() && f.underline() && f.strikeOut());
        EXPECT_EQ(StylesOf(f), font.Style());
    }
}

// The label's geometry as arithmetic on a line height and a text width: margins and origins
// of the copies for every direction, auto-sizing across the reading direction, the copies
// turned with the text, and alignment.
#include "objects/label/labellayout.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

TLabelLayoutInput input(int w, int h, int angle, QPoint shadow, QPoint highlight, int L = 18,
                        int tw = 60, TAlignment a = taLeftJustify)
{
    TLabelLayoutInput in;
    in.Width = w;
    in.Height = h;
    in.Angle = angle;
    in.Alignment = a;
    in.ShadowOffset = shadow;
    in.HighlightOffset = highlight;
    in.LineHeight = L;
    in.TextWidth = tw;
    return in;
}

QPoint topLeft(const TRect& r)
{
    return QPoint(r.Left, r.Top);
}

} // namespace

TEST(LabelLayout, OffsetsFromDepthAndDirection)
{
    const int d = 4;
    const struct
    {
        TShadowDirection sd;
        QPoint shadow;
        THighlightDirection hd;
        QPoint highlight;
    } cases[] = {
        {sdNone, {0, 0}, hdNone, {0, 0}},          {sdRight, {d, 0}, hdright, {d, 0}},
        {sdLeft, {-d, 0}, hdLeft, {-d, 0}},        {sdDownRight, {d, d}, hdUpRight, {d, -d}},
        {sdDownLeft, {-d, d}, hdUpLeft, {-d, -d}}, {sdDown, {0, d}, hdUp, {0, -d}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShadowOffsetFor(d, c.sd), c.shadow) << int(c.sd);
        EXPECT_EQ(HighlightOffsetFor(d, c.hd), c.highlight) << int(c.hd);
    }
    // Depths from a damaged file cannot overflow the layout.
    const QPoint huge = ShadowOffsetFor(std::numeric_limits<int>::min(), sdDownLeft);
    EXPECT_GT(huge.x(), 0);
    EXPECT_LT(huge.y(), 0);
}

TEST(LabelLayout, MarginsAndOriginsOfTheCopies)
{
    const struct
    {
        const char* name;
        QPoint shadow, highlight;
        QPoint margin, text, shadowAt, highlightAt;
        int f; // the line plus the vertical room of the copies
    } cases[] = {
        {"shadow 3 lower right, highlight 2 upper left",
         {3, 3},
         {-2, -2},
         {2, 2},
         {2, 2},
         {5, 5},
         {0, 0},
         18 + 5},
        {"highlight 4 left only", {0, 0}, {-4, 0}, {4, 0}, {4, 0}, {4, 0}, {0, 0}, 18},
        {"shadow 5 lower left, highlight 1 up",
         {-5, 5},
         {0, -1},
         {5, 1},
         {5, 1},
         {0, 6},
         {5, 0},
         18 + 6},
        {"shadow 3 left wins over highlight 2 upper left",
         {-3, 0},
         {-2, -2},
         {3, 2},
         {3, 2},
         {0, 2},
         {1, 0},
         18 + 2},
        {"no copies offset", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLabelLayout out = ComputeLabelLayout(input(142, 33, 0, c.shadow, c.highlight));
        EXPECT_EQ(out.Margin, c.margin);
        EXPECT_EQ(out.TextOrigin, c.text);
        EXPECT_EQ(out.ShadowOrigin, c.shadowAt);
        EXPECT_EQ(out.HighlightOrigin, c.highlightAt);
        EXPECT_EQ(out.TextRect.Bottom - out.TextRect.Top, 18);
        // Every copy lies inside the label, and the height is kept between f and 1.2 f.
        for (const TRect& r : {out.TextRect, out.ShadowRect, out.HighlightRect}) {
            EXPECT_GE(r.Left, 0);
            EXPECT_GE(r.Top, 0);
            EXPECT_LE(r.Bottom, out.Height);
        }
        EXPECT_GE(out.Height, c.f);
        EXPECT_LE(out.Height, int(1.2 * c.f));
    }
}

TEST(LabelLayout, AutoSizeAcrossTheReadingDirection)
{
    // f = 18 + 3 + 2 = 23; 1.2 f = 27.6; text width 60 (1.2 tw = 72).
    const QPoint s(3, 3), h(-2, -2);
    const struct
    {
        int angle, w, h;
        int wantW, wantH;
    } cases[] = {
        {0, 142, 33, 142, 27},   // too tall: shrinks to trunc(1.2 f)
        {0, 142, 15, 142, 23},   // too short: grows to f
        {0, 142, 25, 142, 25},   // in range: kept
        {0, 5, 25, 60, 25},      // a sliver takes the text width
        {180, 142, 25, 120, 25}, // upside down, twice the text width is enough
        {180, 100, 25, 100, 25},
        {90, 33, 142, 27, 142}, // turned: width across kept to the line, height as made
        {90, 33, 40, 27, 40},
        {270, 10, 50, 23, 50},
        {90, 25, 3, 25, 60}, // a sliver takes the text width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.w << "x" << c.h);
        const TLabelLayout out = ComputeLabelLayout(input(c.w, c.h, c.angle, s, h));
        EXPECT_EQ(out.Width, c.wantW);
        EXPECT_EQ(out.Height, c.wantH);
    }
}

TEST(LabelLayout, CopiesTurnWithTheText)
{
    const QPoint s(3, 2), h(-1, -4);
    const struct
    {
        int angle;
        QPoint shadowMove, highlightMove; // relative to the text rectangle
        QPoint (*origin)(const TRect&);
    } cases[] = {
        {0, {3, 2}, {-1, -4}, [](const TRect& r) { return QPoint(r.Left, r.Top); }},
        {90, {2, -3}, {-4, 1}, [](const TRect& r) { return QPoint(r.Left, r.Bottom); }},
        {180, {-3, -2}, {1, 4}, [](const TRect& r) { return QPoint(r.Right, r.Bottom); }},
        {270, {-2, 3}, {4, -1}, [](const TRect& r) { return QPoint(r.Right, r.Top); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const TLabelLayout out = ComputeLabelLayout(input(60, 80, c.angle, s, h));
        EXPECT_EQ(topLeft(out.ShadowRect) - topLeft(out.TextRect), c.shadowMove);
        EXPECT_EQ(topLeft(out.HighlightRect) - topLeft(out.TextRect), c.highlightMove);
        EXPECT_EQ(out.TextOrigin, c.origin(out.TextRect));
        EXPECT_EQ(out.ShadowOrigin, c.origin(out.ShadowRect));
        EXPECT_EQ(out.HighlightOrigin, c.origin(out.HighlightRect));
    }
}

TEST(LabelLayout, TurnedTextRectangles)
{
    // No offsets: margin 0, f = L = 18.
    // Text width 100 lets a height of 100 stand (at most 1.2 tw).
    const TLabelLayout r90 = ComputeLabelLayout(input(20, 100, 90, {}, {}, 18, 100));
    // (0, 0, 18, 100) moved down by 100 - 101 = -1.
    EXPECT_EQ(r90.TextRect, TRect(0, -1, 18, 99));
    const TLabelLayout r270 = ComputeLabelLayout(input(20, 100, 270, {}, {}, 18, 100));
    EXPECT_EQ(r270.TextRect, TRect(0, 0, 18, 100));
    const TLabelLayout r180 = ComputeLabelLayout(input(100, 20, 180, {0, 2}, {}, 18, 100));
    // (0, 0, 100, 18) moved right by 100 - 101 - 2 = -3.
    EXPECT_EQ(r180.TextRect, TRect(-3, 0, 97, 18));
}

TEST(LabelLayout, AlignmentOfUnrotatedText)
{
    const QPoint s(3, 3), h(-2, -2);
    const struct
    {
        TAlignment a;
        int angle;
        int x;
    } cases[] = {
        {taLeftJustify, 0, 2},
        {taRightJustify, 0, 142 - 60},
        {taCenter, 0, (142 - 2) / 2 - 60 / 2},
        // Turned text ignores the alignment.
        {taCenter, 180, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.a));
        const TLabelLayout out = ComputeLabelLayout(input(142, 25, c.angle, s, h, 18, 60, c.a));
        if (c.angle != 0) {
            EXPECT_EQ(out.TextOrigin, QPoint(out.TextRect.Right, out.TextRect.Bottom));
            continue;
        }
        EXPECT_EQ(out.TextOrigin, QPoint(c.x, 2));
        EXPECT_EQ(out.ShadowOrigin, QPoint(c.x + 3, 5));
        EXPECT_EQ(out.HighlightOrigin, QPoint(c.x - 2, 0));
    }
}

#pragma once
// The geometry of a text label: where its three copies of the text (shadow, highlight, text)
// start and where each is clipped, and how the label sizes itself around its text line. Pure
// arithmetic on the font's line height and text width, so it can be checked without fonts.
#include "objects/label/labeltypes.h"
#include "surface/geometry.h"

#include <QPoint>

namespace orv {

// The offset of a copy from its depth and direction (x to the right, y downward).
QPoint ShadowOffsetFor(int depth, TShadowDirection direction);
QPoint HighlightOffsetFor(int depth, THighlightDirection direction);

struct TLabelLayoutInput
{
    int Width = 0;
    int Height = 0;
    int Angle = 0; // 0, 90, 180 or 270
    TAlignment Alignment = taLeftJustify;
    QPoint ShadowOffset;
    QPoint HighlightOffset;
    // Height + internal leading + external leading of the font.
    int LineHeight = 0;
    // Width of the caption followed by one space.
    int TextWidth = 0;
};

struct TLabelLayout
{
    // The label's size after auto-sizing.
    int Width = 0;
    int Height = 0;
    QPoint Margin;
    QPoint TextOrigin;
    QPoint ShadowOrigin;
    QPoint HighlightOrigin;
    TRect ShadowRect;
    TRect HighlightRect;
    TRect TextRect;
};

// Lays a label out: the text line's extent across its reading direction is kept between f
// and 1.2 f (f = line height plus the vertical room of shadow and highlight), the copies are
// placed after the room they need above and to the left, and turned with the text.
TLabelLayout ComputeLabelLayout(const TLabelLayoutInput& in);

} // namespace orv

#pragma once
// The enumerations of the text label and of the panels around it.
namespace orv {

// Horizontal placement of text in its box.
enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
// A frame around a control or object.
enum TBorderStyle : unsigned char { bsNone, bsSingle };

// The direction of the highlight copy of a label's text.
enum THighlightDirection : unsigned char { hdNone, hdright, hdLeft, hdUpRight, hdUpLeft, hdUp };
// The direction of the shadow copy of a label's text.
enum TShadowDirection : unsigned char { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };

} // namespace orv

#pragma once
// Cursor numbers as the page objects and the surface use them (the numbers are stored in
// documents as each object's Cursor value). The surface widget turns them into QCursors.
namespace orv {

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;

// Our own two hand cursors. The hand-point image takes the place of the up-arrow cursor.
constexpr TCursor crGrab = 6;
constexpr TCursor crHandPoint = crUpArrow;

} // namespace orv

#pragma once
// Colours as 32-bit values: $00BBGGRR for RGB, or $80000000 plus a system colour index.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

namespace orv {

using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor SystemColor(int index)
{
    return TColor(std::uint32_t(0x80000000u) | std::uint32_t(index));
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

inline bool IsSystemColor(TColor c)
{
    return (std::uint32_t(c) & 0x80000000u) != 0;
}

// The RGB value of a colour; system colours come from a fixed classic palette so that
// pages look the same on every desktop theme.
QColor ColorToQColor(TColor c);
// $00BBGGRR of a QColor (alpha ignored).
TColor QColorToColor(const QColor& c);

// The stream names of the 16 basic colours, the 25 system colours and clNone.
std::optional<QString> ColorToIdent(TColor c);
std::optional<TColor> IdentToColor(const QString& ident);

} // namespace orv

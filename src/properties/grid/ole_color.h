// Colour values as the grid stores them: either an RGB value or a reference
// to one of the window system's colours, resolved only when drawn, so that a
// stored "window text" follows the desktop's theme.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

using OleColor = std::uint32_t;

namespace GridColors {

// A system colour reference has the top bit set and the colour's index below.
constexpr OleColor SystemFlag = 0x80000000u;
constexpr OleColor WindowBackground = SystemFlag | 5u;
constexpr OleColor WindowText = SystemFlag | 8u;
constexpr OleColor Highlight = SystemFlag | 13u;
constexpr OleColor HighlightText = SystemFlag | 14u;
constexpr OleColor ButtonFace = SystemFlag | 15u;
constexpr OleColor ButtonText = SystemFlag | 18u;

// RGB value in the stored byte order (red in the low byte).
constexpr OleColor Rgb(int r, int g, int b)
{
    return static_cast<OleColor>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}

constexpr bool IsSystemColor(OleColor c)
{
    return (c & SystemFlag) != 0;
}

OleColor FromQColor(const QColor& c);
// Turns a value into a colour to draw with; system references go through the palette.
QColor Resolve(OleColor c, const QPalette& palette);

} // namespace GridColors

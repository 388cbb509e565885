// Colour values as the balloon's callers pass them: 0x00BBGGRR (red in the
// low byte), or the system-colour form 0x800000nn naming a desktop colour.
#pragma once

#include <QColor>
#include <cstdint>

namespace TipColors {
// The system-colour form of the tooltip text colour.
constexpr std::uint32_t SystemToolTipText = 0x80000017u;
// The system-colour form of the tooltip background colour.
constexpr std::uint32_t SystemToolTipBack = 0x80000018u;
} // namespace TipColors

// Packs red, green and blue into a colour value (red in the low byte).
constexpr std::uint32_t RgbValue(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8)
        | (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}

// The colour a value stands for. The system-colour form is looked up in the
// application palette, so it follows the desktop theme; an index without a
// counterpart in the palette gives the tooltip text colour.
QColor ColorFromValue(std::uint32_t value);

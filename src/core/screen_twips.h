// Window geometry is kept in twips (1/1440 inch) in the settings; the screen
// works in pixels at its logical dpi (96 dpi: 15 twips a pixel).
#pragma once

#include <cmath>

namespace Twips {
inline int FromPixels(int pixels, double dpi = 96.0)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}
inline int ToPixels(double twips, double dpi = 96.0)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}
} // namespace Twips

// Geometry in the settings and the designs is kept in twips (1/1440 inch);
// the screen works in pixels at its logical dpi (96 dpi: 15 twips a pixel).
#pragma once

namespace Twips {

// The primary screen's logical dpi; 96 when there is no screen.
double Dpi();

int ToPixels(double twips, double dpi);
int FromPixels(int pixels, double dpi);

// At the primary screen's dpi.
inline int ToPixels(double twips)
{
    return ToPixels(twips, Dpi());
}
inline int FromPixels(int pixels)
{
    return FromPixels(pixels, Dpi());
}

} // namespace Twips

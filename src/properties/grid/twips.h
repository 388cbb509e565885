// Twips (1/1440 inch) to pixels and back, at the screen's logical dpi
// (15 twips per pixel at 96 dpi).
#pragma once

namespace Twips {

int ToPixels(int twips);
int FromPixels(int pixels);
// The dots per inch used by both; 96 when there is no screen.
double Dpi();

} // namespace Twips

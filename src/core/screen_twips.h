// Geometry in the settings and the designs is kept in twips (1/1440 inch);
// the screen works in pixels at its logical dpi (96 dpi: 15 twips a pixel).
// The one conversion between the two, used by every window.
#pragma once

#include <QString>
#include <Qt>

class QScreen;

namespace Twips {

// Taken when there is no screen, or a screen reports no dpi.
constexpr double FallbackDpi = 96.0;

// A screen's logical dpi along one axis; the primary screen's when screen is
// null, and FallbackDpi when there is none or it reports none.
double Dpi(const QScreen* screen = nullptr, Qt::Orientation axis = Qt::Horizontal);

// The nearest whole number, halves to the even neighbour. Values outside the
// int range are pinned to its ends; not-a-number gives 0.
int Round(double value);

// Pixels for twips at dpi, not yet rounded (a dpi of 0 or less counts as
// FallbackDpi).
double ExactPixels(double twips, double dpi);

// A measure in twips as the settings store it, read by its numeric value:
// "12000", " 12000.0 " and "1.2e4" are all 12000 (rounded as Round does);
// text that is not a number, like a missing setting, gives 0.
int FromSetting(const QString& text);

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

/*
 * Converts between twips and pixels through a screen's logical dpi, taking 96 dpi wherever no
 * usable dpi exists; every conversion ends in the same clamped, halves-to-even rounding.
 */
#include "core/screen_twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <limits>

namespace Twips {

namespace {
double Usable(double dpi)
{
    return dpi > 0 ? dpi : FallbackDpi;
}
} // namespace

double Dpi(const QScreen* screen, Qt::Orientation axis)
{
    // Without a GUI application (the log-on pass, logic tests) there are no screens.
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FallbackDpi;
    return Usable(axis == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
}

int Round(double value)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double nearest = std::nearbyint(value);
    if (std::isnan(nearest))
        return 0;
    // Comparing the double with the int limits before the cast keeps an out-of-range value from
    // reaching the conversion; 3e9 gives the int maximum.
    if (nearest >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (nearest <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(nearest);
}

int FromSetting(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A parsed infinity or not-a-number counts as no value, like text that does not parse.
    if (!ok || !std::isfinite(value))
        return 0;
    return Round(value);
}

double ExactPixels(double twips, double dpi)
{
    // At 96 dpi one inch is 1440 twips and 96 pixels, so 15 twips make a pixel; at 144 dpi, 12000
    // twips give 1200.0.
    return twips * Usable(dpi) / 1440.0;
}

int ToPixels(double twips, double dpi)
{
    return Round(ExactPixels(twips, dpi));
}

int FromPixels(int pixels, double dpi)
{
    return Round(pixels * 1440.0 / Usable(dpi));
}

} // namespace Twips

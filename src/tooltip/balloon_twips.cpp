#include "balloon_twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <limits>

double TwipsPerPixel(double logicalDpi)
{
    // A screen that reports no dpi is taken as the common 96.
    if (!(logicalDpi > 0.0))
        logicalDpi = 96.0;
    return 1440.0 / logicalDpi;
}

int BalloonPixelFromTwips(double twips, double logicalDpi)
{
    const double pixels = std::nearbyint(twips / TwipsPerPixel(logicalDpi) - 1.0);
    // Out-of-range or non-numeric input is pinned rather than overflowing.
    if (std::isnan(pixels))
        return 0;
    if (pixels >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (pixels <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(pixels);
}

QScreen* ScreenForTwips(const QWidget* widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

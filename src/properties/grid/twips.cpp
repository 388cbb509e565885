/*
 * Converts twips to pixels and back at the primary screen's dpi, rounding each result to the
 * nearest whole number.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Twips {

double Dpi()
{
    // primaryScreen needs a GUI application, so a core-only application gets no screen and falls
    // back to 96.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

int ToPixels(int twips)
{
    return static_cast<int>(std::lround(twips * Dpi() / 1440.0));
}

int FromPixels(int pixels)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / Dpi()));
}

} // namespace Twips

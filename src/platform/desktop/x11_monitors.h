// The monitors of a plain X11 screen, as the X server reports them, and the
// areas a wallpaper is placed on.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "platform/desktop/desktop_backend.h"

struct _XDisplay;

struct X11Monitor {
    QString name; // the output's name for a monitor the server made itself ("HDMI-1")
    QRect rect; // in root window pixels
    // Made by the server for its outputs, not defined by the user
    // (xrandr --setmonitor); a user's monitors replace the automatic ones
    // they lie in.
    bool automatic = false;
};

namespace X11Monitors {

// The active RandR monitors, else the Xinerama heads; empty when the server
// reports neither.
std::vector<X11Monitor> Query(_XDisplay* display);

// The distinct monitors of the display (empty: $DISPLAY) in the order
// pictures are handed out; empty when it cannot be reached.
std::vector<DesktopMonitor> Placed(const QByteArray& displayName);

// Where on a screen of the given size a wallpaper goes: every monitor once,
// cut to the screen. Monitors with the same rectangle count once. A monitor
// is left out only when it stands for others: an automatic one that holds a
// monitor the user defined, or one wholly covered by the monitors inside it.
// A mirrored pair of different sizes keeps both, the larger one first, so
// the smaller one's picture lies over it. The whole screen when no monitor
// is left.
std::vector<QRect> PlacementAreas(const std::vector<X11Monitor>& monitors, QSize screen);

// The same monitors with their names, in the server's order except that a
// monitor comes before those it holds; empty when no monitor is left.
std::vector<X11Monitor> Distinct(const std::vector<X11Monitor>& monitors, QSize screen);

} // namespace X11Monitors

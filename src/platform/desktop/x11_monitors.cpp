/*
 * Finds the monitors of an X11 screen and decides which of them a wallpaper is placed on. Query
 * asks RandR for its monitors and falls back to Xinerama heads. Distinct clips them to the screen,
 * keeps only one of each rectangle, drops those that stand for others, and puts a monitor before
 * the ones it holds. Placed and PlacementAreas both go through Distinct.
 */
#include "platform/desktop/x11_monitors.h"

#include <QRegion>
#include <QStringList>
#include <algorithm>

// Xlib after Qt: its Bool, Status and None macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace X11Monitors {

namespace {

std::vector<X11Monitor> RandrMonitors(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // XRRGetMonitors needs RandR 1.5: version 1.4 gives 104 and is refused, while 1.5 gives 105.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)
        || major * 100 + minor < 105)
        return {};
    int count = 0;
    // True asks for the active monitors only.
    XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    std::vector<X11Monitor> monitors;
    for (int i = 0; list && i < count; ++i) {
        char* name = XGetAtomName(display, list[i].name);
        monitors.push_back({ QString::fromUtf8(name),
            QRect(list[i].x, list[i].y, list[i].width, list[i].height), list[i].automatic != 0 });
        XFree(name);
    }
    if (list)
        XRRFreeMonitors(list);
    return monitors;
}

std::vector<X11Monitor> XineramaHeads(Display* display)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
        return {};
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    std::vector<X11Monitor> monitors;
    for (int i = 0; heads && i < count; ++i)
        monitors.push_back({ QString::number(heads[i].screen_number),
            QRect(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height), true });
    if (heads)
        XFree(heads);
    return monitors;
}

} // namespace

std::vector<X11Monitor> Query(Display* display)
{
    if (!display)
        return {};
    std::vector<X11Monitor> monitors = RandrMonitors(display);
    // Xinerama is asked only when RandR gives no monitors.
    return monitors.empty() ? XineramaHeads(display) : monitors;
}

std::vector<X11Monitor> Distinct(const std::vector<X11Monitor>& monitors, QSize screen)
{
    const QRect whole(QPoint(0, 0), screen);
    std::vector<X11Monitor> cut;
    for (const X11Monitor& monitor : monitors) {
        // A rectangle that repeats once clipped is kept once, under the first name the server gave
        // it.
        const QRect area = monitor.rect.intersected(whole);
        if (!area.isEmpty()
            && std::none_of(cut.begin(), cut.end(), [&](const X11Monitor& m) { return m.rect == area; }))
            cut.push_back({ monitor.name, area, monitor.automatic });
    }
    // Strict containment: equal rectangles were already merged above, so a monitor never holds
    // itself.
    const auto holds = [](const X11Monitor& outer, const X11Monitor& inner) {
        return outer.rect != inner.rect && outer.rect.contains(inner.rect);
    };
    std::vector<X11Monitor> placed;
    for (const X11Monitor& monitor : cut) {
        QRegion uncovered(monitor.rect);
        bool holdsUserMonitor = false;
        for (const X11Monitor& other : cut)
            if (holds(monitor, other)) {
                uncovered -= other.rect;
                holdsUserMonitor = holdsUserMonitor || !other.automatic;
            }
        // An automatic 3840x1080 output holding two 1920x1080 monitors leaves nothing uncovered
        // and is dropped. An automatic output holding even one user monitor is dropped as well. A
        // user monitor only partly covered is kept.
        const bool standsForOthers = uncovered.isEmpty() || (monitor.automatic && holdsUserMonitor);
        if (standsForOthers)
            continue;
        // Before the first monitor it holds: pictures are drawn in this
        // order, and the smaller monitor of a mirrored pair then shows its
        // picture whole.
        const auto firstHeld = std::find_if(
            placed.begin(), placed.end(), [&](const X11Monitor& other) { return holds(monitor, other); });
        // Inserted before the first placed monitor it holds, or at the end when it holds none.
        placed.insert(firstHeld, monitor);
    }
    return placed;
}

std::vector<DesktopMonitor> Placed(const QByteArray& displayName)
{
    // An empty name passes null, so Xlib uses $DISPLAY.
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return {};
    const QSize screen(
        DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    std::vector<DesktopMonitor> monitors;
    for (const X11Monitor& monitor : Distinct(Query(display), screen))
        monitors.push_back({ monitor.name, monitor.rect });
    // The names and rectangles are already copied out, so the display can close before sorting.
    XCloseDisplay(display);
    SortMonitors(monitors);
    return monitors;
}

std::vector<QRect> PlacementAreas(const std::vector<X11Monitor>& monitors, QSize screen)
{
    std::vector<QRect> placed;
    for (const X11Monitor& monitor : Distinct(monitors, screen))
        placed.push_back(monitor.rect);
    // With no monitor left, the whole screen is the one area.
    if (placed.empty())
        placed.push_back(QRect(QPoint(0, 0), screen));
    return placed;
}

} // namespace X11Monitors

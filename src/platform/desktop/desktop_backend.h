// Sets the real desktop wallpaper once the desktop record has been written.
// One back end per kind of desktop session, chosen at run time.
#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class ProcessRunner;

// Fill covers the screen keeping the picture's shape (the overflow cropped
// evenly), Fit shows the whole picture keeping its shape (the rest in the
// background colour), Span fills the box around all monitors with one
// picture. Keep: leave the desktop's mode unchanged.
enum class WallpaperMode { Center, Tile, Stretch, Fill, Fit, Span, Keep };

// A monitor as a desktop names it, and where it lies on the desktop.
struct DesktopMonitor {
    QString name;
    QRect rect;
    bool operator==(const DesktopMonitor&) const = default;
};

// A picture for one of the monitors that Monitors() reported.
struct MonitorPicture {
    DesktopMonitor monitor;
    QString imagePath;
};

class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    virtual QString Name() const = 0;
    // Sets the desktop wallpaper from an image file; true only when the desktop took it.
    virtual bool SetWallpaper(const QString& imagePath, WallpaperMode mode) = 0;

    // The monitors that can each show a picture of their own, left to right,
    // then top to bottom; empty when the desktop cannot tell them apart.
    virtual std::vector<DesktopMonitor> Monitors() { return {}; }
    // Shows each picture on its monitor; true only when the desktop took
    // them. A desktop without pictures of its own per monitor shows the first
    // one everywhere.
    virtual bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
    {
        return !pictures.empty() && SetWallpaper(pictures.front().imagePath, mode);
    }
};

// Puts monitors in the order pictures are handed out: by left edge, and
// monitors with the same left edge from the top down.
void SortMonitors(std::vector<DesktopMonitor>& monitors);

// Chosen from the running session (XDG_CURRENT_DESKTOP, WAYLAND_DISPLAY,
// DISPLAY, passed in so tests can choose). The runner must outlive the back end.
std::unique_ptr<DesktopBackend> CreateDesktopBackend(const QProcessEnvironment& env, ProcessRunner& runner);

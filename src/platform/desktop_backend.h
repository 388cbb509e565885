// Sets the real desktop wallpaper once the desktop record has been written.
// One back end per kind of desktop session, chosen at run time.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <memory>

class ProcessRunner;

enum class WallpaperMode { Center, Tile, Stretch, Keep }; // Keep: leave the desktop's mode unchanged

class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    virtual QString Name() const = 0;
    // Sets the desktop wallpaper from an image file; true only when the desktop took it.
    virtual bool SetWallpaper(const QString& imagePath, WallpaperMode mode) = 0;
};

// Chosen from the running session (XDG_CURRENT_DESKTOP, WAYLAND_DISPLAY,
// DISPLAY, passed in so tests can choose). The runner must outlive the back end.
std::unique_ptr<DesktopBackend> CreateDesktopBackend(const QProcessEnvironment& env, ProcessRunner& runner);

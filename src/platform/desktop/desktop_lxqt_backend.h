// LXQt: the desktop belongs to pcmanfm-qt, which takes the wallpaper on its
// command line and hands it to the running instance.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <functional>

class ProcessRunner;

class DesktopLxqtBackend : public DesktopBackend {
public:
    // With monitors and a private spanFolder, one picture per monitor is
    // composed into one picture spanning them all, kept in that folder.
    explicit DesktopLxqtBackend(ProcessRunner& runner,
        std::function<std::vector<DesktopMonitor>()> monitors = {}, QString spanFolder = {});
    QString Name() const override { return QStringLiteral("LXQt"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    std::vector<DesktopMonitor> Monitors() override;
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

private:
    ProcessRunner& m_runner;
    std::function<std::vector<DesktopMonitor>()> m_monitors;
    QString m_spanFolder;
};

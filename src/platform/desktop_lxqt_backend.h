// LXQt: the desktop belongs to pcmanfm-qt, which takes the wallpaper on its
// command line and hands it to the running instance.
#pragma once

#include "platform/desktop_backend.h"

class ProcessRunner;

class DesktopLxqtBackend : public DesktopBackend {
public:
    explicit DesktopLxqtBackend(ProcessRunner& runner)
        : m_runner(runner)
    {
    }
    QString Name() const override { return QStringLiteral("LXQt"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

private:
    ProcessRunner& m_runner;
};

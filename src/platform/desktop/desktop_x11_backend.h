// Plain X11 session without a desktop that draws its own background: the
// picture goes straight into the root window.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QByteArray>

class DesktopX11Backend : public DesktopBackend {
public:
    explicit DesktopX11Backend(const QByteArray& displayName)
        : m_displayName(displayName)
    {
    }
    QString Name() const override { return QStringLiteral("X11"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    std::vector<DesktopMonitor> Monitors() override;
    // One root picture with every monitor's picture in that monitor's place.
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

private:
    QByteArray m_displayName;
};

// XFCE: xfdesktop keeps one background per screen, monitor and workspace in
// the xfconf channel xfce4-desktop; every one of them gets the picture,
// including monitors and workspaces that have no background of their own yet.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QStringList>
#include <functional>

class ProcessRunner;

class DesktopXfceBackend : public DesktopBackend {
public:
    // connectedMonitors lists the monitors plugged in now, named as
    // xfdesktop names them ("HDMI-1"), in the order pictures go to them;
    // none when left empty.
    explicit DesktopXfceBackend(
        ProcessRunner& runner, std::function<std::vector<DesktopMonitor>()> connectedMonitors = {})
        : m_runner(runner)
        , m_connectedMonitors(std::move(connectedMonitors))
    {
    }
    QString Name() const override { return QStringLiteral("XFCE"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    std::vector<DesktopMonitor> Monitors() override;
    // Every monitor's last-image properties (one per workspace) take its picture.
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

    // The last-image properties among the channel's property names.
    static QStringList ImageProperties(const QByteArray& propertyList);
    // The last-image properties to set: the existing ones, then one for every
    // screen, monitor (seen or connected) and workspace that lacks one.
    static QStringList TargetProperties(
        const QStringList& existing, const QStringList& connectedMonitors, int workspaceCount);

private:
    int WorkspaceCount();
    // Sets every last-image property to the picture pictureFor gives for its
    // monitor's name.
    bool SetImages(const std::function<QString(const QString&)>& pictureFor, WallpaperMode mode);

    ProcessRunner& m_runner;
    std::function<std::vector<DesktopMonitor>()> m_connectedMonitors;
};

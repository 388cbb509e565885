// XFCE: xfdesktop keeps one background per screen, monitor and workspace in
// the xfconf channel xfce4-desktop; every one of them gets the picture,
// including monitors and workspaces that have no background of their own yet.
#pragma once

#include "platform/desktop_backend.h"

#include <QStringList>
#include <functional>

class ProcessRunner;

class DesktopXfceBackend : public DesktopBackend {
public:
    // connectedMonitors names the monitors plugged in now, as xfdesktop
    // names them ("HDMI-1"); none when left empty.
    explicit DesktopXfceBackend(ProcessRunner& runner, std::function<QStringList()> connectedMonitors = {})
        : m_runner(runner)
        , m_connectedMonitors(std::move(connectedMonitors))
    {
    }
    QString Name() const override { return QStringLiteral("XFCE"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

    // The last-image properties among the channel's property names.
    static QStringList ImageProperties(const QByteArray& propertyList);
    // The last-image properties to set: the existing ones, then one for every
    // screen, monitor (seen or connected) and workspace that lacks one.
    static QStringList TargetProperties(
        const QStringList& existing, const QStringList& connectedMonitors, int workspaceCount);

private:
    int WorkspaceCount();

    ProcessRunner& m_runner;
    std::function<QStringList()> m_connectedMonitors;
};

// sway and other compositors that speak its IPC: "output * bg" through swaymsg.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QStringList>
#include <optional>

class ProcessRunner;

class DesktopSwayBackend : public DesktopBackend {
public:
    // linkFolders: private folders, in order of preference, where a link with
    // a plain name can stand in for a picture whose path sway cannot take.
    // spanFolder holds the parts of a spanned picture; empty fills each
    // output with the whole picture instead.
    DesktopSwayBackend(ProcessRunner& runner, QStringList linkFolders, QString spanFolder = {})
        : m_runner(runner)
        , m_linkFolders(std::move(linkFolders))
        , m_spanFolder(std::move(spanFolder))
    {
    }
    QString Name() const override { return QStringLiteral("sway"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    // The active outputs, from "swaymsg -t get_outputs".
    std::vector<DesktopMonitor> Monitors() override;
    // "output <name> bg" for every output.
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

    // The active outputs in swaymsg's JSON answer; empty when one of them has
    // a name that cannot be passed on as one plain word.
    static std::vector<DesktopMonitor> ParseOutputs(const QByteArray& json);

    // The path as one word of a sway command, or nothing when the path holds
    // a character that no quoting carries safely through sway.
    static std::optional<QString> PathArgument(const QString& absolutePath);

private:
    // The picture as a sway argument, through a link when its path cannot
    // be one; removeOld drops the links made before.
    std::optional<QString> ImageArgument(const QString& imagePath, bool removeOld) const;
    std::optional<QString> LinkArgument(const QString& absolutePath, bool removeOld) const;

    ProcessRunner& m_runner;
    QStringList m_linkFolders;
    QString m_spanFolder;
};

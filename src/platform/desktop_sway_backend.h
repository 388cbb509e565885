// sway and other compositors that speak its IPC: "output * bg" through swaymsg.
#pragma once

#include "platform/desktop_backend.h"

#include <QStringList>
#include <optional>

class ProcessRunner;

class DesktopSwayBackend : public DesktopBackend {
public:
    // linkFolders: private folders, in order of preference, where a link with
    // a plain name can stand in for a picture whose path sway cannot take.
    DesktopSwayBackend(ProcessRunner& runner, QStringList linkFolders)
        : m_runner(runner)
        , m_linkFolders(std::move(linkFolders))
    {
    }
    QString Name() const override { return QStringLiteral("sway"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

    // The path as one word of a sway command, or nothing when the path holds
    // a character that no quoting carries safely through sway.
    static std::optional<QString> PathArgument(const QString& absolutePath);

private:
    std::optional<QString> LinkArgument(const QString& absolutePath) const;

    ProcessRunner& m_runner;
    QStringList m_linkFolders;
};

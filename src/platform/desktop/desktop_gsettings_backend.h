// Desktops that keep their background in GSettings: GNOME and the desktops
// built on it, Cinnamon and MATE. They differ only in schema and key names.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QStringList>
#include <functional>

class ProcessRunner;

struct GSettingsDesktop {
    QString Name;
    QString Schema;
    QString PictureKey; // the key that must take the picture
    QStringList ExtraPictureKeys; // set too where the schema has them (GNOME's dark style)
    bool PictureAsUri = true; // a file:// URI, or else the plain path
    QString OptionsKey;

    static GSettingsDesktop Gnome();
    static GSettingsDesktop Cinnamon();
    static GSettingsDesktop Mate();
};

class DesktopGSettingsBackend : public DesktopBackend {
public:
    // monitors lists the monitors in the order pictures go to them; with it
    // and a private spanFolder, one picture per monitor is composed into a
    // spanned picture kept in that folder.
    DesktopGSettingsBackend(ProcessRunner& runner, GSettingsDesktop desktop,
        std::function<std::vector<DesktopMonitor>()> monitors = {}, QString spanFolder = {});
    QString Name() const override { return m_desktop.Name; }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    std::vector<DesktopMonitor> Monitors() override;
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

private:
    bool Set(const QString& key, const QString& value);
    // Sets the picture and its placement option, then reads the picture back.
    bool SetPicture(const QString& imagePath, const QString& option);

    ProcessRunner& m_runner;
    GSettingsDesktop m_desktop;
    std::function<std::vector<DesktopMonitor>()> m_monitors;
    QString m_spanFolder;
};

// Desktops that keep their background in GSettings: GNOME and the desktops
// built on it, Cinnamon and MATE. They differ only in schema and key names.
#pragma once

#include "platform/desktop_backend.h"

#include <QStringList>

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
    DesktopGSettingsBackend(ProcessRunner& runner, GSettingsDesktop desktop);
    QString Name() const override { return m_desktop.Name; }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

private:
    bool Set(const QString& key, const QString& value);

    ProcessRunner& m_runner;
    GSettingsDesktop m_desktop;
};

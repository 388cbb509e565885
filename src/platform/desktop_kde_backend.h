// KDE Plasma: the shell's scripting interface over D-Bus gives every desktop
// the image wallpaper plugin with the picture.
#pragma once

#include "platform/desktop_backend.h"

class ProcessRunner;

class DesktopKdeBackend : public DesktopBackend {
public:
    explicit DesktopKdeBackend(ProcessRunner& runner)
        : m_runner(runner)
    {
    }
    QString Name() const override { return QStringLiteral("KDE"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;

    // The Plasma script that sets the picture; the path is only ever inside
    // a JavaScript string literal.
    static QString Script(const QString& absolutePath, WallpaperMode mode);

private:
    ProcessRunner& m_runner;
};

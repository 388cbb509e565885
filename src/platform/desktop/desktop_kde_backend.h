// KDE Plasma: the shell's scripting interface over D-Bus gives every desktop
// the image wallpaper plugin with the picture.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <QByteArray>
#include <optional>

class ProcessRunner;

class DesktopKdeBackend : public DesktopBackend {
public:
    // spanFolder holds the parts of a spanned picture; empty fills each
    // screen with the whole picture instead.
    explicit DesktopKdeBackend(ProcessRunner& runner, QString spanFolder = {})
        : m_runner(runner)
        , m_spanFolder(std::move(spanFolder))
    {
    }
    QString Name() const override { return QStringLiteral("KDE"); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    // The shell's screens, named by their number.
    std::vector<DesktopMonitor> Monitors() override;
    // Each screen's containment takes the picture of its screen.
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;

    // The Plasma script that sets the picture; the path is only ever inside
    // a JavaScript string literal.
    static QString Script(const QString& absolutePath, WallpaperMode mode);
    // The same with a picture per screen number; a containment of a screen
    // without one takes the first picture.
    static QString Script(const std::vector<MonitorPicture>& pictures, WallpaperMode mode);
    // The script that prints one line "screen x y width height" per screen,
    // and the screens read from what it printed (qdbus or gdbus form).
    static QString ScreensScript();
    static std::vector<DesktopMonitor> ParseScreens(const QByteArray& printed);

private:
    // Runs a script in the shell; nothing when it could not.
    std::optional<QByteArray> Evaluate(const QString& script);

    ProcessRunner& m_runner;
    QString m_spanFolder;
};

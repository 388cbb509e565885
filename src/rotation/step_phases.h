// The pieces of a rotation step between reading the user's files and
// writing them back: choosing and applying the picture, which runs with the
// file lock let go, so that the window and other processes are not held up
// by a picture conversion or a slow desktop.
#pragma once

#include "platform/desktop/desktop_backend.h"
#include "rotation/rotation_history.h"
#include "rotation/rotation_step.h"

#include <QMap>
#include <QString>

class SettingsTable;
class WallpaperApplier;

// Forwards to the desktop and remembers whether it refused a picture.
class AnsweringDesktop : public DesktopBackend {
public:
    explicit AnsweringDesktop(DesktopBackend& desktop)
        : m_desktop(desktop)
    {
    }
    QString Name() const override { return m_desktop.Name(); }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override;
    std::vector<DesktopMonitor> Monitors() override { return m_desktop.Monitors(); }
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override;
    bool Refused() const { return m_refused; }

private:
    DesktopBackend& m_desktop;
    bool m_refused = false;
};

// What a step read under the lock, and what it has chosen.
struct StepState {
    QString folder; // the picture folder, ending in "/"
    QMap<QString, QString> imagePaths; // name -> full path in the folder
    RotationHistory history;
};

// The picture a step applied: its full path and what "CurrentImage" is to
// name; both empty, with a reason, when nothing was applied.
struct AppliedPicture {
    QString path;
    QString currentImage;
    QString failure;
};

// The value "CurrentImage" keeps for a picture file: its name when it lies in
// the picture folder, where the rotation knows it, else its full path.
QString CurrentImageFor(const QString& path, const StepState& state);

// Why a named file cannot be set, empty when it can: it must be a readable
// regular picture file given by its full path.
QString PictureFileProblem(const QString& path);

// Applies what the request asks for and moves the history along; the
// applier writes its record and "CurrentImage" into the step's staged store.
AppliedPicture ApplyRequest(
    const RotationRequest& request, StepState& state, WallpaperApplier& applier, bool perMonitor);

// The desktop lock beside the per-user lock: desktop calls of all processes
// of the user go in turn. Empty when lockPath is.
QString DesktopLockPath(const QString& lockPath);

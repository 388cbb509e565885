// The tray mode of the process: the service that rotates the wallpaper and
// answers on the session bus, the icon and its menu where the desktop has a
// tray, until Quit.
#pragma once

#include "rotation/rotation_step.h"
#include "tray/tray_service.h"

#include <QString>
#include <functional>

class DesktopBackend;
class Registry;

struct TrayContext {
    RotationStepContext step;
    // Read on the tray's own thread: the interval, the current picture.
    Registry& registry;
    DesktopBackend& desktop;
    // The per-user store's file; the tray follows its changes.
    QString storeFilePath;
    // The executable that "Open Backdrop Cycle" and "Start Slideshow" start.
    QString executablePath;
    // False without a graphical session: the tray then rotates without an icon.
    bool withIcon = true;
    // How long a second of the schedule lasts; shorter only for a benchmark.
    qint64 secondMs = 1000;
    // One step and one store of "Rotate Every" as the tray's worker thread
    // takes them, with a store and a desktop of their own, never the ones
    // above. Unset: they run on the tray's thread with the ones above.
    std::function<RotationStepResult(const StepOrder&)> workerStep;
    std::function<void(std::uint32_t)> workerStoreInterval;
};

// Runs the event loop of the application object that the caller made (a
// QApplication when withIcon is set); returns its exit code.
int RunTrayLoop(const TrayContext& context);

// The tray mode of the process: the service that rotates the wallpaper,
// the icon and its menu where the desktop has a tray, until Quit.
#pragma once

#include "rotation/rotation_step.h"

#include <QString>

class DesktopBackend;
class Registry;

struct TrayContext {
    RotationStepContext step;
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
};

// Runs the event loop of the application object that the caller made (a
// QApplication when withIcon is set); returns its exit code.
int RunTrayLoop(const TrayContext& context);

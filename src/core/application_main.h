// The process entry: decides the start mode from the command line, answers
// --help and --version itself, and hands the process to the mode that runs.
// What each mode runs is given by the caller, so the core knows no window.
#pragma once

#include "core/start_mode.h"

class StartModes {
public:
    virtual ~StartModes() = default;
    // Advances the wallpaper by one picture and ends, showing nothing.
    virtual int RunLogon(int argc, char** argv) = 0;
    // The same step asked for by --next; says why when nothing changed.
    virtual int RunNext(int argc, char** argv) = 0;
    // A command word for the rotation (--previous, --pause, --set FILE, ...):
    // asks the running tray, or does it alone where it can.
    virtual int RunCommand(int argc, char** argv, const StartRequest& request) = 0;
    // The tray that keeps the wallpaper rotating, until it is quit.
    virtual int RunTray(int argc, char** argv) = 0;
    // The normal window or the full-screen slideshow, until the process ends.
    virtual int RunWindow(int argc, char** argv, StartMode mode) = 0;
};

// The exit status of a command line that cannot be understood.
inline constexpr int UsageErrorStatus = 2;

int Main(int argc, char** argv, StartModes& modes);

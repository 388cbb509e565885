// The process entry: decides the start mode from the command line and hands
// the process to the log-on pass or to the window. What each mode runs is
// given by the caller, so the core knows no window.
#pragma once

#include "core/start_mode.h"

class StartModes {
public:
    virtual ~StartModes() = default;
    // Advances the wallpaper by one picture and ends, showing nothing.
    virtual int RunLogon(int argc, char** argv) = 0;
    // The normal window or the full-screen slideshow, until the process ends.
    virtual int RunWindow(int argc, char** argv, StartMode mode) = 0;
};

int Main(int argc, char** argv, StartModes& modes);

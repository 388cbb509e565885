// What the desktop's log-on entry is to do for the user's two choices: the
// tray whenever the wallpaper rotates, else the log-on step when "Rotate
// Wallpaper Timer" asked for a start with the log-on, else nothing.
#pragma once

#include "core/user_store.h"

#include <cstdint>

struct LogonEntry {
    bool enabled = false;
    AutostartCommand command = AutostartCommand::LogonStep;
    bool operator==(const LogonEntry&) const = default;
};

// rotateEvery: "Rotate Every" in seconds (0 is off); startWithLogon: the
// start-with-log-on value holds a command.
LogonEntry LogonEntryFor(std::uint32_t rotateEvery, bool startWithLogon);

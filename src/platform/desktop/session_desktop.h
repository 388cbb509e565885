// The desktop of the running session as one object that owns the process
// runner its back end talks through, with a limit on how long any desktop
// tool may take.
#pragma once

#include "platform/desktop/desktop_backend.h"

#include <memory>

// toolTimeoutMs caps every desktop tool's run (a KDE or xfconf daemon that
// hangs is given up on after that long).
std::unique_ptr<DesktopBackend> CreateSessionDesktop(int toolTimeoutMs);

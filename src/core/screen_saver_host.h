// The desktop's screen-saver program: whatever stands in for the system's
// own record of which program it runs, and after how long.
#pragma once

#include <QString>

namespace ScreenSaverHostTexts {
inline const QString NoHost = QStringLiteral(
    "No screen saver program is installed, so nothing would ever start Backdropcycle as the screen "
    "saver. Install xscreensaver (the Debian package \"xscreensaver\"), then press the button again.");
inline const QString NotRunning = QStringLiteral(
    "Backdropcycle is now xscreensaver's screen saver. xscreensaver is installed but not running, so "
    "the screen saver takes effect once it runs (start \"xscreensaver\" with your session).");
inline const QString WaylandSession = QStringLiteral(
    "Backdropcycle is now xscreensaver's screen saver, but this is a Wayland session, and xscreensaver "
    "cannot blank a Wayland session: the screen saver starts only when you log in to an X11 session "
    "with xscreensaver running.");
} // namespace ScreenSaverHostTexts

class ScreenSaverHost {
public:
    virtual ~ScreenSaverHost() = default;
    // Why the host cannot run a screen saver at all (its program is not
    // installed), for the user; "" when it can.
    virtual QString Unavailable() const { return {}; }
    // What the user should know after installing (the host is not running
    // yet); "" when nothing.
    virtual QString Notice() const { return {}; }
    // Makes the program at exePath the screen saver, started after
    // timeoutSeconds idle, locking the screen when lock is set. Returns ""
    // when done, else a sentence for the user on why nothing was changed.
    virtual QString Install(const QString& exePath, int timeoutSeconds, bool lock) = 0;
    // Takes the program out again and puts back what was chosen before.
    virtual QString Remove() = 0;
};

// The desktop's screen-saver program: whatever stands in for the system's
// own record of which program it runs, and after how long.
#pragma once

#include <QString>

class ScreenSaverHost {
public:
    virtual ~ScreenSaverHost() = default;
    // Makes the program at exePath the screen saver, started after
    // timeoutSeconds idle, locking the screen when lock is set. Returns ""
    // when done, else a sentence for the user on why nothing was changed.
    virtual QString Install(const QString& exePath, int timeoutSeconds, bool lock) = 0;
    // Takes the program out again and puts back what was chosen before.
    virtual QString Remove() = 0;
};

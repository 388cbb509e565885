// One step of the wallpaper rotation: the next selected picture becomes the
// wallpaper and "CurrentImage". The log-on start, --next and the tray all
// take it through this one function, under the per-user lock, so steps of
// several processes never overlap and none is lost.
#pragma once

#include "core/user_data_lock.h"

#include <QString>

class DesktopBackend;
class Registry;

struct RotationStepContext {
    // The application folder; its Images/ holds the bitmap cache.
    QString appFolder;
    // Backdropcycle.ini, read afresh by every step, so a selection the
    // window saved a moment ago counts.
    QString settingsFilePath;
    // The per-user lock file; empty locks nothing (tests).
    QString lockPath;
    int lockTimeoutMs = UserDataLock::DefaultTimeoutMs;
    // The pictures set lately, kept across restarts; empty keeps none (tests).
    QString historyFilePath;
    // The random order's round, kept across restarts; empty keeps none (tests).
    QString randomRoundPath;
};

// What a step is asked to do: the next picture of the rotation, the one set
// before the current one, or a picture file the user named.
struct RotationRequest {
    enum class Kind { Next, Previous, Picture };
    Kind kind = Kind::Next;
    // Kind::Picture only: the picture file's full path.
    QString picturePath;
};

struct RotationStepResult {
    enum class Outcome {
        Applied, // name is the wallpaper and "CurrentImage" now
        NothingApplied, // nothing selected, or no selected picture could be applied
        LockTimedOut, // another process kept the lock too long; nothing changed
        LockUnavailable, // the lock file cannot be opened (failure says why); nothing changed
    };
    Outcome outcome = Outcome::NothingApplied;
    QString name;
    QString failure;
    // The full path of the picture file now on the desktop (not its cached bitmap).
    QString path;
};

RotationStepResult TakeRotationStep(const RotationStepContext& context, Registry& registry,
    DesktopBackend& desktop, const RotationRequest& request = {});

// The full path of the picture file "CurrentImage" names, in the picture
// folder the settings file names; empty when there is none.
QString CurrentPicturePath(const RotationStepContext& context, const Registry& registry);

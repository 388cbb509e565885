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
};

RotationStepResult TakeRotationStep(
    const RotationStepContext& context, Registry& registry, DesktopBackend& desktop);

// The command words of the command line (--next, --previous, --pause, --set
// FILE, ...): asked of the running tray over the session bus, so its timer
// and menu follow; the words that make sense alone also work without one.
#pragma once

#include "core/start_mode.h"
#include "rotation/rotation_step.h"

#include <QString>
#include <optional>

class RotationClient;

// What the process prints and its exit status.
struct CommandOutcome {
    int exitCode = 0;
    QString out;
    QString err;
};

// Whether this process can do the word itself when no tray runs: a step,
// a named picture and the current picture's path can; pausing, skipping and
// quitting are the tray's own.
bool WorksWithoutTray(ServiceCommand command);

// Asks the tray; nothing when no tray runs. file is the full path for Set.
std::optional<CommandOutcome> AskRunningTray(
    ServiceCommand command, const QString& file, const RotationClient& client);

// Said when the word needs a tray and none runs.
CommandOutcome NoTrayRuns(ServiceCommand command);

// What a step this process took itself comes to.
CommandOutcome StepOutcome(const RotationStepResult& result);

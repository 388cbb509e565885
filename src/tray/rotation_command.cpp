/*
 * Turns a command-line word into its call on the running tray's rotation interface, and into the
 * output text, error text and exit status the process ends with. Find looks a command up in the
 * Words table. The row gives AskRunningTray the method to call, or tells it to read the current
 * picture property instead, and gives WorksWithoutTray its answer. AskRunningTray returns nothing
 * when no tray answers, so the caller can take the step itself or report NoTrayRuns. StepOutcome
 * turns such a local step's result into the same outcome shape, and every failure goes through
 * Failed.
 */
#include "tray/rotation_command.h"

#include "platform/bus/rotation_client.h"

#include <QVariant>

namespace {

// One table row: the command, the option as typed on the command line, and in alone whether this
// process can carry it out itself when no tray runs.
struct Word {
    ServiceCommand command;
    const char* option;
    // The method of the rotation interface; nullptr for a property read.
    const char* method;
    bool alone;
};

// Every command word, the call it makes and whether it works without a tray.
constexpr Word Words[] = {
    { ServiceCommand::Next, "--next", "Next", true },
    { ServiceCommand::Previous, "--previous", "Previous", true },
    { ServiceCommand::Pause, "--pause", "Pause", false },
    { ServiceCommand::Resume, "--resume", "Resume", false },
    { ServiceCommand::TogglePause, "--toggle-pause", "TogglePause", false },
    { ServiceCommand::Current, "--current", nullptr, true },
    { ServiceCommand::Set, "--set", "SetPicture", true },
    { ServiceCommand::Skip, "--skip", "SkipCurrent", false },
    { ServiceCommand::Quit, "--quit", "Quit", false },
};

// Linear search over the table; a command with no row gives nullptr, which each caller treats as
// unknown.
const Word* Find(ServiceCommand command)
{
    for (const Word& word : Words)
        if (word.command == command)
            return &word;
    return nullptr;
}

// Exit status 1, no output text, and the reason prefixed with the program's name and ended by a
// newline as the error text.
CommandOutcome Failed(const QString& why)
{
    return { 1, {}, QStringLiteral("Backdropcycle: %1\n").arg(why) };
}

// An empty path means no picture is recorded as current, which counts as a failure; otherwise the
// path and a newline become the output, with exit status 0.
CommandOutcome PrintPath(const QString& path)
{
    if (path.isEmpty())
        return Failed(QStringLiteral("no picture has been set as wallpaper yet"));
    return { 0, path + u'\n', {} };
}

} // namespace

bool WorksWithoutTray(ServiceCommand command)
{
    const Word* word = Find(command);
    return word && word->alone;
}

std::optional<CommandOutcome> AskRunningTray(
    ServiceCommand command, const QString& file, const RotationClient& client)
{
    const Word* word = Find(command);
    // An unknown command and a service that is not on the bus both mean no tray can answer, so the
    // caller decides what to do instead.
    if (!word || !client.ServiceRuns())
        return std::nullopt;
    RotationCallResult result;
    // Current has no method and reads the CurrentImage property; Set alone passes the file as its
    // argument; every other word calls its method with no arguments.
    if (!word->method)
        result = client.Property(QStringLiteral("CurrentImage"));
    else if (command == ServiceCommand::Set)
        result = client.Call(QString::fromLatin1(word->method), { file });
    else
        result = client.Call(QString::fromLatin1(word->method));
    switch (result.outcome) {
    case RotationCallResult::Outcome::Done:
        // Only Current prints something on success; every other word succeeds silently with exit
        // status 0.
        return command == ServiceCommand::Current ? PrintPath(result.value.toString()) : CommandOutcome {};
    case RotationCallResult::Outcome::Failed:
        // The tray ended as asked before its answer left.
        if (command == ServiceCommand::Quit && !client.ServiceRuns())
            return CommandOutcome {};
        // The service's own message is preferred; the call's error text is used only when that
        // message is empty.
        return Failed(result.message.isEmpty() ? result.error : result.message);
    // Falls through to nullopt, as if no tray had been found.
    case RotationCallResult::Outcome::NoService:
        break;
    }
    // It ended between the look-up and the call.
    return std::nullopt;
}

// The option text names the word in the message; an unknown command gets an empty name.
CommandOutcome NoTrayRuns(ServiceCommand command)
{
    const Word* word = Find(command);
    return Failed(
        QStringLiteral("%1: no Backdropcycle tray is running (start it with 'Backdropcycle --tray')")
            .arg(QString::fromLatin1(word ? word->option : "")));
}

// Maps the result of a step this process took itself: Applied is a silent success, and each other
// outcome gives exit status 1.
CommandOutcome StepOutcome(const RotationStepResult& result)
{
    switch (result.outcome) {
    case RotationStepResult::Outcome::Applied:
        return {};
    case RotationStepResult::Outcome::NothingApplied:
        // With no failure text the cause is not known, so the message lists the usual ones;
        // otherwise the failure text follows the common prefix.
        return Failed(result.failure.isEmpty()
                ? QStringLiteral("the wallpaper was not changed: no picture to set (none is ticked in the "
                                 "picture folder, or none of the ticked ones could be read)")
                : QStringLiteral("the wallpaper was not changed: ") + result.failure);
    case RotationStepResult::Outcome::LockTimedOut:
        return Failed(QStringLiteral(
            "the wallpaper was not changed: another Backdropcycle kept the user's files locked too long"));
    case RotationStepResult::Outcome::LockUnavailable:
        // The lock has said why on standard error.
        return { 1, {}, {} };
    }
    // Reached only with an outcome value that none of the cases names.
    return {};
}

// The ways the process runs, decided by its command line.
#pragma once

#include "core/display_mode.h"

#include <QString>
#include <QStringList>

enum class StartMode {
    Normal, // no command line: the interactive window
    FullScreen, // "/s" anywhere in it, case-sensitive: the screen-saver slideshow
    Logon, // anything else ("noshow"): advance the wallpaper and end
    Help, // --help: print the usage, change nothing
    Version, // --version: print the name and version
    Next, // --next: one rotation step now, then end
    Tray, // --tray: the tray icon that keeps the wallpaper rotating
    Command, // --previous, --pause, --set FILE and the other words for the rotation service
    UsageError, // a long option nobody knows, or two modes at once
};

// The command line as one text: the arguments after the program, joined by spaces.
QString CommandLineOf(const QStringList& arguments);

// The mode of the three forms the command line has always had.
StartMode DecideStartMode(const QString& commandLine);

// What a command word asks of the running tray (or, without one, of this
// process where it can do it alone).
enum class ServiceCommand {
    None,
    Next, // --next
    Previous, // --previous
    Pause, // --pause
    Resume, // --resume
    TogglePause, // --toggle-pause
    Current, // --current: print the current picture's full path
    Set, // --set FILE
    Skip, // --skip: never show the current picture again, and step
    Quit, // --quit: end the tray
};

// What the whole argument list (program first) asks for, with the reason
// when it is a usage error.
struct StartRequest {
    StartRequest(StartMode startMode = StartMode::Normal, QString reason = {})
        : mode(startMode)
        , error(std::move(reason))
    {
    }
    StartMode mode = StartMode::Normal;
    QString error;
    // StartMode::Next and StartMode::Command: the word, and the file of --set.
    ServiceCommand command = ServiceCommand::None;
    QString file;
};
StartRequest ParseStartArguments(const QStringList& arguments);

// The main window's display mode for a start mode.
DisplayMode DisplayModeOf(StartMode mode);

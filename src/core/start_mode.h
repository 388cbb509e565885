// The three ways the process runs, decided by its command line.
#pragma once

#include <QString>
#include <QStringList>

enum class StartMode {
    Normal, // no command line: the interactive window
    FullScreen, // "/s" anywhere in it, case-sensitive: the screen-saver slideshow
    Logon, // anything else ("noshow"): advance the wallpaper and end
};

// The command line as one text: the arguments after the program, joined by spaces.
QString CommandLineOf(const QStringList& arguments);

StartMode DecideStartMode(const QString& commandLine);

// The main window's mode tag for a start mode: "" normal, "3" full screen, "4" log-on.
QString DisplayModeTag(StartMode mode);

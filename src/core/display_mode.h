// The main window's display mode, and its tag text where the window meets
// other code that reads or sets it as text.
#pragma once

#include <QString>

enum class DisplayMode {
    Normal, // the window with list and preview
    FullScreen, // the full-screen slideshow (a screen-saver start or a double-click)
    Logon, // the log-on run, which shows nothing
};

// "" normal window, "3" full-screen slideshow, "4" log-on run.
inline QString Tag(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::FullScreen:
        return QStringLiteral("3");
    case DisplayMode::Logon:
        return QStringLiteral("4");
    case DisplayMode::Normal:
        break;
    }
    return {};
}

// Read by its numeric value, as the tag always was: "", "0" and anything
// that is neither 3 nor 4 is the normal window.
inline DisplayMode DisplayModeFromTag(const QString& tag)
{
    switch (tag.trimmed().toInt()) {
    case 3:
        return DisplayMode::FullScreen;
    case 4:
        return DisplayMode::Logon;
    default:
        return DisplayMode::Normal;
    }
}

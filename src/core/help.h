// The help key: opens the user guide that ships beside the executable.
#pragma once

#include <QString>
#include <functional>

class QUrl;

// Asks the desktop to open a location; true when it took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// The full path of the user guide in the application folder.
QString HelpFilePath();

// Asks the desktop to open the guide with its default handler (the default
// opener is the desktop's own). False when the guide is missing or nothing
// could open it (no xdg-open, no browser): the caller then tells the user
// where the guide is, with HelpNotOpenedMessage().
bool OpenHelp(const UrlOpener& open = {});

// The message for a guide that could not be opened; it names the guide's
// path, so the user can open it by hand.
QString HelpNotOpenedMessage();

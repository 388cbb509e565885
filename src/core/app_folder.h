// Where the application lives: the folder of the running executable, which
// holds the settings file, Images/, Music/ and the user guide.
#pragma once

#include <QString>

namespace AppFolder {

// The folder of the running executable, ending in "/".
QString Path();

// Full path of the executable.
QString ExecutablePath();

// The settings file: the folder & MakeIniFileName(title).
QString SettingsFilePath();

} // namespace AppFolder

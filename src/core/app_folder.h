// Where the application lives: the folder of the running executable, which
// holds the settings file, Images/, Music/ and the user guide.
#pragma once

#include <QString>

namespace AppFolder {

// The folder of the running executable, ending in "/".
QString Path();

// Overrides the folder (tests, tools); an empty text goes back to the real one.
void SetPathForTesting(const QString& folder);

// Full path of the executable.
QString ExecutablePath();

// The settings file: the folder & MakeIniFileName(title).
QString SettingsFilePath();

} // namespace AppFolder

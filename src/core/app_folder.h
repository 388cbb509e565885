// Where the application lives. A copied (portable) folder keeps everything
// beside the executable; a system install under /usr keeps it in a per-user
// folder seeded from the installed defaults, for root too.
#pragma once

#include <QString>

namespace AppFolder {

// The application folder, ending in "/": the executable's folder when it is
// a portable install (it holds the settings file and the user can write
// there), else $XDG_DATA_HOME/Backdropcycle/ (seeded on first use). Decided
// once per process.
QString Path();

// Full path of the executable.
QString ExecutablePath();

// The settings file: the folder & MakeIniFileName(title).
QString SettingsFilePath();

// The rule behind Path(), for a given executable folder and data home; both
// ending in "/" or not. Creates nothing.
QString Choose(const QString& executableFolder, const QString& dataHome);

// $XDG_DATA_HOME when it is absolute, else ~/.local/share; without "/".
QString DataHome();

// The defaults that a system install ships beside its bin/ folder:
// <prefix>/share/backdropcycle/ for an executable in <prefix>/bin/.
QString InstalledDefaults(const QString& executableFolder);

// Creates folder with Images/ and Music/ and copies into it whatever of
// defaults it lacks, sub-folders included. An existing file is never
// replaced, a link in defaults is never followed, and every copy appears
// whole or not at all. The settings file is copied last, so a seeding cut
// short is finished by the next one. False when something could not be
// created or copied.
bool Seed(const QString& defaults, const QString& folder);

// Replaces the user guide in folder with the one in defaults when that is
// newer (a package upgrade brought it), keeping the package's date on the
// copy. Nothing else of the folder is touched, a guide the user changed since
// stays, and a link is never followed. False when the copy failed.
bool RefreshGuide(const QString& defaults, const QString& folder);

// A freshly seeded settings file that names no picture folder yet gets the
// folder's own Images/ as picture folder, with every picture there selected,
// so that the first log-on run already has a wallpaper to set. A settings
// file that names a picture folder is left as it is. False when the file
// could not be written.
bool SelectSamplePictures(const QString& folder);

// Whether Seed still has to run for a folder: its settings file is missing.
bool NeedsSeeding(const QString& folder);

} // namespace AppFolder

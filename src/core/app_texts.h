// Names and texts that the application uses as they stand.
#pragma once

#include <QString>

namespace AppTexts {
// Used both as the name of the per-user folder under the data home and, through MakeIniFileName,
// as the base of the settings file name, so changing it moves where an existing user's settings
// are found.
inline const QString Title = QStringLiteral("Backdropcycle");
inline const QString ExecutableName = QStringLiteral("Backdropcycle");
// The user guide that RefreshGuide copies into the application folder and replaces when the
// installed one is newer.
inline const QString HelpFileName = QStringLiteral("Backdropcycle.html");
} // namespace AppTexts

namespace SettingNames {
// SelectSamplePictures stores the picture folder under this name. It then uses that folder path
// itself as a second key, whose value lists the selected file names, each followed by a comma.
inline const QString ImagePath = QStringLiteral("Image Path");
inline const QString MusicPath = QStringLiteral("Music Path");
inline const QString SelectedPatterns = QStringLiteral("Selected Patterns");
inline const QString WallpaperStyle = QStringLiteral("Wallpaper Style");
inline const QString WallpaperSize = QStringLiteral("Wallpaper Size");
inline const QString RotateWallpaperTimer = QStringLiteral("Rotate Wallpaper Timer");
inline const QString ScreenSaverActiveTimer = QStringLiteral("Screen Saver Active Timer");
inline const QString ScreenSaverWithLock = QStringLiteral("Screen Saver with Lock");
inline const QString MusicVolume = QStringLiteral("Music Volume");
inline const QString WindowWidth = QStringLiteral("Window Width");
inline const QString WindowHeight = QStringLiteral("Window Height");
} // namespace SettingNames

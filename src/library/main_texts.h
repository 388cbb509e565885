// Captions of the main window, as the user sees them.
#pragma once

#include <QString>

namespace MainTexts {
// The ampersand marks the letter Qt underlines as the access key; frmMain gives this button a
// separate accessible name for screen readers.
inline const QString CloseButton = QStringLiteral("&Colse");
inline const QString SetScreenSaverButton = QStringLiteral("Set Scree&n Saver");
inline const QString SetToWallpaperButton = QStringLiteral("&Set to Wallpaper");
inline const QString ReloadImagesButton = QStringLiteral("&Reload Images");
// Title of the window menu that a press on the window background opens.
inline const QString FormMenu = QStringLiteral("FormMenu");
inline const QString PropertiesMenu = QStringLiteral("Properties");
inline const QString CurrentFolderLabel = QStringLiteral("Current Folder:");
inline const QString ImageFolderLabel = QStringLiteral("Image Folder");
} // namespace MainTexts

// Captions of the main window, as the user sees them.
#pragma once

#include <QString>

namespace MainTexts {
inline const QString WindowCaption = QStringLiteral("Backdrop Cycle");
// A "&" marks the next letter as the button's keyboard mnemonic.
inline const QString CloseButton = QStringLiteral("&Colse");
inline const QString SetToWallpaperButton = QStringLiteral("&Set to Wallpaper");
inline const QString ReloadImagesButton = QStringLiteral("&Reload Images");
// No "&" here: when the list switches to images or music, these replace the reload button's
// caption, which then has no mnemonic.
inline const QString ReloadImages = QStringLiteral("Reload Images");
inline const QString ReloadMusic = QStringLiteral("Reload Music");
inline const QString FormMenu = QStringLiteral("FormMenu");
inline const QString PropertiesMenu = QStringLiteral("Properties");
} // namespace MainTexts

// The list's menu, opened by the right button over the list.
namespace ListMenuTexts {
// Used as the list menu's title.
inline const QString Menu = QStringLiteral("PopupMenu");
inline const QString Show = QStringLiteral("Show");
inline const QString ShowImages = QStringLiteral("Images");
inline const QString ShowPatterns = QStringLiteral("Patterns");
inline const QString ShowMusic = QStringLiteral("Music");
inline const QString ShowSelection = QStringLiteral("Show Selection");
inline const QString ShowSelectionAll = QStringLiteral("All");
// The "Show Selection" submenu's second item carries this caption.
inline const QString ShowSelectionNone = QStringLiteral("Selected");
inline const QString Selection = QStringLiteral("Selection");
// "All" and "None" stand in the "Selection" submenu, apart from the "All" of "Show Selection".
inline const QString SelectAll = QStringLiteral("All");
inline const QString SelectNone = QStringLiteral("None");
inline const QString SaveSelection = QStringLiteral("Save Selection");
// The folder items' captions, which CheckPopupMenuItem and EnablePopupMenuItem match by substring.
inline const QString Add = QStringLiteral("Add");
inline const QString Delete = QStringLiteral("Delete");
} // namespace ListMenuTexts

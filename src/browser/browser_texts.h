// Captions and messages of the folder browser.
#pragma once

#include <QString>

namespace BrowserTexts {
inline const QString Caption = QStringLiteral("Folder");
// The "&" marks the letter Qt underlines as the button's keyboard shortcut: C here, O for OK.
inline const QString Cancel = QStringLiteral("&Cancel");
inline const QString Ok = QStringLiteral("&OK");
inline const QString SelectAll = QStringLiteral("Select All");
inline const QString SelectNone = QStringLiteral("Select None");
inline const QString DeviceNotReady = QStringLiteral("Device is not ready");
inline const QString DeviceError = QStringLiteral("Device Error");
inline const QString FilesName = QStringLiteral("Files");
inline const QString FilesPreviewName = QStringLiteral("Files in this folder (preview)");
inline const QString FilesPreviewTip
    = QStringLiteral("The files of the chosen folder. Press OK to make it the current folder.");
// Example: "/media/stick/" gives "/media/stick/ no longer exists."; the folder appears exactly as
// passed, with no slash added or removed.
inline QString FolderGone(const QString& folder)
{
    return folder + QStringLiteral(" no longer exists.");
}
} // namespace BrowserTexts

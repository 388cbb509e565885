// Captions and messages of the folder browser.
#pragma once

#include <QString>

namespace BrowserTexts {
inline const QString Caption = QStringLiteral("Folder");
inline const QString Cancel = QStringLiteral("&Cancel");
inline const QString Ok = QStringLiteral("&OK");
inline const QString SelectAll = QStringLiteral("Select All");
inline const QString SelectNone = QStringLiteral("Select None");
inline const QString DeviceNotReady = QStringLiteral("Device is not ready");
inline const QString DeviceError = QStringLiteral("Device Error");
inline QString FolderGone(const QString& folder)
{
    return folder + QStringLiteral(" no longer exists.");
}
} // namespace BrowserTexts

// The captions of the folder label above the list, as the user sees them.
#pragma once

#include <QString>

namespace MediaTexts {
inline const QString CurrentFolderLabel = QStringLiteral("Current Folder:");
inline const QString ImageFolderLabel = QStringLiteral("Image Folder");
inline const QString MusicFolderLabel = QStringLiteral("Music Folder");
} // namespace MediaTexts

// Captions and messages of the properties dialog, spelled as the user sees them.
#pragma once

#include <QString>

namespace PropertiesTexts {

inline const QString CaptionPrefix = QStringLiteral("Properties - ");
inline const QString Save = QStringLiteral("Save");
inline const QString Apply = QStringLiteral("Apply");
inline const QString Close = QStringLiteral("Close");
inline const QString PropertyHeader = QStringLiteral("Property");
inline const QString ValueHeader = QStringLiteral("Value");
// What a screen reader calls the grid of settings.
inline const QString GridName = QStringLiteral("Settings");
inline const QString SaveQuestionTitle = QStringLiteral("Save Property");

// "Do you want to save the Properties - Backdropcycle?"
inline QString SaveQuestion(const QString& dialogCaption)
{
    return QStringLiteral("Do you want to save the ") + dialogCaption + QStringLiteral("?");
}

// Shown when the settings file could not be rewritten after the user chose to
// save; the changes stay in memory and go out with the next stored change.
inline const QString WriteFailed
    = QStringLiteral("The settings file could not be written. Your changes are kept until the next save.");

} // namespace PropertiesTexts

// File-type tests on the last four characters of a name, without regard to
// case: ".JPG", ".GIF", ".BMP" are pictures, ".MP3", ".WAV", ".WMA" music.
#pragma once

#include <QString>

bool IsImageFile(const QString& name);
bool IsMusicFile(const QString& name);
// The last four characters, upper-cased, equal ".BMP".
bool IsBitmapFile(const QString& name);
// True when the name holds a line break, a tab or another control
// character. Such a name cannot be kept in a selection (the settings file
// has one setting per line), so the lists leave it out.
bool HasControlCharacter(const QString& name);

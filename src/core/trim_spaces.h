// Trimming as settings names and values have always been trimmed: spaces
// only, so tabs and other white space stay part of the text.
#pragma once

#include <QString>

QString TrimSpaces(const QString& text);

// The list's mode, held as text as the list's tag always was.
#pragma once

#include <QString>

namespace ListModes {
inline const QString None = QStringLiteral("0"); // nothing loaded, or being rebuilt
inline const QString Images = QStringLiteral("1");
inline const QString Patterns = QStringLiteral("2");
inline const QString Music = QStringLiteral("3");
} // namespace ListModes

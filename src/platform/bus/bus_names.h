// The names Backdropcycle uses on the user's session bus. A name there can
// only be owned by a process of the same user, so finding one owned is
// finding our own running window or tray.
#pragma once

#include <QString>

namespace BusNames {
// The rotation service, owned by the running tray.
inline const QString RotationService = QStringLiteral("io.github.backdropcycle.Backdropcycle");
inline const QString RotationPath = QStringLiteral("/io/github/backdropcycle/Backdropcycle");
inline const QString RotationInterface = QStringLiteral("io.github.backdropcycle.Rotation");

// The main window, owned while one is open.
inline const QString WindowService = QStringLiteral("io.github.backdropcycle.Backdropcycle.Window");
inline const QString WindowPath = QStringLiteral("/io/github/backdropcycle/Backdropcycle/Window");
inline const QString WindowInterface = QStringLiteral("io.github.backdropcycle.Window");

inline const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Errors of the rotation service beside the standard ones.
inline const QString ErrorNotChanged = QStringLiteral("io.github.backdropcycle.Rotation.Error.NotChanged");
inline const QString ErrorLocked = QStringLiteral("io.github.backdropcycle.Rotation.Error.Locked");
inline const QString ErrorInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
} // namespace BusNames

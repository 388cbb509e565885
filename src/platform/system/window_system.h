// Which of Qt's window-system plugins the windows use.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace WindowSystem {

// The QT_QPA_PLATFORM value for a session, or "" to leave Qt's own choice.
// In a Wayland session the windows run natively ("wayland", falling back to
// XWayland's "xcb" when Qt's Wayland plugin is not installed); Qt alone
// would pick xcb unless XDG_SESSION_TYPE says wayland. A choice the user made
// in QT_QPA_PLATFORM stands, and a screen saver handed an X window by its
// host must draw through X.
QByteArray PlatformFor(const QProcessEnvironment& env);

} // namespace WindowSystem

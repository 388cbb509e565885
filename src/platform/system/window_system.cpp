/*
 * Picks Qt's platform plugin string from the environment alone, checking the variables in a fixed
 * order.
 */
#include "platform/system/window_system.h"

namespace WindowSystem {

QByteArray PlatformFor(const QProcessEnvironment& env)
{
    if (!env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    if (!env.value(QStringLiteral("XSCREENSAVER_WINDOW")).isEmpty())
        return env.value(QStringLiteral("DISPLAY")).isEmpty() ? QByteArray() : QByteArrayLiteral("xcb");
    if (!env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return QByteArrayLiteral("wayland;xcb");
    return {};
}

} // namespace WindowSystem

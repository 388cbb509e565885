/*
 * Returns the session bus only when its address variable is set or $XDG_RUNTIME_DIR/bus exists.
 */
#include "platform/bus/session_bus.h"

#include <QFileInfo>

QDBusConnection SessionBusIfAny()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists()))
        return QDBusConnection::sessionBus();
    // Otherwise a named connection that is not connected.
    return QDBusConnection(QStringLiteral("bdc-no-session-bus"));
}

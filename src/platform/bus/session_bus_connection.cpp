/*
 * Returns the session bus when SessionBus::Findable accepts the process environment, else an
 * unconnected named connection.
 */
#include "platform/bus/session_bus_connection.h"

#include "platform/system/session_bus.h"

#include <QProcessEnvironment>

QDBusConnection SessionBusIfAny()
{
    if (SessionBus::Findable(QProcessEnvironment::systemEnvironment()))
        return QDBusConnection::sessionBus();
    return QDBusConnection(QStringLiteral("bdc-no-session-bus"));
}

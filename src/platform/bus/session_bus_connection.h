// The user's session bus, when the session has one.
#pragma once

#include <QDBusConnection>

// The session bus named by DBUS_SESSION_BUS_ADDRESS or found at
// $XDG_RUNTIME_DIR/bus; otherwise a connection that is not connected. The
// bus library would else start a bus of its own for the X display (dbus-launch),
// where no program of the session would find us.
QDBusConnection SessionBusIfAny();

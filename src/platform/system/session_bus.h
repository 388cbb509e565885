// The user's session bus, where there is one.
#pragma once

#include <QProcessEnvironment>

namespace SessionBus {

// Whether a session bus can be found without starting one: its address is
// in DBUS_SESSION_BUS_ADDRESS, or the user's bus socket is in
// XDG_RUNTIME_DIR, where the D-Bus libraries look when no address is given.
bool Findable(const QProcessEnvironment& env);

// With no session bus to find, the D-Bus libraries (Qt's and those of the
// desktop tools we run) would start one of their own through dbus-launch,
// which stays behind after this process ends. Marks the bus as absent for
// this process and its children instead (DBUS_SESSION_BUS_ADDRESS set to
// "disabled:"). A bus that exists is never touched.
void PreventAutolaunch();

} // namespace SessionBus

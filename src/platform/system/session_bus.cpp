/*
 * Looks in the environment for a session bus that can be reached. When there is none, it points
 * D-Bus at a disabled address for this process and the children it starts later.
 */
#include "platform/system/session_bus.h"

#include <QFile>
#include <sys/stat.h>

namespace SessionBus {

bool Findable(const QProcessEnvironment& env)
{
    if (!env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty())
        return false;
    struct stat st { };
    // The path must exist and be a socket; a plain file or folder named bus does not count.
    return ::stat(QFile::encodeName(runtime + QStringLiteral("/bus")).constData(), &st) == 0
        && S_ISSOCK(st.st_mode);
}

void PreventAutolaunch()
{
    // Reads the live environment each time; only connections and children made after this call see
    // the changed value.
    if (!Findable(QProcessEnvironment::systemEnvironment()))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace SessionBus

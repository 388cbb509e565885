/*
 * Builds the paths of the application's per-user files under the user's configuration folder. Path
 * takes an absolute XDG_CONFIG_HOME with its redundant separators and dots removed, else the home
 * folder's .config. Each other function appends a fixed relative name to Path, so all of them move
 * together when the variable changes.
 */
#include "platform/store/config_home.h"

#include <QDir>

namespace ConfigHome {

QString Path()
{
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is ignored as
    // the base-directory rules say.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString RegistryFilePath()
{
    return Path() + QStringLiteral("/Backdropcycle/registry.reg");
}

QString TrayLockFilePath()
{
    return Path() + QStringLiteral("/Backdropcycle/tray.lock");
}

QString MusicLockFilePath()
{
    return Path() + QStringLiteral("/Backdropcycle/music.lock");
}

QString HistoryFilePath()
{
    return Path() + QStringLiteral("/Backdropcycle/history");
}

QString RandomRoundFilePath()
{
    return Path() + QStringLiteral("/Backdropcycle/random-round");
}

QString AutostartFilePath()
{
    return Path() + QStringLiteral("/autostart/Backdropcycle.desktop");
}

} // namespace ConfigHome

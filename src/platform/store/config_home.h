// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
#pragma once

#include <QString>

namespace ConfigHome {
// Ends without "/".
QString Path();
// $XDG_CONFIG_HOME/Backdropcycle/registry.reg
QString RegistryFilePath();
// $XDG_CONFIG_HOME/Backdropcycle/tray.lock: held by the running tray.
QString TrayLockFilePath();
// $XDG_CONFIG_HOME/Backdropcycle/music.lock: held by the one show of the
// screen saver that plays the music.
QString MusicLockFilePath();
// $XDG_CONFIG_HOME/Backdropcycle/history: the pictures set lately.
QString HistoryFilePath();
// $XDG_CONFIG_HOME/Backdropcycle/random-round: the random order's round.
QString RandomRoundFilePath();
// $XDG_CONFIG_HOME/autostart/Backdropcycle.desktop
QString AutostartFilePath();
} // namespace ConfigHome

// libmpv, opened when music first plays instead of with the executable, so
// the log-on run and the window start without loading the audio and video
// libraries. The functions are mpv's own client API, looked up by name.
#pragma once

#include <QString>
#include <QStringList>
#include <mpv/client.h>
#include <optional>

struct MpvLibrary {
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_set_option_string) set_option_string = nullptr;
    decltype(&mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&mpv_command_async) command_async = nullptr;
    decltype(&mpv_set_property_async) set_property_async = nullptr;
    decltype(&mpv_wait_event) wait_event = nullptr;
    decltype(&mpv_observe_property) observe_property = nullptr;

    // The installed library, opened on the first call and kept for the life
    // of the process; null when it cannot be opened, and the reason is told
    // once on standard error.
    static const MpvLibrary* Get();

    // Opens the first of the given library files that loads and has every
    // function; the library is never closed again. On failure: nothing, and
    // error says why.
    static std::optional<MpvLibrary> Open(const QStringList& fileNames, QString& error);

    // The file names that libmpv's Debian packages install, newest first.
    static QStringList InstalledNames();
};

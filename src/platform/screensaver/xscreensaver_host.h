// xscreensaver as the screen-saver host: installing our entry and taking it
// out again, with what the file looked like kept in the per-user store.
#pragma once

#include "core/screen_saver_host.h"
#include "platform/screensaver/xscreensaver_config.h"

#include <QString>
#include <functional>
#include <optional>

class ProcessRunner;
class QProcessEnvironment;
class UserStore;

// The host for a desktop that runs xscreensaver. The file as it was before
// installing, and as installing left it, is kept in the per-user store so
// that removing can put back everything installing changed.
class XScreenSaverHost : public ScreenSaverHost {
public:
    // What the machine has of xscreensaver, asked at each press.
    struct Presence {
        bool Installed = true;
        bool Running = true;
        // xscreensaver sees only X11 input and windows: under Wayland it
        // never blanks the screen, running or not.
        bool WaylandSession = false;
    };
    using PresenceProbe = std::function<Presence()>;

    // Without a probe xscreensaver counts as installed and running.
    XScreenSaverHost(QString filePath, UserStore& store, PresenceProbe presence = {})
        : m_filePath(std::move(filePath))
        , m_store(store)
        , m_presence(std::move(presence))
    {
    }

    // xscreensaver on the search path, its daemon answering on the
    // display, and whether the session is a Wayland one.
    static Presence SystemPresence(ProcessRunner& runner);
    // A Wayland session by the variables its programs get.
    static bool IsWaylandSession(const QProcessEnvironment& env);

    QString Install(const QString& exePath, int timeoutSeconds, bool lock) override;
    QString Remove() override;
    QString Unavailable() const override;
    QString Notice() const override;

private:
    std::optional<XScreenSaverConfig::Snapshot> SavedSnapshot() const;

    Presence CurrentPresence() const { return m_presence ? m_presence() : Presence {}; }

    QString m_filePath;
    UserStore& m_store;
    PresenceProbe m_presence;
};

// Edits of xscreensaver's settings file (~/.xscreensaver) that make this
// application its one screen saver and take it out again. Every line the
// edit does not need to touch comes back byte for byte.
#pragma once

#include "core/screen_saver_host.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ProcessRunner;
class UserStore;

namespace XScreenSaverConfig {

// The display name of our entry in the "programs:" list.
inline const QString EntryName = QStringLiteral("Backdropcycle");

// Why the text cannot be edited safely ("" when it can): a line that is
// neither a comment nor a "name: value" resource, or binary bytes.
QString Damage(const QByteArray& text);

// The programs-list line that runs exePath with "/s"; nothing when the path
// holds characters that cannot be quoted for the shell that xscreensaver
// hands the command to.
std::optional<QByteArray> EntryLine(const QString& exePath);

// The value of a resource as written (spaces trimmed); nothing when absent.
std::optional<QByteArray> ResourceValue(const QByteArray& text, const QByteArray& name);

// The index xscreensaver gives our entry in its programs list; -1 when the
// list has no entry of ours.
int EntryIndex(const QByteArray& text);

// The text with our entry added (or updated in place), selected alone, and
// timeout and lock set. The entry line must come from EntryLine.
QByteArray WithEntry(const QByteArray& text, const QByteArray& entryLine, int timeoutSeconds, bool lock);

// The text without our entry, with "mode:" and "selected:" put back as they
// were (a missing value removes the line).
QByteArray WithoutEntry(
    const QByteArray& text, const std::optional<QByteArray>& mode, const std::optional<QByteArray>& selected);

// The lines of a resource as written, with their line ends; nothing when
// absent.
std::optional<QByteArray> ResourceLines(const QByteArray& text, const QByteArray& name);

// The text with a resource's lines replaced by lines (nothing removes the
// resource); a text without the resource comes back as it is.
QByteArray WithResourceLines(
    const QByteArray& text, const QByteArray& name, const std::optional<QByteArray>& lines);

// The entries of the programs list, each trimmed, in order.
QList<QByteArray> ProgramEntries(const QByteArray& text);

// The resources that installing sets besides adding our entry.
inline const QList<QByteArray> InstalledResources { "mode", "selected", "timeout", "lock" };

// What a file looked like before our first install, and what installing
// last made of it: enough to give the user's own lines back.
struct Snapshot {
    std::optional<QByteArray> Before; // the whole file; nothing when there was none
    QByteArray Installed;
};

// The text without our entry, and with every resource that installing set
// and nobody changed since put back as it was before (its own lines, byte for
// byte); the programs list too when only our entry was added to it.
QByteArray Restored(const QByteArray& text, const Snapshot& snapshot);

// "H:MM:SS", as xscreensaver writes durations.
QByteArray Duration(int seconds);

} // namespace XScreenSaverConfig

// The host for a desktop that runs xscreensaver. The file as it was before
// installing, and as installing left it, is kept in the per-user store so
// that removing can put back everything installing changed.
class XScreenSaverHost : public ScreenSaverHost {
public:
    // What the machine has of xscreensaver, asked at each press.
    struct Presence {
        bool Installed = true;
        bool Running = true;
    };
    using PresenceProbe = std::function<Presence()>;

    // Without a probe xscreensaver counts as installed and running.
    XScreenSaverHost(QString filePath, UserStore& store, PresenceProbe presence = {})
        : m_filePath(std::move(filePath))
        , m_store(store)
        , m_presence(std::move(presence))
    {
    }

    // xscreensaver on the search path, and its daemon answering on the
    // display.
    static Presence SystemPresence(ProcessRunner& runner);

    QString Install(const QString& exePath, int timeoutSeconds, bool lock) override;
    QString Remove() override;
    QString Unavailable() const override;
    QString Notice() const override;

private:
    // The file's bytes, "" when it does not exist; an error text in
    // *problem when it cannot be read or edited.
    std::optional<QByteArray> ReadChecked(QString* problem) const;
    QString WriteFile(const QByteArray& text) const;
    std::optional<XScreenSaverConfig::Snapshot> SavedSnapshot() const;

    Presence CurrentPresence() const { return m_presence ? m_presence() : Presence {}; }

    QString m_filePath;
    UserStore& m_store;
    PresenceProbe m_presence;
};

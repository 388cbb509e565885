/*
 * Installs and removes the application's entry in xscreensaver's settings file, and reports
 * whether xscreensaver can host it. Install keeps two things in the per-user store as Base64: the
 * file's bytes from before the first install ("none" when there was no file) and the bytes it
 * wrote. Remove uses both with XScreenSaverConfig::Restored to undo what installing changed. When
 * that snapshot is missing or does not decode, Remove only takes the entry out, using the two
 * older stored values.
 */
#include "platform/screensaver/xscreensaver_host.h"

#include "core/user_store.h"
#include "platform/screensaver/xscreensaver_file.h"
#include "platform/system/process_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {
const QString StateKey = QStringLiteral("Software\\Backdropcycle\\XScreenSaver");
const QString FileBefore = QStringLiteral("FileBefore");
const QString FileInstalled = QStringLiteral("FileInstalled");
// Written by earlier versions, which kept only these two values.
const QString PreviousMode = QStringLiteral("PreviousMode");
const QString PreviousSelected = QStringLiteral("PreviousSelected");
// A saved file is kept as Base64 behind this mark; "none" when there was none.
const QString SavedBytes = QStringLiteral("base64:");
const QString NoFile = QStringLiteral("none");

// An empty text stands for "there was no such line".
std::optional<QByteArray> Saved(const UserStore& store, const QString& name)
{
    const std::optional<StoreValue> value = store.Read(StateKey, name);
    // A missing value, a number or an empty text all give nothing, so a cleared value reads as
    // absent.
    if (!value || value->type != StoreValue::Type::Text || value->text.isEmpty())
        return std::nullopt;
    return value->text.toLatin1();
}

QString Encoded(const QByteArray& bytes)
{
    return SavedBytes + QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> Decoded(const QString& text)
{
    if (!text.startsWith(SavedBytes))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(SavedBytes.size()).toLatin1());
    // A value that fails to decode makes the whole snapshot unusable.
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
} // namespace

std::optional<XScreenSaverConfig::Snapshot> XScreenSaverHost::SavedSnapshot() const
{
    const std::optional<StoreValue> before = m_store.Read(StateKey, FileBefore);
    const std::optional<StoreValue> installed = m_store.Read(StateKey, FileInstalled);
    // Both values must be present and decode, or no snapshot is given.
    if (!before || !installed)
        return std::nullopt;
    XScreenSaverConfig::Snapshot snapshot;
    const std::optional<QByteArray> installedBytes = Decoded(installed->text);
    if (!installedBytes)
        return std::nullopt;
    snapshot.Installed = *installedBytes;
    if (before->text != NoFile) {
        snapshot.Before = Decoded(before->text);
        if (!snapshot.Before)
            return std::nullopt;
    }
    return snapshot;
}

QString XScreenSaverHost::Install(const QString& exePath, int timeoutSeconds, bool lock)
{
    const std::optional<QByteArray> entry = XScreenSaverConfig::EntryLine(exePath);
    if (!entry) {
        return QStringLiteral(
            "The folder of Backdropcycle has a quote, a backslash or a control character in "
            "its path, which xscreensaver cannot be given safely; xscreensaver was not "
            "changed.");
    }
    QString problem;
    const std::optional<QByteArray> text = XScreenSaverFile::Read(m_filePath, &problem);
    if (!text)
        return problem;
    // FileBefore is recorded only while the file has no entry yet, so installing again over an
    // existing entry keeps the first saved copy.
    if (XScreenSaverConfig::EntryIndex(*text) < 0) {
        // Only the file from before our first install is worth putting back.
        const QFileInfo info(m_filePath);
        const bool existed = info.exists() || info.isSymLink();
        // Read returned "" for a missing file, so existence is checked again to tell an absent
        // file from an empty one.
        m_store.Write(StateKey, FileBefore, StoreValue::Text(existed ? Encoded(*text) : NoFile));
    }
    const QByteArray installed = XScreenSaverConfig::WithEntry(*text, *entry, timeoutSeconds, lock);
    const QString written = XScreenSaverFile::Write(m_filePath, installed);
    // A failed write leaves the earlier FileInstalled in place.
    if (written.isEmpty())
        m_store.Write(StateKey, FileInstalled, StoreValue::Text(Encoded(installed)));
    return written;
}

QString XScreenSaverHost::Remove()
{
    QString problem;
    const std::optional<QByteArray> text = XScreenSaverFile::Read(m_filePath, &problem);
    if (!text)
        return problem;
    // The file holds no entry: there is nothing to take out, and this counts as success.
    if (XScreenSaverConfig::EntryIndex(*text) < 0)
        return {};
    const std::optional<XScreenSaverConfig::Snapshot> snapshot = SavedSnapshot();
    if (!snapshot) {
        // The entry is taken out on its own, passing the older PreviousMode and PreviousSelected
        // values; an absent or empty one is passed as nothing.
        return XScreenSaverFile::Write(m_filePath,
            XScreenSaverConfig::WithoutEntry(
                *text, Saved(m_store, PreviousMode), Saved(m_store, PreviousSelected)));
    }
    const QByteArray restored = XScreenSaverConfig::Restored(*text, *snapshot);
    QString result;
    // Example: with no saved Before and Restored giving only whitespace, the file is deleted
    // rather than written empty.
    if (!snapshot->Before && restored.trimmed().isEmpty()) {
        // Installing made the file; nothing of the user's is in it.
        if (!QFile::remove(m_filePath))
            result = QStringLiteral("~/.xscreensaver could not be removed, so xscreensaver was not changed.");
    } else {
        result = XScreenSaverFile::Write(m_filePath, restored);
    }
    // An empty FileInstalled no longer decodes, so a later Remove finds no snapshot and does not
    // restore a second time.
    if (result.isEmpty())
        m_store.Write(StateKey, FileInstalled, StoreValue::Text(QString()));
    return result;
}

XScreenSaverHost::Presence XScreenSaverHost::SystemPresence(ProcessRunner& runner)
{
    Presence presence;
    // Without the program the daemon is not asked at all; the probe is given three seconds.
    presence.Installed = runner.HasProgram(QStringLiteral("xscreensaver"));
    // "-time" answers at once when the daemon runs and fails when none does.
    presence.Running = presence.Installed
        && runner.Run(QStringLiteral("xscreensaver-command"), { QStringLiteral("-time") }, 3000).Succeeded();
    presence.WaylandSession = IsWaylandSession(QProcessEnvironment::systemEnvironment());
    return presence;
}

bool XScreenSaverHost::IsWaylandSession(const QProcessEnvironment& env)
{
    // Programs started through XWayland still see both.
    return env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
        || !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

QString XScreenSaverHost::Unavailable() const
{
    return CurrentPresence().Installed ? QString() : ScreenSaverHostTexts::NoHost;
}

QString XScreenSaverHost::Notice() const
{
    // At most one notice is given: a Wayland session comes before a daemon that is not running,
    // and neither is given when xscreensaver is absent, which Unavailable reports instead.
    const Presence presence = CurrentPresence();
    if (presence.Installed && presence.WaylandSession)
        return ScreenSaverHostTexts::WaylandSession;
    return presence.Installed && !presence.Running ? ScreenSaverHostTexts::NotRunning : QString();
}

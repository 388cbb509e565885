// Edits of xscreensaver's settings file (~/.xscreensaver) that make this
// application its one screen saver and take it out again. Every line the
// edit does not need to touch comes back byte for byte.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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
// the timeout set; with lock, locking is turned on too, and without, the
// user's own lock setting stays as it is. The entry line must come from
// EntryLine.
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
// byte); the programs list too when only our entry was added to it. A
// program the user selected since still names the same program once our
// entry is gone.
QByteArray Restored(const QByteArray& text, const Snapshot& snapshot);

// "H:MM:SS", as xscreensaver writes durations.
QByteArray Duration(int seconds);

} // namespace XScreenSaverConfig

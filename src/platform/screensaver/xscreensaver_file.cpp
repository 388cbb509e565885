/*
 * Reads xscreensaver's settings file only when it can be edited without loss, and writes it back
 * atomically. Read gives empty text for a path that does not exist, and refuses an unreadable,
 * non-regular, damaged or read-only file with a message in *problem. Write follows a symbolic link
 * so that the link itself stays in place.
 */
#include "platform/screensaver/xscreensaver_file.h"

#include "core/atomic_file.h"
#include "platform/screensaver/xscreensaver_config.h"

#include <QFile>
#include <QFileInfo>

namespace XScreenSaverFile {

std::optional<QByteArray> Read(const QString& path, QString* problem)
{
    const QString shown = QStringLiteral("~/.xscreensaver");
    const QFileInfo info(path);
    // A dangling link does not count as missing: it falls through to the isFile check and is
    // refused.
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        *problem = shown + QStringLiteral(" could not be read, so xscreensaver was not changed.");
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    const QString damage = XScreenSaverConfig::Damage(text);
    if (!damage.isEmpty()) {
        *problem = shown + QStringLiteral(" looks damaged (") + damage
            + QStringLiteral("), so it was left as it is and xscreensaver was not changed.");
        return std::nullopt;
    }
    if (AtomicFile::IsReadOnly(path)) {
        *problem = shown + QStringLiteral(" is read-only, so xscreensaver was not changed.");
        return std::nullopt;
    }
    return text;
}

QString Write(const QString& path, const QByteArray& text)
{
    // A linked settings file (kept with the user's other dot files) stays a
    // link: the file it points to is the one rewritten.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (!AtomicFile::Write(target, text))
        return QStringLiteral("~/.xscreensaver could not be written, so xscreensaver was not changed.");
    return {};
}

} // namespace XScreenSaverFile

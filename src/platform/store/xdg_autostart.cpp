/*
 * Builds and writes the desktop autostart entry. EntryText fills a fixed template, and QuoteExec
 * escapes the executable path for its Exec line. SetEnabled refuses control characters in the
 * path, creates the entry's folder and writes the whole text in one atomic, owner-only write.
 * Turning the entry off keeps the file but flips Hidden and X-GNOME-Autostart-enabled.
 */
#include "platform/store/xdg_autostart.h"

#include "core/atomic_file.h"
#include "core/private_files.h"

#include <QFileInfo>

QString XdgAutostart::QuoteExec(const QString& path)
{
    // Inside a quoted Exec argument ", `, $ and \ take a backslash; the
    // desktop-entry string rules then double every backslash, and % is the
    // field-code marker.
    QString quoted;
    for (QChar c : path) {
        // The order matters: the backslashes added here are doubled again below, so a$b becomes
        // a\$b here and a\\$b in the file.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

QString XdgAutostart::EntryText(const QString& executablePath, bool enabled, AutostartCommand command)
{
    const bool tray = command == AutostartCommand::Tray;
    const QString on = enabled ? QStringLiteral("true") : QStringLiteral("false");
    // Hidden (%2) is always the opposite of enabled (%3). The Tray command passes --tray and every
    // other command passes noshow.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Backdropcycle\n"
                          "Comment=%4\n"
                          "Exec=%1 %5\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "Hidden=%2\n"
                          "X-GNOME-Autostart-enabled=%3\n")
        .arg(QuoteExec(executablePath), enabled ? QStringLiteral("false") : QStringLiteral("true"), on,
            tray ? QStringLiteral("Keeps the desktop wallpaper changing from the tray")
                 : QStringLiteral("Sets the next selected picture as desktop wallpaper"),
            tray ? QStringLiteral("--tray") : QStringLiteral("noshow"));
}

bool XdgAutostart::SetEnabled(bool enabled, AutostartCommand command)
{
    // A line break in the path cannot stand on an Exec line.
    for (QChar c : m_executablePath)
        if (c.unicode() < 0x20)
            return false;
    // The autostart folder may not exist yet on a fresh account.
    if (!PrivateFiles::MakeFolder(QFileInfo(m_entryPath).absolutePath()))
        return false;
    return AtomicFile::Write(
        m_entryPath, EntryText(m_executablePath, enabled, command).toUtf8(), AtomicFile::Access::OwnerOnly);
}

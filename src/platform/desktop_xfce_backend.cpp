/*
 * Sets the xfdesktop wallpaper through xfconf-query. It lists the xfce4-desktop channel and keeps
 * every last-image property for a screen, monitor and workspace. Each one is set to the absolute
 * path, and unless the mode is Keep, its sibling image-style is set too, created as an int if it
 * is missing. Each property is then read back and compared with the path's file-name bytes. Any
 * failed run or mismatch returns false, even if earlier properties were already changed.
 */
#include "desktop_xfce_backend.h"

#include "process_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString XfconfQuery = QStringLiteral("xfconf-query");
const QString Channel = QStringLiteral("xfce4-desktop");
// Chopping this off a matched property leaves the folder where image-style lives.
const QString ImageSuffix = QStringLiteral("/last-image");

// xfdesktop's image-style numbers.
QString ImageStyle(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::Center:
        return QStringLiteral("1");
    case WallpaperMode::Tile:
        return QStringLiteral("2");
    case WallpaperMode::Stretch:
        return QStringLiteral("3");
    case WallpaperMode::Keep:
        break;
    }
    return {};
}

} // namespace

QStringList DesktopXfceBackend::ImageProperties(const QByteArray& propertyList)
{
    // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image" matches; a property with an extra
    // level does not, since each [^/]+ stops at a slash.
    static const QRegularExpression pattern(
        QStringLiteral("^/backdrop/screen[^/]+/monitor[^/]+/workspace[^/]+/last-image$"));
    QStringList properties;
    for (const QByteArray& line : propertyList.split('\n')) {
        // Trimming drops the whitespace around the name so that the anchored pattern can match.
        const QString property = QString::fromUtf8(line.trimmed());
        if (pattern.match(property).hasMatch())
            properties.append(property);
    }
    return properties;
}

bool DesktopXfceBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    const ProcessResult listed
        = m_runner.Run(XfconfQuery, { QStringLiteral("-c"), Channel, QStringLiteral("-l") });
    if (!listed.Succeeded())
        return false;
    const QStringList properties = ImageProperties(listed.StdOut);
    if (properties.isEmpty())
        return false; // xfdesktop has not run yet: no monitor to give the picture to

    // An absolute path never starts with "-", so xfconf-query cannot take it for an option.
    const QString path = QFileInfo(imagePath).absoluteFilePath();
    // The read-back output is raw bytes, so it is compared with the path in its file-name encoding
    // rather than as text.
    const QByteArray expected = QFile::encodeName(path);
    for (const QString& property : properties) {
        if (!m_runner
                 .Run(XfconfQuery,
                     { QStringLiteral("-c"), Channel, QStringLiteral("-p"), property, QStringLiteral("-s"),
                         path })
                 .Succeeded())
            return false;
        if (mode != WallpaperMode::Keep) {
            // ".../workspace0/last-image" becomes ".../workspace0/image-style".
            const QString styleProperty
                = property.chopped(ImageSuffix.size()) + QStringLiteral("/image-style");
            if (!m_runner
                     .Run(XfconfQuery,
                         { QStringLiteral("-c"), Channel, QStringLiteral("-p"), styleProperty,
                             QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("int"),
                             QStringLiteral("-s"), ImageStyle(mode) })
                     .Succeeded())
                return false;
        }
        // Reading the value back shows whether it was kept; one trailing newline comes from the
        // printing and is dropped.
        const ProcessResult stored
            = m_runner.Run(XfconfQuery, { QStringLiteral("-c"), Channel, QStringLiteral("-p"), property });
        QByteArray value = stored.StdOut;
        if (value.endsWith('\n'))
            value.chop(1);
        if (!stored.Succeeded() || value != expected)
            return false;
    }
    // Reached only when every listed property holds the new path.
    return true;
}

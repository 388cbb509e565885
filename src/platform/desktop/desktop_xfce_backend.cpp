#include "platform/desktop/desktop_xfce_backend.h"

#include "platform/system/process_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString XfconfQuery = QStringLiteral("xfconf-query");
const QString Channel = QStringLiteral("xfce4-desktop");
const QString ImageSuffix = QStringLiteral("/last-image");
// More workspaces than xfwm4 offers; a damaged count never makes more.
constexpr int MaxWorkspaces = 64;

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
    case WallpaperMode::Fit:
        return QStringLiteral("4"); // scaled
    case WallpaperMode::Fill:
        return QStringLiteral("5"); // zoomed
    case WallpaperMode::Span:
        return QStringLiteral("6"); // spanning screens
    case WallpaperMode::Keep:
        break;
    }
    return {};
}

// screen, monitor name and workspace number of a last-image property.
const QRegularExpression& ImagePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^/backdrop/(screen[^/]+)/monitor([^/]+)/workspace([0-9]+)/last-image$"));
    return pattern;
}

QString ImageProperty(const QString& screen, const QString& monitor, int workspace)
{
    return QStringLiteral("/backdrop/%1/monitor%2/workspace%3/last-image")
        .arg(screen, monitor)
        .arg(workspace);
}

} // namespace

QStringList DesktopXfceBackend::TargetProperties(
    const QStringList& existing, const QStringList& connectedMonitors, int workspaceCount)
{
    QStringList screens;
    QStringList monitors;
    for (const QString& property : existing) {
        const QRegularExpressionMatch match = ImagePattern().match(property);
        if (!match.hasMatch())
            continue;
        if (!screens.contains(match.captured(1)))
            screens << match.captured(1);
        if (!monitors.contains(match.captured(2)))
            monitors << match.captured(2);
        workspaceCount = std::max(workspaceCount, std::min(match.captured(3).toInt() + 1, MaxWorkspaces));
    }
    for (const QString& monitor : connectedMonitors)
        if (!monitor.isEmpty() && !monitor.contains(u'/') && !monitors.contains(monitor))
            monitors << monitor;
    // At the first log-in xfdesktop may not have written its properties yet;
    // it reads them when it starts, or when they appear, so they are made
    // for its first screen, every connected monitor and at least one workspace.
    if (screens.isEmpty()) {
        screens << QStringLiteral("screen0");
        workspaceCount = std::max(workspaceCount, 1);
    }
    QStringList targets = existing;
    for (const QString& screen : screens)
        for (const QString& monitor : monitors)
            for (int workspace = 0; workspace < workspaceCount; ++workspace)
                if (const QString property = ImageProperty(screen, monitor, workspace);
                    !targets.contains(property))
                    targets << property;
    return targets;
}

int DesktopXfceBackend::WorkspaceCount()
{
    const ProcessResult count = m_runner.Run(XfconfQuery,
        { QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
            QStringLiteral("/general/workspace_count") });
    bool ok = false;
    const int n = QString::fromUtf8(count.StdOut).trimmed().toInt(&ok);
    return count.Succeeded() && ok && n > 0 ? std::min(n, MaxWorkspaces) : 0;
}

QStringList DesktopXfceBackend::ImageProperties(const QByteArray& propertyList)
{
    QStringList properties;
    for (const QByteArray& line : propertyList.split('\n')) {
        const QString property = QString::fromUtf8(line.trimmed());
        if (ImagePattern().match(property).hasMatch())
            properties.append(property);
    }
    return properties;
}

std::vector<DesktopMonitor> DesktopXfceBackend::Monitors()
{
    return m_connectedMonitors ? m_connectedMonitors() : std::vector<DesktopMonitor>();
}

bool DesktopXfceBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    return SetImages([&imagePath](const QString&) { return imagePath; }, mode);
}

bool DesktopXfceBackend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    if (pictures.empty())
        return false;
    return SetImages(
        [&pictures](const QString& monitor) {
            // A monitor unplugged since, or named by an older xfdesktop by
            // number, keeps to the first picture.
            for (const MonitorPicture& picture : pictures)
                if (picture.monitor.name == monitor)
                    return picture.imagePath;
            return pictures.front().imagePath;
        },
        mode);
}

bool DesktopXfceBackend::SetImages(
    const std::function<QString(const QString&)>& pictureFor, WallpaperMode mode)
{
    const ProcessResult listed
        = m_runner.Run(XfconfQuery, { QStringLiteral("-c"), Channel, QStringLiteral("-l") });
    if (!listed.Succeeded())
        return false;
    const QStringList existing = ImageProperties(listed.StdOut);
    // A monitor plugged in later or a workspace not shown yet has no
    // background of its own; without one it would keep the old picture.
    QStringList connected;
    for (const DesktopMonitor& monitor : Monitors())
        connected << monitor.name;
    const QStringList properties = TargetProperties(existing, connected, WorkspaceCount());
    if (properties.isEmpty())
        return false; // no monitor known, to xfdesktop or to us: nowhere to put the picture

    for (const QString& property : properties) {
        // An absolute path never starts with "-", so xfconf-query cannot take it for an option.
        const QString path
            = QFileInfo(pictureFor(ImagePattern().match(property).captured(2))).absoluteFilePath();
        const QByteArray expected = QFile::encodeName(path);
        if (!m_runner
                 .Run(XfconfQuery,
                     { QStringLiteral("-c"), Channel, QStringLiteral("-p"), property, QStringLiteral("-n"),
                         QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), path })
                 .Succeeded())
            return false;
        if (mode != WallpaperMode::Keep) {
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
        const ProcessResult stored
            = m_runner.Run(XfconfQuery, { QStringLiteral("-c"), Channel, QStringLiteral("-p"), property });
        QByteArray value = stored.StdOut;
        if (value.endsWith('\n'))
            value.chop(1);
        if (!stored.Succeeded() || value != expected)
            return false;
    }
    return true;
}

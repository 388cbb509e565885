#include "platform/desktop/desktop_sway_backend.h"

#include "platform/desktop/spanned_picture.h"
#include "platform/system/process_runner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

const QString LinkPrefix = QStringLiteral("wallpaper-");

QString SwayMode(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::Center:
        return QStringLiteral("center");
    case WallpaperMode::Tile:
        return QStringLiteral("tile");
    case WallpaperMode::Stretch:
        return QStringLiteral("stretch");
    case WallpaperMode::Fit:
        return QStringLiteral("fit");
    case WallpaperMode::Fill:
    case WallpaperMode::Span: // one output; more are given their parts (SetWallpaper)
        return QStringLiteral("fill");
    case WallpaperMode::Keep:
        break;
    }
    // sway has no "unchanged": a background always names its mode, and fill
    // is the one sway itself starts with.
    return QStringLiteral("fill");
}

} // namespace

std::optional<QString> DesktopSwayBackend::PathArgument(const QString& absolutePath)
{
    // swaymsg joins its arguments into one command that sway splits again
    // (double quotes keep the path one word), substitutes its $variables in,
    // and finally runs the path through wordexp(3), which would expand
    // $(...) and backquotes (single quotes keep it literal). A quote,
    // backslash, "$", backquote, control character or double space cannot be
    // carried through all three layers the same way by every sway release.
    if (absolutePath.contains(QLatin1String("  ")))
        return std::nullopt;
    for (const QChar ch : absolutePath) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7f || u == u'\'' || u == u'"' || u == u'\\' || u == u'$' || u == u'`')
            return std::nullopt;
    }
    return QStringLiteral("\"'") + absolutePath + QStringLiteral("'\"");
}

std::optional<QString> DesktopSwayBackend::LinkArgument(const QString& absolutePath, bool removeOld) const
{
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(absolutePath), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    QString name = LinkPrefix + hash;
    const QString suffix = QFileInfo(absolutePath).suffix();
    if (plainSuffix.match(suffix).hasMatch())
        name += QLatin1Char('.') + suffix.toLower();

    for (const QString& folder : m_linkFolders) {
        const QString link = QDir(folder).filePath(name);
        const std::optional<QString> argument = PathArgument(link);
        if (!argument || !QDir().mkpath(folder))
            continue;
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Only the newest links are in use; older ones would pile up.
        const QFileInfoList old = removeOld
            ? QDir(folder).entryInfoList({ LinkPrefix + QLatin1Char('*') }, QDir::System | QDir::Files)
            : QFileInfoList();
        for (const QFileInfo& entry : old) {
            if (entry.isSymLink())
                QFile::remove(entry.absoluteFilePath());
        }
        if (QFileInfo(link).isSymLink() && QFileInfo(link).symLinkTarget() == absolutePath)
            return argument;
        if (QFile::link(absolutePath, link))
            return argument;
    }
    return std::nullopt;
}

std::optional<QString> DesktopSwayBackend::ImageArgument(const QString& imagePath, bool removeOld) const
{
    const QString path = QFileInfo(imagePath).absoluteFilePath();
    std::optional<QString> argument = PathArgument(path);
    if (!argument)
        argument = LinkArgument(path, removeOld);
    return argument;
}

bool DesktopSwayBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    // sway has no spanned placement: each output gets its part of the
    // picture filled over all of them, at the output's own size.
    if (mode == WallpaperMode::Span && !m_spanFolder.isEmpty()) {
        if (const std::vector<DesktopMonitor> outputs = Monitors(); outputs.size() > 1)
            return SpannedPicture::ShowSpanParts(
                imagePath, outputs, m_spanFolder, [this](const std::vector<MonitorPicture>& parts) {
                    return SetWallpapers(parts, WallpaperMode::Stretch);
                });
    }
    const std::optional<QString> argument = ImageArgument(imagePath, true);
    if (!argument)
        return false;
    return m_runner
        .Run(QStringLiteral("swaymsg"),
            { QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"), *argument,
                SwayMode(mode) })
        .Succeeded();
}

std::vector<DesktopMonitor> DesktopSwayBackend::ParseOutputs(const QByteArray& json)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    std::vector<DesktopMonitor> monitors;
    for (const QJsonValue output : QJsonDocument::fromJson(json).array()) {
        if (!output[QLatin1String("active")].toBool())
            continue;
        const QString name = output[QLatin1String("name")].toString();
        // swaymsg joins its arguments into one command; a name with other
        // characters would be split or read as more of the command.
        if (!plainName.match(name).hasMatch())
            return {};
        const QJsonValue rect = output[QLatin1String("rect")];
        monitors.push_back({ name,
            QRect(rect[QLatin1String("x")].toInt(), rect[QLatin1String("y")].toInt(),
                rect[QLatin1String("width")].toInt(), rect[QLatin1String("height")].toInt()) });
    }
    SortMonitors(monitors);
    return monitors;
}

std::vector<DesktopMonitor> DesktopSwayBackend::Monitors()
{
    const ProcessResult outputs = m_runner.Run(QStringLiteral("swaymsg"),
        { QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_outputs") });
    return outputs.Succeeded() ? ParseOutputs(outputs.StdOut) : std::vector<DesktopMonitor>();
}

bool DesktopSwayBackend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    if (pictures.empty())
        return false;
    bool first = true;
    for (const MonitorPicture& picture : pictures) {
        const std::optional<QString> argument = ImageArgument(picture.imagePath, first);
        first = false;
        if (!argument
            || !m_runner
                    .Run(QStringLiteral("swaymsg"),
                        { QStringLiteral("output"), picture.monitor.name, QStringLiteral("bg"), *argument,
                            SwayMode(mode) })
                    .Succeeded())
            return false;
    }
    return true;
}

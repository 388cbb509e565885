#include "platform/desktop/desktop_gsettings_backend.h"

#include "platform/desktop/desktop_text_encoding.h"
#include "platform/desktop/spanned_picture.h"
#include "platform/system/process_runner.h"

#include <QFileInfo>

namespace {

const QString GSettings = QStringLiteral("gsettings");

QString PictureOption(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::Center:
        return QStringLiteral("centered");
    case WallpaperMode::Tile:
        return QStringLiteral("wallpaper");
    case WallpaperMode::Stretch:
        return QStringLiteral("stretched");
    case WallpaperMode::Fill:
        return QStringLiteral("zoom");
    case WallpaperMode::Fit:
        return QStringLiteral("scaled");
    case WallpaperMode::Span:
        return QStringLiteral("spanned");
    case WallpaperMode::Keep:
        break;
    }
    return {};
}

} // namespace

GSettingsDesktop GSettingsDesktop::Gnome()
{
    return { QStringLiteral("GNOME"), QStringLiteral("org.gnome.desktop.background"),
        QStringLiteral("picture-uri"), { QStringLiteral("picture-uri-dark") }, true,
        QStringLiteral("picture-options") };
}

GSettingsDesktop GSettingsDesktop::Cinnamon()
{
    return { QStringLiteral("Cinnamon"), QStringLiteral("org.cinnamon.desktop.background"),
        QStringLiteral("picture-uri"), {}, true, QStringLiteral("picture-options") };
}

GSettingsDesktop GSettingsDesktop::Mate()
{
    return { QStringLiteral("MATE"), QStringLiteral("org.mate.background"),
        QStringLiteral("picture-filename"), {}, false, QStringLiteral("picture-options") };
}

DesktopGSettingsBackend::DesktopGSettingsBackend(ProcessRunner& runner, GSettingsDesktop desktop,
    std::function<std::vector<DesktopMonitor>()> monitors, QString spanFolder)
    : m_runner(runner)
    , m_desktop(std::move(desktop))
    , m_monitors(std::move(monitors))
    , m_spanFolder(std::move(spanFolder))
{
}

bool DesktopGSettingsBackend::Set(const QString& key, const QString& value)
{
    // The value goes in GVariant text form: gsettings would otherwise parse
    // a path that happens to look like a number or a list as one.
    return m_runner
        .Run(GSettings, { QStringLiteral("set"), m_desktop.Schema, key, DesktopText::GVariantString(value) })
        .Succeeded();
}

bool DesktopGSettingsBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    return SetPicture(imagePath, PictureOption(mode));
}

bool DesktopGSettingsBackend::SetPicture(const QString& imagePath, const QString& option)
{
    const QString path = QFileInfo(imagePath).absoluteFilePath();
    const QString picture = m_desktop.PictureAsUri ? DesktopText::FileUri(path) : path;
    if (!Set(m_desktop.PictureKey, picture))
        return false;
    // Older schemas lack the extra keys; the main key alone is then enough.
    for (const QString& key : m_desktop.ExtraPictureKeys)
        Set(key, picture);
    if (!option.isEmpty() && !Set(m_desktop.OptionsKey, option))
        return false;

    // With dconf and no session bus gsettings answers success and stores
    // nothing, so only the value read back counts.
    const ProcessResult stored
        = m_runner.Run(GSettings, { QStringLiteral("get"), m_desktop.Schema, m_desktop.PictureKey });
    if (!stored.Succeeded())
        return false;
    return DesktopText::ParseGVariantString(QString::fromUtf8(stored.StdOut)) == picture;
}

std::vector<DesktopMonitor> DesktopGSettingsBackend::Monitors()
{
    if (!m_monitors || m_spanFolder.isEmpty())
        return {};
    return m_monitors();
}

bool DesktopGSettingsBackend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    // These desktops show one picture on all monitors; spanned over the box
    // around them, a picture of exactly that size puts every monitor's part
    // on that monitor.
    return SpannedPicture::Show(pictures, mode, m_spanFolder,
        [this](const QString& spanned) { return SetPicture(spanned, QStringLiteral("spanned")); });
}

#include "platform/desktop/desktop_lxqt_backend.h"

#include "platform/desktop/spanned_picture.h"
#include "platform/system/process_runner.h"

#include <QFileInfo>

DesktopLxqtBackend::DesktopLxqtBackend(
    ProcessRunner& runner, std::function<std::vector<DesktopMonitor>()> monitors, QString spanFolder)
    : m_runner(runner)
    , m_monitors(std::move(monitors))
    , m_spanFolder(std::move(spanFolder))
{
}

bool DesktopLxqtBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    QStringList arguments { QStringLiteral("--set-wallpaper=") + QFileInfo(imagePath).absoluteFilePath() };
    switch (mode) {
    case WallpaperMode::Center:
        arguments << QStringLiteral("--wallpaper-mode=center");
        break;
    case WallpaperMode::Tile:
        arguments << QStringLiteral("--wallpaper-mode=tile");
        break;
    case WallpaperMode::Stretch:
        arguments << QStringLiteral("--wallpaper-mode=stretch");
        break;
    case WallpaperMode::Keep:
        break;
    }
    return m_runner.Run(QStringLiteral("pcmanfm-qt"), arguments).Succeeded();
}

std::vector<DesktopMonitor> DesktopLxqtBackend::Monitors()
{
    if (!m_monitors || m_spanFolder.isEmpty())
        return {};
    return m_monitors();
}

bool DesktopLxqtBackend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    // pcmanfm-qt's command line sets one picture for all monitors, and it has
    // no spanned placement: it scales a centred or stretched picture into
    // each monitor. Its desktop window on X covers the box around all
    // monitors and tiles from that box's corner, so a tiled picture of
    // exactly the box's size puts every monitor's part on that monitor.
    return SpannedPicture::Show(pictures, mode, m_spanFolder,
        [this](const QString& spanned) { return SetWallpaper(spanned, WallpaperMode::Tile); });
}

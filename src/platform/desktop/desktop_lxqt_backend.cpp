#include "platform/desktop/desktop_lxqt_backend.h"

#include "platform/desktop/spanned_picture.h"
#include "platform/system/process_runner.h"

#include <QFile>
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
    // pcmanfm-qt has no spanned placement; the picture filled over the box
    // around all monitors is tiled from that box's corner instead (see
    // SetWallpapers).
    if (mode == WallpaperMode::Span) {
        if (const std::vector<DesktopMonitor> monitors = Monitors(); monitors.size() > 1) {
            const QString spanned
                = SpannedPicture::Save(SpannedPicture::ComposeSpan(imagePath, monitors), m_spanFolder);
            if (spanned.isEmpty())
                return false;
            if (!SetWallpaper(spanned, WallpaperMode::Tile)) {
                QFile::remove(spanned);
                return false;
            }
            SpannedPicture::RemoveOthers(m_spanFolder, { spanned });
            return true;
        }
    }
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
    case WallpaperMode::Fit:
        arguments << QStringLiteral("--wallpaper-mode=fit");
        break;
    case WallpaperMode::Fill:
    case WallpaperMode::Span: // one monitor; more get one spanned picture (below)
        arguments << QStringLiteral("--wallpaper-mode=zoom");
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

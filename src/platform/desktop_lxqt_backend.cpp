/*
 * Turns the picture's absolute path and the mode into pcmanfm-qt options and runs it; Keep adds no
 * mode option, so the desktop's own mode stays.
 */
#include "platform/desktop_lxqt_backend.h"

#include "platform/process_runner.h"

#include <QFileInfo>

bool DesktopLxqtBackend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    // The absolute path starts with "/", and it sits inside the same argument as the option.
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

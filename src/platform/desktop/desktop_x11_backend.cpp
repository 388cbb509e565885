#include "platform/desktop/desktop_x11_backend.h"

#include "platform/desktop/wallpaper_geometry.h"
#include "platform/desktop/x11_monitors.h"
#include "platform/desktop/x11_root_picture.h"
#include "platform/desktop/x11_root_pixmap.h"

bool DesktopX11Backend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    X11RootPixmap root(m_displayName);
    if (!root.IsOpen())
        return false;
    const QSize screen = root.RootSize();
    // Each monitor gets the picture on its own, as feh places it, so a
    // centred picture never straddles the gap between two monitors.
    std::vector<QRect> areas = X11Monitors::PlacementAreas(root.Monitors(), screen);
    // A spanned picture fills the box around all monitors, each showing its part.
    if (mode == WallpaperMode::Span) {
        areas = { WallpaperGeometry::BoundingBox(areas) };
        mode = WallpaperMode::Fill;
    }
    X11ScreenPicture picture;
    if (!picture.Open(imagePath, screen, areas, mode))
        return false;
    return root.SetBackground(picture);
}

std::vector<DesktopMonitor> DesktopX11Backend::Monitors()
{
    return X11Monitors::Placed(m_displayName);
}

bool DesktopX11Backend::SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode)
{
    X11RootPixmap root(m_displayName);
    if (pictures.empty() || !root.IsOpen())
        return false;
    const QSize screen = root.RootSize();
    const QRect whole(QPoint(0, 0), screen);
    std::vector<std::pair<QImage, QRect>> placed;
    for (const MonitorPicture& picture : pictures) {
        const QRect area = picture.monitor.rect.intersected(whole);
        if (area.isEmpty())
            continue;
        QImage image = X11RootPicture::Load(picture.imagePath, area.size(), mode);
        if (image.isNull())
            return false;
        placed.emplace_back(std::move(image), area);
    }
    if (placed.empty())
        return false;
    return root.SetBackground(X11RootPicture::ComposeEach(placed, screen, mode));
}

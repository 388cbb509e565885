#include "platform/desktop_x11_backend.h"

#include "platform/x11_monitors.h"
#include "platform/x11_root_picture.h"
#include "platform/x11_root_pixmap.h"

bool DesktopX11Backend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    X11RootPixmap root(m_displayName);
    if (!root.IsOpen())
        return false;
    const QSize screen = root.RootSize();
    // Each monitor gets the picture on its own, as feh places it, so a
    // centred picture never straddles the gap between two monitors.
    const std::vector<QRect> areas = X11Monitors::PlacementAreas(root.Monitors(), screen);
    const QImage picture = X11RootPicture::Load(imagePath, X11RootPicture::LoadSizeFor(areas), mode);
    if (picture.isNull())
        return false;
    return root.SetBackground(X11RootPicture::Compose(picture, screen, areas, mode));
}

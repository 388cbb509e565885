#include "desktop_x11_backend.h"

#include "x11_root_picture.h"
#include "x11_root_pixmap.h"

bool DesktopX11Backend::SetWallpaper(const QString& imagePath, WallpaperMode mode)
{
    X11RootPixmap root(m_displayName);
    if (!root.IsOpen())
        return false;
    const QSize screen = root.RootSize();
    const QImage picture = X11RootPicture::Load(imagePath, screen, mode);
    if (picture.isNull())
        return false;
    return root.SetBackground(X11RootPicture::Compose(picture, screen, mode));
}

#include "platform/desktop/wallpaper_geometry.h"

#include <algorithm>
#include <cmath>

namespace WallpaperGeometry {

namespace {

// A length cut to room, the same amount off each side (the odd pixel off
// the far side).
std::pair<int, int> Centred(int length, int room)
{
    if (length <= room)
        return { 0, length };
    return { (length - room) / 2, room };
}

// Rounds to the nearest pixel but never below one, so a thin picture still shows.
int Pixels(double length)
{
    return std::max(1, static_cast<int>(std::lround(length)));
}

} // namespace

Placement Place(QSize picture, const QRect& area, WallpaperMode mode)
{
    const QRect whole(QPoint(0, 0), picture);
    if (picture.isEmpty() || area.isEmpty())
        return { whole, QRect(area.topLeft(), QSize(0, 0)) };
    const double pw = picture.width();
    const double ph = picture.height();
    switch (mode) {
    case WallpaperMode::Stretch:
        return { whole, area };
    case WallpaperMode::Fill:
    case WallpaperMode::Span: {
        // The part of the picture with the area's shape, as large as fits:
        // cut from the sides of a wider picture, from top and bottom of a
        // taller one. Scaling that part onto the whole area leaves no seam.
        const double scale = std::max(area.width() / pw, area.height() / ph);
        const int w = std::min(picture.width(), Pixels(area.width() / scale));
        const int h = std::min(picture.height(), Pixels(area.height() / scale));
        return { QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h), area };
    }
    case WallpaperMode::Fit: {
        const double scale = std::min(area.width() / pw, area.height() / ph);
        const int w = std::min(area.width(), Pixels(pw * scale));
        const int h = std::min(area.height(), Pixels(ph * scale));
        return { whole,
            QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h) };
    }
    case WallpaperMode::Tile:
        return { whole, QRect(area.topLeft(), picture) };
    case WallpaperMode::Center:
    case WallpaperMode::Keep:
        break;
    }
    const auto [left, width] = Centred(picture.width(), area.width());
    const auto [top, height] = Centred(picture.height(), area.height());
    return { QRect(left, top, width, height),
        QRect(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width,
            height) };
}

QSize ShownSize(QSize picture, QSize screen, WallpaperMode mode)
{
    if (picture.isEmpty() || screen.isEmpty())
        return picture;
    switch (mode) {
    case WallpaperMode::Tile:
    case WallpaperMode::Keep:
        return picture;
    case WallpaperMode::Center:
        return picture.boundedTo(screen);
    case WallpaperMode::Stretch:
    case WallpaperMode::Fill:
    case WallpaperMode::Fit:
    case WallpaperMode::Span:
        break;
    }
    const double across = static_cast<double>(screen.width()) / picture.width();
    const double down = static_cast<double>(screen.height()) / picture.height();
    if (mode == WallpaperMode::Fit) {
        // Fitting into the widest and tallest monitor needs the most pixels.
        const double scale = std::min(across, down);
        if (scale >= 1.0)
            return picture;
        return { std::min(screen.width(), Pixels(picture.width() * scale)),
            std::min(screen.height(), Pixels(picture.height() * scale)) };
    }
    const double scale = std::max(across, down);
    if (scale >= 1.0)
        return picture;
    // Rounded up, so the covering size never falls a pixel short of the screen.
    return { std::max(screen.width(), static_cast<int>(std::ceil(picture.width() * scale - 1e-9))),
        std::max(screen.height(), static_cast<int>(std::ceil(picture.height() * scale - 1e-9))) };
}

QRect BoundingBox(const std::vector<QRect>& areas)
{
    QRect box;
    for (const QRect& area : areas)
        box = box.united(area);
    return box;
}

} // namespace WallpaperGeometry

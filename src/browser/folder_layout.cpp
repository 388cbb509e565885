#include "browser/folder_layout.h"

#include <algorithm>
#include <cmath>

namespace FolderLayout {

namespace {

// Both buttons share one width, 30 % of the room right of the outline,
// kept between 200 and 1695; OK sits under the file list's right end and
// Cancel to its left.
void PlaceButtons(Geometry& g, int windowWidth, int buttonsTop)
{
    const int width = std::min(
        std::max(static_cast<int>(std::nearbyint((windowWidth - g.outline.left()) * 0.3)), 200), 1695);
    const int okLeft = std::max(g.file.left() + g.file.width() - width - 300, 300);
    const int cancelLeft = std::max(okLeft - width - 200, 200);
    g.ok = QRect(okLeft, buttonsTop, width, ButtonHeight);
    g.cancel = QRect(cancelLeft, buttonsTop, width, ButtonHeight);
}

// The heights follow the window; the folder lists end just left of the
// splitter.
Geometry WithSplitterAt(int windowHeight, int splitterLeft)
{
    Geometry g;
    const int splitterHeight = std::max(windowHeight - 650, 200);
    const int fileHeight = std::max(splitterHeight - 500, 200);
    const int listWidth = std::max(splitterLeft - Margin - 30, 300);
    g.splitter = QRect(splitterLeft, Margin, SplitterWidth, splitterHeight);
    g.outline = g.splitter;
    g.file = QRect(0, Margin, 0, fileHeight);
    g.dir = QRect(Margin, DirTop, listWidth, fileHeight + 100);
    g.drive = QRect(Margin, Margin, listWidth, DriveHeight);
    return g;
}

} // namespace

int FirstSplitterLeft(int windowWidth)
{
    return std::max(windowWidth / 3, 1);
}

Geometry Resize(int windowWidth, int windowHeight, int splitterLeft)
{
    Geometry g = WithSplitterAt(windowHeight, splitterLeft);
    g.file.moveLeft(splitterLeft + 60);
    g.file.setWidth(std::max(windowWidth - g.file.left() - 200, 300));
    PlaceButtons(g, windowWidth, g.file.height() + 200);
    return g;
}

int ScaledSplitterLeft(int splitterLeft, int oldWidth, int newWidth)
{
    if (oldWidth <= 0)
        return std::max(splitterLeft, 1);
    return std::max(
        static_cast<int>(std::lround(static_cast<double>(splitterLeft) * newWidth / oldWidth)), 1);
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen)
{
    constexpr int Gap = 8;
    int x = 0;
    if (owner.right() + Gap + size.width() <= screen.right())
        x = owner.right() + 1 + Gap;
    else if (owner.left() - Gap - size.width() >= screen.left())
        x = owner.left() - Gap - size.width();
    else
        x = owner.center().x() - size.width() / 2;
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y
        = std::clamp(owner.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return { x, y };
}

Geometry DragEnd(int windowWidth, int windowHeight, int outlineLeft)
{
    // The file list's width comes from the folder lists' width here, not
    // from its own left edge as on a resize.
    Geometry g = WithSplitterAt(windowHeight, outlineLeft);
    g.file.moveLeft(outlineLeft + 90);
    g.file.setWidth(std::max(windowWidth - g.dir.width() - 450, 100));
    PlaceButtons(g, windowWidth, g.file.height() + 200);
    return g;
}

} // namespace FolderLayout

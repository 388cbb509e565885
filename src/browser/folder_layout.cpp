#include "folder_layout.h"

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

// The heights follow the window; the widths follow the splitter.
Geometry Heights(int windowHeight)
{
    Geometry g;
    const int splitterHeight = std::max(windowHeight - 650, 200);
    const int fileHeight = std::max(splitterHeight - 500, 200);
    g.splitter = QRect(0, Margin, SplitterWidth, splitterHeight);
    g.outline = g.splitter;
    g.file = QRect(0, Margin, 0, fileHeight);
    g.dir = QRect(Margin, DirTop, 0, fileHeight + 100);
    g.drive = QRect(Margin, Margin, 0, DriveHeight);
    return g;
}

} // namespace

int FirstSplitterLeft(int windowWidth)
{
    return std::max(windowWidth / 3, 1);
}

Geometry Resize(int windowWidth, int windowHeight, int splitterLeft)
{
    Geometry g = Heights(windowHeight);
    g.splitter.moveLeft(splitterLeft);
    g.outline.moveLeft(splitterLeft);
    const int listWidth = std::max(splitterLeft - g.drive.left() - 30, 300);
    g.drive.setWidth(listWidth);
    g.dir.setWidth(listWidth);
    g.file.moveLeft(splitterLeft + 60);
    g.file.setWidth(std::max(windowWidth - g.file.left() - 200, 300));
    PlaceButtons(g, windowWidth, g.file.height() + 200);
    return g;
}

Geometry DragEnd(int windowWidth, int windowHeight, int outlineLeft)
{
    Geometry g = Heights(windowHeight);
    g.splitter.moveLeft(outlineLeft);
    g.outline.moveLeft(outlineLeft);
    const int listWidth = std::max(outlineLeft - g.drive.left() - 30, 300);
    g.drive.setWidth(listWidth);
    g.dir.setWidth(listWidth);
    g.file.moveLeft(outlineLeft + 90);
    g.file.setWidth(std::max(windowWidth - listWidth - 450, 100));
    PlaceButtons(g, windowWidth, g.file.height() + 200);
    return g;
}

} // namespace FolderLayout

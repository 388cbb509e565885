// Where the folder browser's controls go, in twips, for a window size and
// a splitter position.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace FolderLayout {

// The designed window and the fixed parts of the design. Wide enough that
// a folder a few levels down still shows its name beside the tree's lines.
constexpr int DesignWidth = 10800;
constexpr int DesignHeight = 6600;
constexpr int Margin = 60;
constexpr int DriveHeight = 330;
constexpr int DirTop = Margin + DriveHeight + 60;
constexpr int SplitterWidth = 60;
constexpr int ButtonHeight = 375;

struct Geometry {
    QRect drive;
    QRect dir;
    QRect file;
    QRect splitter;
    QRect outline;
    QRect cancel;
    QRect ok;
};

// The splitter of a newly made window: a third of its width, at least 1.
int FirstSplitterLeft(int windowWidth);

// The layout after a resize of a window (client area) with the splitter at
// splitterLeft.
Geometry Resize(int windowWidth, int windowHeight, int splitterLeft);

// The layout when a drag of the splitter ends with its outline at
// outlineLeft; the splitter moves there.
Geometry DragEnd(int windowWidth, int windowHeight, int outlineLeft);

// The splitter when the window's width changes: it keeps its share of the
// width, so the folder tree grows with the window (at least 1).
int ScaledSplitterLeft(int splitterLeft, int oldWidth, int newWidth);

// Where a window of the given size opens (in pixels): beside the owner,
// right of it where the screen has room, else left of it, else over it;
// always within the screen.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

} // namespace FolderLayout

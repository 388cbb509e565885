// Where the folder browser's controls go, in twips, for a window size and
// a splitter position.
#pragma once

#include <QRect>

namespace FolderLayout {

// The designed window and the fixed parts of the design.
constexpr int DesignWidth = 7200;
constexpr int DesignHeight = 4800;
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

} // namespace FolderLayout

// Where a top-level window opens: inside the usable part of a monitor (the
// work area, which leaves out panels and docks), frame included, so that its
// title bar can always be reached.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace WindowPlacement {

// The top left corner that puts a frame of this rectangle inside room: moved
// in from every edge it crosses; a frame larger than room keeps its top left
// corner (and with it the title bar) inside.
QPoint KeepInside(const QRect& frame, const QRect& room);

struct Request {
    // The work area of the monitor under the pointer.
    QRect workArea;
    // The window's size without its frame, and the smallest it can be.
    QSize clientSize;
    QSize minimumSize;
    // The window manager's frame around the window; empty while unknown.
    QMargins frame;
    // A position kept from before (the frame's top left corner), and the
    // work areas of every monitor, to tell whether it can still be used.
    std::optional<QPoint> stored;
    std::vector<QRect> workAreas;
};

struct Placement {
    QPoint frameTopLeft;
    QSize clientSize;
};

// The window no larger than the work area (never below its minimum), at the
// stored position when some of it lies on a monitor's work area, moved
// wholly inside that one; otherwise centred in the work area.
Placement Place(const Request& request);

} // namespace WindowPlacement

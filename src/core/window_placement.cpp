/*
 * Works out where a top-level window's frame goes and how large its client area is, clamping both
 * to the work area, and reuses a stored position only while it still touches a monitor.
 */
#include "core/window_placement.h"

#include <algorithm>

namespace WindowPlacement {

QPoint KeepInside(const QRect& frame, const QRect& room)
{
    // Example: a frame 800 wide at left 1500 in a room from 0 to 1920 gives min(1500, 1120) =
    // 1120. The max steps run last, so for a frame wider than the room they win and pin it to the
    // room's left or top edge.
    int left = std::min(frame.left(), room.left() + room.width() - frame.width());
    int top = std::min(frame.top(), room.top() + room.height() - frame.height());
    left = std::max(left, room.left());
    top = std::max(top, room.top());
    return { left, top };
}

Placement Place(const Request& request)
{
    const QMargins& frame = request.frame;
    // The room is floored at 1 by 1 so a frame wider than the work area never gives a negative
    // bound. Because expandedTo runs last, the minimum size wins over the room.
    const QSize room = request.workArea.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize client = request.clientSize.boundedTo(room).expandedTo(request.minimumSize);
    const QSize outer = client.grownBy(frame);

    if (request.stored) {
        const QRect kept(*request.stored, outer);
        for (const QRect& area : request.workAreas)
            if (area.intersects(kept))
                return { KeepInside(kept, area), client };
    }
    const QRect& area = request.workArea;
    const QPoint centred(
        area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
    return { KeepInside(QRect(centred, outer), area), client };
}

} // namespace WindowPlacement

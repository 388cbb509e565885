#include "tooltip/balloon_geometry.h"

#include <algorithm>

namespace {
// Like std::clamp, but a range that is too small keeps its low end.
int Fit(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

BalloonGeometry LayoutPlain(QSize body, QPoint anchor, bool centered, const QRect& screen, int gap)
{
    BalloonGeometry g;
    int left = centered ? anchor.x() - body.width() / 2 : anchor.x();
    int top = anchor.y() + gap;
    // Above the anchor when it does not fit below, as a tip near the bottom
    // of the screen would otherwise be cut off; never over the anchor itself,
    // which for a hover tip is where the mouse rests.
    if (top + body.height() > screen.bottom() + 1 && anchor.y() - body.height() >= screen.top())
        top = anchor.y() - body.height();
    left = Fit(left, screen.left(), screen.right() + 1 - body.width());
    top = Fit(top, screen.top(), screen.bottom() + 1 - body.height());
    g.window = QRect(QPoint(left, top), body);
    g.body = QRect(QPoint(0, 0), body);
    return g;
}
} // namespace

BalloonGeometry LayoutBalloon(
    QSize content, QPoint anchor, bool balloon, bool centered, const QRect& screen, const BalloonMetrics& m)
{
    int bodyWidth = content.width() + 2 * m.padding;
    const int bodyHeight = content.height() + 2 * m.padding;
    if (!balloon) {
        BalloonGeometry g
            = LayoutPlain(QSize(bodyWidth + 1, bodyHeight + 1), anchor, centered, screen, m.plainGap);
        g.body.setSize(QSize(bodyWidth, bodyHeight));
        g.contentOrigin = QPoint(m.padding, m.padding);
        return g;
    }

    // The straight part of the edge must hold the tail between the corners.
    bodyWidth = std::max(bodyWidth, 2 * m.radius + m.tailWidth + (centered ? 0 : m.tailInset));

    // The tip stays on the screen even when the point given is not.
    const int tipX = Fit(anchor.x(), screen.left(), screen.right());
    const int tipY = Fit(anchor.y(), screen.top(), screen.bottom());

    const int extent = m.tailHeight + bodyHeight + 1;
    const bool fitsBelow = tipY + extent <= screen.bottom() + 1;
    const bool fitsAbove = tipY - extent + 1 >= screen.top();
    const bool below = fitsBelow || (!fitsAbove && screen.bottom() - tipY >= tipY - screen.top());

    int bodyLeft = centered ? tipX - bodyWidth / 2 : tipX - m.tailInset;
    bodyLeft = Fit(bodyLeft, screen.left(), screen.right() + 1 - (bodyWidth + 1));

    // A balloon taller than the room on either side keeps its tail on the
    // point and runs off the screen on the roomier side.
    BalloonGeometry g;
    g.side = below ? TailSide::Top : TailSide::Bottom;
    g.window = QRect(bodyLeft, below ? tipY : tipY - extent + 1, bodyWidth + 1, extent);
    g.body = QRect(0, below ? m.tailHeight : 0, bodyWidth, bodyHeight);

    // The base sits on the straight part of the edge, clear of the corners;
    // an off-centre tail has a vertical left side while there is room.
    const int localTipX = tipX - bodyLeft;
    int baseLeft = centered ? localTipX - m.tailWidth / 2 : localTipX;
    baseLeft = Fit(baseLeft, m.radius, bodyWidth - m.radius - m.tailWidth);
    // The base reaches one pixel into the body so the outline has no seam.
    const int baseY = below ? g.body.top() + 1 : g.body.bottom();
    g.tail = QPolygon({ QPoint(localTipX, tipY - g.window.top()), QPoint(baseLeft, baseY),
        QPoint(baseLeft + m.tailWidth, baseY) });
    g.contentOrigin = g.body.topLeft() + QPoint(m.padding, m.padding);
    return g;
}

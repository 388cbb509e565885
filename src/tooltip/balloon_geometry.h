// Where a tip window goes on the screen and the outline of its body and tail.
#pragma once

#include <QPolygon>
#include <QRect>
#include <QSize>

struct BalloonMetrics {
    int padding = 9; // between the outline and the content
    int radius = 9; // corner radius of a balloon body
    int tailHeight = 16;
    int tailWidth = 18; // width of the tail where it meets the body
    int tailInset = 20; // from the body's left edge to an off-centre tail tip
    int plainGap = 0; // between the anchor and a plain tip below it
};

enum class TailSide { None, Top, Bottom };

struct BalloonGeometry {
    QRect window; // screen rectangle of the tip window
    QRect body; // in window coordinates
    QPolygon tail; // tip first, then the two base points; window coordinates
    TailSide side = TailSide::None;
    QPoint contentOrigin; // top-left of the content, window coordinates
};

// Lays out a tip of the given content size whose tail points at anchor, kept
// on the given screen area. A balloon sits below the anchor with its tail up
// and moves above it when it does not fit below; centred puts the tail in the
// middle of the body, otherwise the tail has a straight left edge near the
// body's left end. A plain tip (balloon false) has no tail: its top-left
// corner is plainGap below the anchor (its top middle when centred), or it
// ends just above the anchor when it does not fit below.
BalloonGeometry LayoutBalloon(QSize content, QPoint anchor, bool balloon, bool centered, const QRect& screen,
    const BalloonMetrics& metrics = {});

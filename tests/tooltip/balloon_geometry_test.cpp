/*
 * These tests check how LayoutBalloon places a balloon's body, tail and window on an 800x600
 * screen, given the content size, the anchor point, whether a tail is drawn and whether it is
 * centred. Most checks compare the result with the default BalloonMetrics values. The main rules
 * are that the tail's tip lands on the anchor, the window stays on the screen, and the body is the
 * content plus padding on every side. Tail points are relative to the window, so the helpers add
 * the window's top-left corner before comparing with screen positions.
 */
#include "tooltip/balloon_geometry.h"

#include <gtest/gtest.h>

namespace {
const QRect Screen(0, 0, 800, 600);
// These are default metrics. They must match what LayoutBalloon uses when no metrics argument is
// passed, because the expected sizes are computed from them.
const BalloonMetrics M;

QPoint TipOnScreen(const BalloonGeometry& g)
{
    // Point 0 of the tail polygon is its tip, in window coordinates. Adding the window's top-left
    // corner gives the tip's position on the screen.
    return g.window.topLeft() + g.tail.at(0);
}

void ExpectOnScreen(const BalloonGeometry& g)
{
    // The rectangle is printed so that a failing case shows where the window ended up.
    EXPECT_TRUE(Screen.contains(g.window))
        << g.window.x() << "," << g.window.y() << " " << g.window.width() << "x" << g.window.height();
}
} // namespace

TEST(BalloonGeometry, TailPointsAtTheAnchorWherever)
{
    struct Case {
        const char* what;
        QPoint anchor;
        bool centered;
        TailSide side;
    };
    // The cases near the edges force the window to shift or flip. At x 795 the window must move
    // left so that it ends by x 799 while the tip still reaches 795.
    const Case cases[] = {
        { "room below", { 300, 200 }, false, TailSide::Top },
        { "room below, centred", { 300, 200 }, true, TailSide::Top },
        { "near the bottom: above", { 300, 590 }, false, TailSide::Bottom },
        { "near the right edge", { 795, 100 }, false, TailSide::Top },
        { "near the left edge, centred", { 3, 100 }, true, TailSide::Top },
        { "bottom-right corner", { 799, 599 }, true, TailSide::Bottom },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BalloonGeometry g = LayoutBalloon(QSize(200, 60), c.anchor, true, c.centered, Screen);
        EXPECT_EQ(g.side, c.side);
        EXPECT_EQ(TipOnScreen(g), c.anchor);
        ExpectOnScreen(g);
        // The tail's base rests on the body's edge, clear of the rounded corners.
        const int edge = c.side == TailSide::Top ? g.body.top() + 1 : g.body.bottom();
        EXPECT_EQ(g.tail.at(1).y(), edge);
        EXPECT_EQ(g.tail.at(2).y(), edge);
        EXPECT_GE(g.tail.at(1).x(), g.body.left() + M.radius);
        // body.right() + 1 is the first column past the body, so the tail's right base point stays
        // a whole corner radius inside it.
        EXPECT_LE(g.tail.at(2).x(), g.body.right() + 1 - M.radius);
        EXPECT_EQ(g.body.size(), QSize(200 + 2 * M.padding, 60 + 2 * M.padding));
        EXPECT_EQ(g.contentOrigin, g.body.topLeft() + QPoint(M.padding, M.padding));
    }
}

TEST(BalloonGeometry, ShapeOfTheTail)
{
    const BalloonGeometry offCentre = LayoutBalloon(QSize(200, 60), { 300, 200 }, true, false, Screen);
    EXPECT_EQ(offCentre.tail.at(1).x(), offCentre.tail.at(0).x()) << "straight left side";
    // An off-centre tail sits tailInset columns from the window's left edge. For the anchor at x
    // 300, the window's left edge is therefore at 300 - tailInset.
    EXPECT_EQ(offCentre.tail.at(0).x(), M.tailInset);

    const BalloonGeometry centred = LayoutBalloon(QSize(200, 60), { 300, 200 }, true, true, Screen);
    const QPolygon& t = centred.tail;
    EXPECT_EQ(t.at(0).x() - t.at(1).x(), t.at(2).x() - t.at(0).x()) << "symmetric";
    // A centred tail may sit up to one pixel off the body's centre, since odd widths cannot be
    // split exactly.
    EXPECT_NEAR(t.at(0).x(), centred.body.center().x(), 1);
}

TEST(BalloonGeometry, TinyContentStillHoldsTheTail)
{
    const BalloonGeometry g = LayoutBalloon(QSize(1, 1), { 300, 200 }, true, false, Screen);
    // Even 1x1 content gets a body wide enough for two corner radii, the tail's width and its
    // inset.
    EXPECT_GE(g.body.width(), 2 * M.radius + M.tailWidth + M.tailInset);
    EXPECT_EQ(TipOnScreen(g), QPoint(300, 200));
}

TEST(BalloonGeometry, AnchorOffTheScreenIsPulledOnto)
{
    const BalloonGeometry g = LayoutBalloon(QSize(100, 40), { -50, 900 }, true, false, Screen);
    // The anchor is clamped to the screen: x -50 becomes 0, and y 900 becomes 599, the screen's
    // last row.
    EXPECT_EQ(TipOnScreen(g), QPoint(0, 599));
    ExpectOnScreen(g);
}

TEST(BalloonGeometry, PlainTipHasNoTailAndKeepsOffTheAnchor)
{
    BalloonMetrics hover;
    hover.plainGap = 20;
    const BalloonGeometry g = LayoutBalloon(QSize(100, 40), { 300, 200 }, false, false, Screen, hover);
    EXPECT_EQ(g.side, TailSide::None);
    EXPECT_TRUE(g.tail.isEmpty());
    // Below the anchor, the plain tip keeps plainGap rows away from it: 200 + 20 gives 220. With
    // default metrics the window starts exactly at the anchor, so the default gap is 0.
    EXPECT_EQ(g.window.topLeft(), QPoint(300, 220));
    EXPECT_EQ(
        LayoutBalloon(QSize(100, 40), { 300, 200 }, false, false, Screen).window.topLeft(), QPoint(300, 200));

    const BalloonGeometry low = LayoutBalloon(QSize(100, 40), { 790, 580 }, false, false, Screen, hover);
    ExpectOnScreen(low);
    // At y 580 a 40-pixel-tall tip has no room below on a screen that ends at row 599, so it is
    // placed above. Its last row is 579, directly above the point, so the 20-row gap is not kept
    // on that side.
    EXPECT_EQ(low.window.bottom(), 579) << "just above the point when there is no room below";
}

#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Op = RecordingSurface::Op;

RecordingSurface RunPattern(int pattern, int w, int h, bool keepOps = true, std::int16_t delay = 1000)
{
    RandomGenerator random;
    RecordingSurface s(w, h, keepOps);
    DrawPattern(s, random, static_cast<std::int16_t>(pattern), delay);
    return s;
}

// Pixels whose coverage differs from `expected`, as a count and the first one.
struct Mismatch {
    long long count = 0;
    QPoint first;
};
Mismatch CompareCoverage(const RecordingSurface& s, const std::function<bool(int, int)>& expected)
{
    Mismatch m;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Covered(x, y) != expected(x, y) && m.count++ == 0)
                m.first = QPoint(x, y);
    return m;
}

} // namespace

TEST(CornerSweeps, Pattern13OnThreeByTwo)
{
    const RecordingSurface s = RunPattern(13, 3, 2);
    const std::vector<QPoint> expected = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 0, 2 }, { 1, 1 }, { 2, 0 },
        { 1, 2 }, { 2, 1 }, { 3, 0 }, { 3, 1 }, { 2, 2 }, { 3, 2 } };
    std::vector<QPoint> copied;
    for (const Op& op : s.Copies()) {
        EXPECT_EQ(QSize(op.w, op.h), QSize(1, 1));
        copied.emplace_back(op.x, op.y);
    }
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(s.YieldCount(), 0);
    EXPECT_EQ(s.UncoveredCount(), 0);
}

TEST(CornerSweeps, CoverageOnAPortraitSurface)
{
    // The sweeps of 14 to 16 are bounded by W alone: on 100 x 300 each leaves
    // a corner region with the previous picture.
    const struct {
        int pattern;
        std::function<bool(int, int)> covered;
        QPoint missed;
    } cases[] = {
        { 13, [](int, int) { return true; }, QPoint(-1, -1) },
        { 14, [](int x, int y) { return x - y <= -100; }, QPoint(50, 0) },
        { 15, [](int x, int y) { return x + y >= 200; }, QPoint(0, 0) },
        { 16, [](int x, int y) { return y - x <= 100; }, QPoint(0, 299) },
    };
    for (const auto& c : cases) {
        const RecordingSurface s = RunPattern(c.pattern, 100, 300, false);
        const Mismatch m = CompareCoverage(s, c.covered);
        EXPECT_EQ(m.count, 0) << "pattern " << c.pattern << " first at " << m.first.x() << "," << m.first.y();
        if (c.missed.x() >= 0) {
            EXPECT_FALSE(s.Covered(c.missed.x(), c.missed.y())) << c.pattern;
        }
    }
    // A yield after every diagonal: 2W + 1 of them.
    EXPECT_EQ(RunPattern(14, 100, 300, false).YieldCount(), 201);
    EXPECT_EQ(RunPattern(15, 100, 300, false).YieldCount(), 201);
    // On a landscape surface they cover everything.
    for (int pattern : { 14, 15, 16 })
        EXPECT_EQ(RunPattern(pattern, 120, 80, false).UncoveredCount(), 0) << pattern;
}

TEST(Rings, BlockSidesByRadius)
{
    const RecordingSurface grow = RunPattern(17, 40, 30);
    const auto copies = grow.Copies();
    ASSERT_EQ(copies.size(), 41u * 361);
    EXPECT_EQ(grow.YieldCount(), 41 * 361);
    const struct {
        int radius;
        int side;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 9, 9 }, { 10, 10 }, { 11, 1 }, { 14, 1 }, { 15, 2 }, { 24, 2 },
        { 25, 2 }, { 26, 3 }, { 35, 4 }, { 40, 4 } };
    for (const auto& c : cases) {
        for (int a = 0; a <= 360; a += 90) {
            const Op& op = copies[static_cast<std::size_t>(c.radius * 361 + a)];
            EXPECT_EQ(op.w, c.side) << c.radius;
            EXPECT_EQ(op.h, c.side) << c.radius;
        }
        // Angle 0 lies right of the centre (20, 15).
        EXPECT_EQ(QPoint(copies[static_cast<std::size_t>(c.radius * 361)].x, copies[c.radius * 361u].y),
            QPoint(20 + c.radius, 15));
    }
    // 18 runs the same rings from the outside in.
    const auto shrink = RunPattern(18, 40, 30).Copies();
    ASSERT_EQ(shrink.size(), copies.size());
    EXPECT_EQ(QPoint(shrink.front().x, shrink.front().y), QPoint(60, 15));
    EXPECT_EQ(shrink.front().w, 4);
    EXPECT_EQ(shrink.back().w, 0);
}

TEST(Fronts, ArrowsLeaveOddRowsOnOddHeights)
{
    // H = 301: H/2 +- t ends in .5 and rounds to the even neighbour.
    const RecordingSurface odd = RunPattern(19, 320, 301, false);
    const Mismatch m = CompareCoverage(odd, [](int, int y) { return y % 2 == 0; });
    EXPECT_EQ(m.count, 0) << m.first.x() << "," << m.first.y();
    // Even height not above the width: complete.
    EXPECT_EQ(RunPattern(19, 320, 300, false).UncoveredCount(), 0);
    // One yield per point pair: sum of k + 1 for k = 0..W.
    EXPECT_EQ(RunPattern(19, 40, 30, false).YieldCount(), 41 * 42 / 2);
}

TEST(Fronts, VShapesStopAtOneAndAHalfHeights)
{
    const RecordingSurface s = RunPattern(20, 640, 200, false);
    // k runs to 300: 301 fronts, one yield per point.
    EXPECT_EQ(s.YieldCount(), 301 * 302 / 2);
    // The middles of the left and right edges stay unrevealed.
    for (QPoint p : { QPoint(0, 100), QPoint(639, 100), QPoint(5, 99), QPoint(634, 101) })
        EXPECT_FALSE(s.Covered(p.x(), p.y())) << p.x() << "," << p.y();
    // What lies well within 1.5 H of the centre column, counted from the
    // nearer of the top and bottom edges, is covered.
    long long inside = 0;
    long long missed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int fromCentre = x >= 320 ? x - 320 : 319 - x;
            if (fromCentre + std::min(y, 199 - y) < 295) {
                ++inside;
                missed += s.Covered(x, y) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(missed, 0);
    // A surface no wider than twice its height is covered completely.
    EXPECT_EQ(RunPattern(20, 400, 200, false).UncoveredCount(), 0);
}

TEST(Fronts, CompleteCoverageWhereTheFrontsReachEverything)
{
    // Pattern 21's phase 2 redraws and fills what the columns of phase 1 miss;
    // 22 to 25 reach the corners by k = W.
    for (int pattern : { 21, 22, 23, 24, 25, 26 }) {
        const RecordingSurface s = RunPattern(pattern, 120, 90, false, 0);
        EXPECT_EQ(s.UncoveredCount(), 0) << pattern;
    }
    // 22 to 25: one yield per front, W + 1 of them.
    for (int pattern : { 22, 23, 24, 25 })
        EXPECT_EQ(RunPattern(pattern, 120, 90, false).YieldCount(), 121) << pattern;
    // 21 waits YieldTimes(d) after every column pair and row pair.
    const RecordingSurface hourglass = RunPattern(21, 40, 30, false, 1000);
    const long long points = 21 * 22 / 2 + 16 * 17 / 2;
    EXPECT_EQ(hourglass.YieldCount(), points + (21 + 16) * 1001);
}

namespace {

// Keeps a copy of the coverage at the moment of the pause.
class PauseSnapshotSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void Pause() override
    {
        RecordingSurface::Pause();
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                atPause.push_back(Covered(x, y));
    }
    std::vector<bool> atPause;
};

} // namespace

TEST(Fronts, RhombusDuringThePauseThenCorners)
{
    const int w = 160;
    const int h = 100;
    RandomGenerator random;
    PauseSnapshotSurface s(w, h, false);
    DrawPattern(s, random, 26, 1000);
    ASSERT_EQ(s.PauseCount(), 1);
    ASSERT_EQ(s.atPause.size(), std::size_t(w * h));
    auto coveredAtPause = [&](int x, int y) { return bool(s.atPause[static_cast<std::size_t>(y * w + x)]); };
    // The rhombus through the middles of the edges is shown, the corners not.
    for (QPoint p :
        { QPoint(80, 50), QPoint(2, 50), QPoint(157, 50), QPoint(80, 1), QPoint(80, 98), QPoint(40, 30) })
        EXPECT_TRUE(coveredAtPause(p.x(), p.y())) << p.x() << "," << p.y();
    for (QPoint p : { QPoint(0, 0), QPoint(159, 0), QPoint(0, 99), QPoint(159, 99), QPoint(20, 10) })
        EXPECT_FALSE(coveredAtPause(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(s.UncoveredCount(), 0);
    // One yield per front in each of the four phases.
    EXPECT_EQ(s.YieldCount(), (80 + 1) + (160 - 80 + 1) + (80 + 1) + (240 - 160 + 1));
}

#include "effects/brush_effects.h"

#include "copy_hook_surface.h"
#include "core/random_generator.h"
#include "counting_surface.h"
#include "effects/pattern_context.h"
#include "effects/recording_surface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

PatternContext MakeContext(EffectSurface& surface, RandomGenerator& random)
{
    const int w = surface.Width();
    const int h = surface.Height();
    return PatternContext { surface, random, w, h, w > 0 ? static_cast<float>(h) / w : 0.0f, 1000 };
}

// Advances the generator until its next value makes floor(next * n + 1) the
// wanted choice, so a test can pick the brush's start corner.
RandomGenerator GeneratorChoosing(int n, int wanted)
{
    RandomGenerator random;
    for (;;) {
        RandomGenerator peek = random;
        if (static_cast<int>(std::floor(peek.Next() * n + 1)) == wanted)
            return random;
        random.Next();
    }
}

int DrawsBetween(RandomGenerator before, const RandomGenerator& after)
{
    for (int n = 0; n < 100000; ++n) {
        if (before.State() == after.State())
            return n;
        before.Next();
    }
    return -1;
}

// Every routine with the parameter the dispatcher would pass.
struct Routine {
    const char* name;
    std::function<void(PatternContext&)> run;
    bool endsWithFullCopy;
};

const Routine Routines[] = {
    { "33", [](PatternContext& c) { BrushEffects::BouncingBrushPattern(c); }, true },
    { "34", [](PatternContext& c) { BrushEffects::SpiralBrushPattern(c); }, false },
    { "35", [](PatternContext& c) { BrushEffects::FallingDiscsPattern(c); }, false },
    { "36", [](PatternContext& c) { BrushEffects::DoubleRosePattern(c, 9); }, true },
    { "37a", [](PatternContext& c) { BrushEffects::RoseCurvePattern(c, 1); }, false },
    { "37b", [](PatternContext& c) { BrushEffects::RoseCurvePattern(c, 2); }, false },
    { "38a", [](PatternContext& c) { BrushEffects::VerticalWavePattern(c, 1); }, false },
    { "38b", [](PatternContext& c) { BrushEffects::VerticalWavePattern(c, 2); }, false },
    { "39", [](PatternContext& c) { BrushEffects::HorizontalWavePattern(c, 2); }, false },
    { "40", [](PatternContext& c) { BrushEffects::ZigZagRowsPattern(c, 1); }, false },
    { "42", [](PatternContext& c) { BrushEffects::SunburstPattern(c, true); }, false },
};

} // namespace

TEST(BrushEffects, BouncingBrushTakes121StepsOn400x300AndEndsWithTheWholePicture)
{
    for (int corner = 1; corner <= 4; ++corner) {
        SCOPED_TRACE(corner);
        RandomGenerator random = GeneratorChoosing(4, corner);
        const RandomGenerator before = random;
        RecordingSurface surface(400, 300, false);
        PatternContext ctx = MakeContext(surface, random);
        BrushEffects::BouncingBrushPattern(ctx);
        // B = 40: 3 x 40 + 1 discs of radius 20, each 361 x 21 copies.
        EXPECT_EQ(surface.YieldCount(), 121);
        EXPECT_EQ(surface.CopyCount(), 121LL * 361 * 21 + 1);
        EXPECT_EQ(surface.UncoveredCount(), 0);
        EXPECT_EQ(DrawsBetween(before, random), 3);
    }
}

TEST(BrushEffects, BouncingBrushBouncesOffInnerLinesAtLeftAndTop)
{
    RandomGenerator random = GeneratorChoosing(4, 4); // from the bottom-right corner
    std::vector<std::pair<int, int>> centres;
    // The first copy of every disc (ring 0) sits on the brush's centre.
    long long n = 0;
    CopyHookSurface surface(400, 300, [&](int x, int y, int w, int) {
        if (w != 400 && n++ % (361 * 21) == 0)
            centres.emplace_back(x, y);
    });
    PatternContext ctx = MakeContext(surface, random);
    BrushEffects::BouncingBrushPattern(ctx);
    ASSERT_EQ(centres.size(), 121u);
    int minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
    for (auto [x, y] : centres) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // Right and bottom: the edges themselves; left and top: B / 4 = 10 inside.
    EXPECT_EQ(maxX, 400);
    EXPECT_EQ(maxY, 300);
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(minY, 10);
}

TEST(BrushEffects, SpiralBrushTakes224StepsFromEveryStartOn400x300)
{
    struct Case {
        int start;
        int firstX, firstY; // centre of the first disc: one step of 25 pixels
    };
    const Case cases[] = { { 1, 25, 0 }, { 2, 400, 25 }, { 3, 25, 300 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        RandomGenerator random = GeneratorChoosing(3, c.start);
        const RandomGenerator before = random;
        std::vector<std::pair<int, int>> centres;
        long long n = 0;
        CopyHookSurface surface(400, 300, [&](int x, int y, int w, int) {
            // B = 50: disc radius round(33.33) = 33, 361 x 34 copies per disc.
            if (n++ % (361 * 34) == 0)
                centres.emplace_back(x, y);
            EXPECT_LE(w, 3);
        });
        PatternContext ctx = MakeContext(surface, random);
        BrushEffects::SpiralBrushPattern(ctx);
        EXPECT_EQ(surface.YieldCount(), 224);
        EXPECT_EQ(surface.CopyCount(), 224LL * 361 * 34);
        EXPECT_EQ(DrawsBetween(before, random), 1);
        ASSERT_FALSE(centres.empty());
        EXPECT_EQ(centres.front(), std::make_pair(c.firstX, c.firstY));
        // The laps close in on the middle: the last disc is near the centre.
        EXPECT_NEAR(centres.back().first, 200, 60);
        EXPECT_NEAR(centres.back().second, 150, 60);
    }
}

TEST(BrushEffects, SpiralBrushEndsOnNarrowDestinations)
{
    // Below 12 pixels a third of the brush rounds to 0 and the margins would
    // never grow; below 5 the brush has no speed at all.
    struct Case {
        int w, h;
        bool moves;
    };
    const Case cases[] = { { 11, 300, true }, { 5, 40, true }, { 4, 100, false }, { 1, 1, false },
        { 0, 0, false }, { 1, 500, false }, { 500, 1, true }, { 12, 12, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RandomGenerator random;
        RecordingSurface surface(c.w, c.h, false);
        PatternContext ctx = MakeContext(surface, random);
        BrushEffects::SpiralBrushPattern(ctx);
        EXPECT_EQ(surface.YieldCount() > 0, c.moves);
    }
}

TEST(BrushEffects, FallingDiscsStepUpByThirtyOnElevenCentres)
{
    RandomGenerator random;
    const RandomGenerator before = random;
    std::set<int> rows;
    std::set<int> centresX;
    long long n = 0;
    // SW = 400: radius 40, so 361 x 41 copies per disc.
    CopyHookSurface surface(400, 300, [&](int x, int y, int, int) {
        if (n++ % (361 * 41) == 0) {
            rows.insert(y);
            centresX.insert(x);
        }
    });
    PatternContext ctx = MakeContext(surface, random);
    BrushEffects::FallingDiscsPattern(ctx);
    // Rows at 300, 270, ..., 0, -30: twelve rows of ten discs, one yield each.
    EXPECT_EQ(surface.YieldCount(), 12);
    EXPECT_EQ(surface.CopyCount(), 12LL * 10 * 361 * 41);
    EXPECT_EQ(DrawsBetween(before, random), 120);
    EXPECT_EQ(rows.size(), 12u);
    EXPECT_EQ(*rows.begin(), -30);
    EXPECT_EQ(*rows.rbegin(), 300);
    for (int x : centresX)
        EXPECT_EQ(x % 40, 0) << x;
    EXPECT_LE(*centresX.rbegin(), 400);
}

TEST(BrushEffects, DoubleRoseSwitchesBlockSizeAndEndsWithTheWholePicture)
{
    RandomGenerator random;
    long long n = 0;
    long long secondSmall = 0;
    long long secondLarge = 0;
    long long firstOther = 0;
    CopyHookSurface surface(400, 300, [&](int, int, int w, int h) {
        if (w == 400 && h == 300)
            return; // the final full copy
        if (n++ % 2 == 0) {
            firstOther += (w == 4 && h == 4) ? 0 : 1;
        } else if (w == 2) {
            ++secondSmall;
        } else if (w == 4) {
            ++secondLarge;
        }
    });
    PatternContext ctx = MakeContext(surface, random);
    BrushEffects::DoubleRosePattern(ctx, 2);
    const long long steps = surface.YieldCount();
    // Radii 0, 2, ..., 266 (134 of them); the second curve uses 2 x 2 blocks
    // while the radius is below 400 / 15 = 26.67 (14 radii) and 4 x 4 after.
    ASSERT_EQ(steps % 134, 0);
    // Two turns in thousandths with a single-precision counter: 12 561 angles.
    const long long perRadius = steps / 134;
    EXPECT_EQ(perRadius, 12561);
    EXPECT_EQ(firstOther, 0);
    EXPECT_EQ(secondSmall, 14 * perRadius);
    EXPECT_EQ(secondLarge, 120 * perRadius);
    EXPECT_EQ(surface.CopyCount(), 2 * steps + 1);
    EXPECT_EQ(surface.UncoveredCount(), 0);
}

TEST(BrushEffects, RoseCurvesCentreTwoThirdsDownWithTheirBlockSizes)
{
    struct Case {
        int variant;
        std::set<int> sides;
        bool yieldFirst;
    };
    const Case cases[]
        = { { 1, { 2, 4, 6, 8, 10 }, false }, { 2, { 2 }, true }, { 0, {}, false }, { 3, {}, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        RandomGenerator random;
        RecordingSurface probe(60, 45);
        PatternContext first = MakeContext(probe, random);
        // Only the start of the op list matters: the curve at radius 0 sits
        // on the centre (30, 30).
        BrushEffects::RoseCurvePattern(first, c.variant);
        std::set<int> sides;
        for (const auto& op : probe.Ops())
            if (op.kind == RecordingSurface::Op::Copy)
                sides.insert(op.w);
        EXPECT_EQ(sides, c.sides);
        EXPECT_EQ(probe.CopyCount(), probe.YieldCount());
        if (c.sides.empty())
            continue;
        const auto& ops = probe.Ops();
        const auto& firstCopy = ops[c.yieldFirst ? 1 : 0];
        EXPECT_EQ(ops[0].kind, c.yieldFirst ? RecordingSurface::Op::Yield : RecordingSurface::Op::Copy);
        EXPECT_EQ(firstCopy.x, 30);
        EXPECT_EQ(firstCopy.y, 30);
    }
}

TEST(BrushEffects, WavesDrawStreaksAtSquaredDistances)
{
    struct Case {
        const char* name;
        std::function<void(PatternContext&)> run;
        int streaks; // per wave point
        int offsetStep; // t grows by this
        bool vertical;
        int firstWave; // x0 (vertical) or y0 (horizontal) of the first wave
        int waves;
    };
    const Case cases[] = {
        // SW = 400: t = 1, 3, ..., 39; x0 from -12 to 80 or back.
        { "38 right", [](PatternContext& c) { BrushEffects::VerticalWavePattern(c, 1); }, 20, 2, true, -12,
            47 },
        { "38 left", [](PatternContext& c) { BrushEffects::VerticalWavePattern(c, 2); }, 20, 2, true, 80,
            47 },
        // SH = 300: t = 1, 6, ..., 146; y0 from 72 down to -24.
        { "39", [](PatternContext& c) { BrushEffects::HorizontalWavePattern(c, 2); }, 30, 5, false, 72, 25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomGenerator random;
        const int group = c.streaks + 1;
        const int points = c.vertical ? 151 : 101; // y = 0..300 by 2, u = 0..400 by 4
        long long n = 0;
        int waveX = 0, waveY = 0;
        bool first = true;
        CopyHookSurface surface(400, 300, [&](int x, int y, int w, int h) {
            const long long k = n++ % group;
            if (k == 0) {
                waveX = x;
                waveY = y;
                EXPECT_EQ(w, 2);
                EXPECT_EQ(h, 2);
                if (first) {
                    EXPECT_EQ(c.vertical ? x : y, c.firstWave);
                    first = false;
                }
                return;
            }
            const long long t = 1 + (k - 1) * c.offsetStep;
            if (c.vertical) {
                EXPECT_EQ(x - waveX, t * t);
                EXPECT_EQ(y, waveY);
                EXPECT_EQ(w, 2);
            } else {
                EXPECT_EQ(y - waveY, t * t);
                EXPECT_EQ(x, waveX);
                EXPECT_EQ(w, 5);
            }
        });
        PatternContext ctx = MakeContext(surface, random);
        c.run(ctx);
        EXPECT_EQ(surface.CopyCount(), 1LL * c.waves * points * group);
        const long long extraYield = c.vertical ? 0 : 1;
        EXPECT_EQ(surface.YieldCount(), 1LL * c.waves * points * (c.streaks + extraYield));
    }
}

TEST(BrushEffects, ZigZagRowsMake17RowsOn300High)
{
    RandomGenerator random;
    std::vector<std::vector<int>> rows;
    std::vector<int> rowY;
    CopyHookSurface surface(400, 300, [&](int x, int y, int w, int h) {
        if (rowY.empty() || rowY.back() != y) {
            rowY.push_back(y);
            rows.emplace_back();
        }
        rows.back().push_back(x);
        EXPECT_EQ(w, 13); // round(400 / 30)
        EXPECT_EQ(h, 20);
    });
    PatternContext ctx = MakeContext(surface, random);
    BrushEffects::ZigZagRowsPattern(ctx, 1);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rowY.front(), 300);
    EXPECT_EQ(rowY.back(), -20);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 31u);
        // Left to right first, then alternating; the last brick starts at the
        // right edge.
        const bool leftToRight = i % 2 == 0;
        EXPECT_EQ(rows[i].front(), leftToRight ? 0 : 400);
        EXPECT_EQ(rows[i].back(), leftToRight ? 400 : 0);
        EXPECT_EQ(rows[i][1], leftToRight ? 13 : 387);
    }
    // 10 001 yields per brick and one per row, whatever the delay count.
    EXPECT_EQ(surface.YieldCount(), 17LL * (31 * 10001 + 1));
    // Only the rows at 300 and -20 fall wholly outside.
    for (int y = 0; y < 300; ++y)
        EXPECT_TRUE(surface.Covered(0, y)) << y;
}

TEST(BrushEffects, SunburstDraws721RaysFromTheCentre)
{
    struct Case {
        bool random;
        int draws;
    };
    for (const Case c : { Case { true, 721 }, Case { false, 0 } }) {
        SCOPED_TRACE(c.random);
        RandomGenerator random;
        const RandomGenerator before = random;
        double farthest = 0;
        CopyHookSurface surface(80, 60, [&](int x, int y, int w, int h) {
            EXPECT_EQ(w, 10);
            EXPECT_EQ(h, 10);
            farthest = std::max(farthest, std::hypot(x - 40, y - 30));
        });
        PatternContext ctx = MakeContext(surface, random);
        BrushEffects::SunburstPattern(ctx, c.random);
        EXPECT_EQ(surface.YieldCount(), 721);
        EXPECT_EQ(DrawsBetween(before, random), c.draws);
        // Rays reach from SW / 5 to 0.7 SW, or exactly SW when not random.
        EXPECT_LE(farthest, c.random ? 0.7 * 80 + 1 : 80 + 1);
        EXPECT_GE(farthest, c.random ? 0.6 * 80 : 80 - 1);
        EXPECT_TRUE(surface.Covered(40, 30));
        // A block of 10 is copied every hundredth of a pixel of horizontal
        // travel: the ray at 0 degrees alone gives 100 blocks per pixel.
        EXPECT_GT(surface.CopyCount(), 721LL * 100);
    }
}

TEST(BrushEffects, EveryRoutineEndsOnDegenerateSizes)
{
    const std::pair<int, int> sizes[] = { { 0, 0 }, { 1, 1 }, { 1, 500 }, { 500, 1 } };
    for (const Routine& routine : Routines) {
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(std::string(routine.name) + " on " + std::to_string(w) + "x" + std::to_string(h));
            RandomGenerator random;
            CountingSurface surface(w, h);
            PatternContext ctx = MakeContext(surface, random);
            EXPECT_NO_THROW(routine.run(ctx))
                << "more than " << CountingSurface::SmallSurfaceLimit << " operations";
            if (routine.endsWithFullCopy) {
                EXPECT_EQ(surface.UncoveredCount(), 0);
            }
        }
    }
}

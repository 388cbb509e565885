#include "effects/random_reveals.h"

#include "copy_hook_surface.h"
#include "core/random_generator.h"
#include "effects/brush_effects.h"
#include "effects/pattern_context.h"
#include "effects/recording_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

PatternContext MakeContext(EffectSurface& surface, RandomGenerator& random)
{
    const int w = surface.Width();
    const int h = surface.Height();
    return PatternContext { surface, random, w, h, w > 0 ? static_cast<float>(h) / w : 0.0f, 1000 };
}

int DrawsBetween(RandomGenerator before, const RandomGenerator& after)
{
    for (int n = 0; n < 1000000; ++n) {
        if (before.State() == after.State())
            return n;
        before.Next();
    }
    return -1;
}

using PatternRun = std::function<void(PatternContext&)>;

struct Circle {
    int radius, x, y;
};

// The circle table as the patterns are meant to fill it, drawn from a copy of
// the generator: radius, x, y per circle.
std::array<Circle, 16> ExpectedCircles(int pattern, int w, int h, RandomGenerator random)
{
    std::array<Circle, 16> t {};
    auto rnd = [&] { return static_cast<double>(random.Next()); };
    for (int i = 1; i <= 15; ++i) {
        Circle& c = t[i];
        switch (pattern) {
        case 30:
            c.radius = static_cast<int>(std::floor(w * 0.8 * rnd() + w / 4.0));
            c.x = static_cast<int>(std::floor(w / 2.0 * rnd() + w / 4.0));
            c.y = static_cast<int>(std::floor(h / 2.0 * rnd() + h / 4.0));
            break;
        case 31:
            c.radius = static_cast<int>(std::floor(w * 0.8 * rnd() + w / 10.0));
            c.x = w / 2;
            c.y = h / 2;
            break;
        case 32:
            c.radius = static_cast<int>(std::floor(w / 5.0 * rnd() + w / 5.0));
            c.x = static_cast<int>(std::floor(rnd() * w + 10));
            c.y = static_cast<int>(std::floor(rnd() * h + 10));
            break;
        default:
            c.radius = static_cast<int>(std::floor(w * 0.8 * rnd() + w / 4.0));
            c.x = static_cast<int>(std::floor(rnd() * w + 10));
            c.y = static_cast<int>(std::floor(rnd() * h + 10));
        }
    }
    return t;
}

PatternRun CirclePattern(int pattern)
{
    switch (pattern) {
    case 27:
        return RandomReveals::Pattern27;
    case 28:
        return RandomReveals::Pattern28;
    case 29:
        return RandomReveals::Pattern29;
    case 30:
        return RandomReveals::Pattern30;
    case 31:
        return RandomReveals::Pattern31;
    default:
        return RandomReveals::Pattern32;
    }
}

} // namespace

TEST(RandomReveals, SpecklesDrawXThenYAndEndWithTheWholePicture)
{
    RandomGenerator random;
    RandomGenerator expected = random;
    RecordingSurface surface(40, 30);
    PatternContext ctx = MakeContext(surface, random);
    RandomReveals::Pattern12(ctx);

    const auto copies = surface.Copies();
    // 100 x W + 1 speckles of 5 x 5, each followed by pause(round(1000 / 100)),
    // that is 12 yields.
    ASSERT_EQ(copies.size(), 4001u + 1);
    EXPECT_EQ(surface.YieldCount(), 4001LL * 12);
    for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
        const float fx = expected.Next();
        const float fy = expected.Next();
        ASSERT_EQ(copies[i].x, static_cast<int>(std::nearbyint(fx * 40.0 - 5))) << i;
        ASSERT_EQ(copies[i].y, static_cast<int>(std::nearbyint(fy * 30.0 - 5))) << i;
        ASSERT_EQ(copies[i].w, 5);
        ASSERT_EQ(copies[i].h, 5);
    }
    const auto& last = copies.back();
    EXPECT_EQ(std::make_tuple(last.x, last.y, last.w, last.h), std::make_tuple(0, 0, 40, 30));
    EXPECT_EQ(surface.UncoveredCount(), 0);
}

TEST(RandomReveals, CirclePatternsDrawTheirTableAndPieces)
{
    struct Case {
        int pattern;
        int draws; // rnd values used for the table
        bool yieldPerRing; // 27 and 28 yield only once at the end
        int blocksPerStep; // copies per radius step of one circle
    };
    const Case cases[] = {
        { 27, 45, false, 1 },
        { 28, 45, false, 1 },
        { 29, 45, true, 361 },
        { 30, 45, true, 361 },
        { 31, 15, true, 361 },
        { 32, 45, true, 361 },
    };
    constexpr int W = 60, H = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        RandomGenerator random;
        const RandomGenerator before = random;
        const auto circles = ExpectedCircles(c.pattern, W, H, before);
        long long rings = 0;
        for (int b = 1; b <= 15; ++b)
            rings += circles[b].radius + 1;

        RecordingSurface surface(W, H);
        PatternContext ctx = MakeContext(surface, random);
        CirclePattern(c.pattern)(ctx);

        EXPECT_EQ(DrawsBetween(before, random), c.draws);
        EXPECT_EQ(surface.CopyCount(), 361 * rings);
        EXPECT_EQ(surface.YieldCount(), c.yieldPerRing ? rings : 1);
        // Circle 1 starts at its centre; once its radii are done (for one angle
        // in 27 and 28, for all 361 in the others) circle 2 starts at its own.
        const auto copies = surface.Copies();
        const std::size_t second = static_cast<std::size_t>(circles[1].radius + 1) * c.blocksPerStep;
        ASSERT_GT(copies.size(), second);
        EXPECT_EQ(copies[0].x, circles[1].x);
        EXPECT_EQ(copies[0].y, circles[1].y);
        EXPECT_EQ(copies[second].x, circles[2].x);
        EXPECT_EQ(copies[second].y, circles[2].y);
        // Pixels for 29 and 30, blocks of round(radius / 10) for 31 and 32,
        // round(radius / 100) for 27 and 28: all zero at radius 0.
        const int expectedSide = (c.pattern == 29 || c.pattern == 30) ? 1 : 0;
        EXPECT_EQ(copies[0].w, expectedSide);
    }
}

TEST(RandomReveals, SweptCirclesLeaveTheirCentresAndAgreeInBothDirections)
{
    constexpr int W = 200, H = 150;
    RandomGenerator first;
    RandomGenerator second;
    const auto circles = ExpectedCircles(27, W, H, first);
    long long perAngle = 0;
    for (int b = 1; b <= 15; ++b)
        perAngle += circles[b].radius + 1;

    // Copies run angle by angle, circle by circle, radius by radius; every
    // visible block of a circle lies at least 50 pixels from its own centre
    // (another circle's spokes may still pass over that centre).
    long long n = 0;
    double nearest = 1e9;
    CopyHookSurface down(W, H, [&](int x, int y, int w, int) {
        long long k = n++ % perAngle;
        int b = 1;
        while (k > circles[b].radius) {
            k -= circles[b].radius + 1;
            ++b;
        }
        if (w > 0)
            nearest = std::min(nearest, std::hypot(x - circles[b].x, y - circles[b].y));
    });
    RecordingSurface up(W, H, false);
    PatternContext downCtx = MakeContext(down, first);
    PatternContext upCtx = MakeContext(up, second);
    RandomReveals::Pattern27(downCtx);
    RandomReveals::Pattern28(upCtx);

    EXPECT_GE(nearest, 50.0);
    EXPECT_LT(nearest, 51.0);
    // Same circles and the same pieces, only the order of angles differs.
    EXPECT_EQ(down.CopyCount(), up.CopyCount());
    EXPECT_EQ(down.CopyCount(), 361 * perAngle);
    EXPECT_GT(down.UncoveredCount(), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(down.Covered(x, y), up.Covered(x, y)) << x << "," << y;
}

TEST(RandomReveals, ConcentricCirclesKeepTheLastPointBetweenFullRings)
{
    RandomGenerator random;
    const auto circles = ExpectedCircles(31, 60, 40, random);
    RecordingSurface surface(60, 40);
    PatternContext ctx = MakeContext(surface, random);
    RandomReveals::Pattern31(ctx);
    const auto copies = surface.Copies();

    // Circle 3 draws full rings at radii 0, 3, 6, ...; at radii 1 and 2 its
    // 361 copies all repeat the last point of the ring at radius 0, and at 4
    // and 5 the last point of the ring at radius 3 (angle 360).
    std::size_t start = 0;
    for (int b = 1; b < 3; ++b)
        start += static_cast<std::size_t>(circles[b].radius + 1) * 361;
    ASSERT_GE(circles[3].radius, 5);
    auto ring = [&](int rho, int a) { return copies[start + static_cast<std::size_t>(rho) * 361 + a]; };
    for (int rho : { 1, 2, 4, 5 }) {
        const auto& held = ring(rho - rho % 3, 360);
        for (int a = 0; a <= 360; ++a) {
            ASSERT_EQ(ring(rho, a).x, held.x) << rho;
            ASSERT_EQ(ring(rho, a).y, held.y) << rho;
        }
    }
    const auto& a0 = ring(3, 0);
    EXPECT_EQ(a0.x, 30 + 3);
    EXPECT_EQ(a0.y, 20);
    EXPECT_NE(ring(3, 90).y, ring(3, 0).y);
}

TEST(RandomReveals, FireworksMake14BurstsOf2x2BlocksOn400x300)
{
    RandomGenerator random;
    RandomGenerator expected = random;
    std::vector<RecordingSurface::Op> firstCopies;
    long long blocks = 0;
    CopyHookSurface surface(400, 300, [&](int x, int y, int w, int h) {
        if (firstCopies.size() < 100)
            firstCopies.push_back({ RecordingSurface::Op::Copy, x, y, w, h });
        if (w == 2 && h == 2)
            ++blocks;
    });
    PatternContext ctx = MakeContext(surface, random);
    RandomReveals::Pattern41(ctx);

    // round(400 / 30) + 1 = 14 bursts of 100 particles over 61 frames.
    EXPECT_EQ(blocks, 14LL * 100 * 61);
    EXPECT_EQ(surface.CopyCount(), 14LL * 100 * 61 + 1);
    EXPECT_EQ(surface.YieldCount(), 14LL * (100 + 100 * 61 * 102));
    EXPECT_EQ(surface.UncoveredCount(), 0);
    RandomGenerator counter = expected;
    EXPECT_EQ(DrawsBetween(counter, random), 14 * (2 + 400 + 6100));

    // The first frame of the first burst: centre, then per particle p, q for
    // the horizontal speed and p, q for the vertical one.
    const int cx = static_cast<int>(std::nearbyint(expected.Next() * 400.0));
    const int cy = static_cast<int>(std::nearbyint(expected.Next() * 300.0));
    std::array<double, 101> vx {}, vy {};
    for (int i = 1; i <= 100; ++i) {
        float p = expected.Next();
        float q = expected.Next();
        vx[i] = static_cast<double>(q - p) * 400 / 250;
        p = expected.Next();
        q = expected.Next();
        vy[i] = static_cast<double>(q - p) * 300 / 100;
    }
    ASSERT_EQ(firstCopies.size(), 100u);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(firstCopies[i - 1].x, static_cast<int>(std::nearbyint(cx + vx[i]))) << i;
        EXPECT_EQ(firstCopies[i - 1].y, static_cast<int>(std::nearbyint(cy + vy[i]))) << i;
    }
}

TEST(RandomReveals, EveryPatternEndsOnDegenerateSizes)
{
    struct Case {
        const char* name;
        PatternRun run;
        bool endsWithFullCopy;
    };
    const Case cases[] = {
        { "12", RandomReveals::Pattern12, true },
        { "27", RandomReveals::Pattern27, false },
        { "28", RandomReveals::Pattern28, false },
        { "29", RandomReveals::Pattern29, false },
        { "30", RandomReveals::Pattern30, false },
        { "31", RandomReveals::Pattern31, false },
        { "32", RandomReveals::Pattern32, false },
        { "41", RandomReveals::Pattern41, true },
    };
    const std::pair<int, int> sizes[] = { { 0, 0 }, { 1, 1 }, { 1, 500 }, { 500, 1 } };
    for (const Case& c : cases) {
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(w) + "x" + std::to_string(h));
            RandomGenerator random;
            RecordingSurface surface(w, h, false);
            PatternContext ctx = MakeContext(surface, random);
            c.run(ctx);
            EXPECT_GT(surface.CopyCount(), 0);
            if (c.endsWithFullCopy) {
                EXPECT_EQ(surface.UncoveredCount(), 0);
            }
        }
    }
}

TEST(RandomReveals, SameRandomPatternsAfterARestart)
{
    // A fresh generator stands for a restart of the application: the same
    // pattern then draws the same pieces, and a second run without a restart
    // draws different ones.
    const std::pair<const char*, PatternRun> runs[] = {
        { "12", RandomReveals::Pattern12 },
        { "29", RandomReveals::Pattern29 },
        { "41", RandomReveals::Pattern41 },
        { "33", BrushEffects::BouncingBrushPattern },
        { "35", BrushEffects::FallingDiscsPattern },
        { "42", [](PatternContext& c) { BrushEffects::SunburstPattern(c, true); } },
    };
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        auto record = [&run](RandomGenerator& random) {
            std::vector<std::array<int, 4>> copies;
            CopyHookSurface surface(40, 30, [&](int x, int y, int w, int h) {
                copies.push_back({ x, y, w, h });
            });
            PatternContext ctx = MakeContext(surface, random);
            run(ctx);
            return copies;
        };
        RandomGenerator random;
        const auto first = record(random);
        const auto again = record(random);
        random.Restart();
        const auto afterRestart = record(random);
        EXPECT_EQ(first, afterRestart);
        EXPECT_NE(first, again);
    }
}

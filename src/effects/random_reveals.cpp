/*
 * Holds the random reveals: scattered blocks, circles swept by a rotating radius or grown ring by
 * ring, and particle bursts. Every pattern draws its random values from ctx.random in a fixed
 * order, so a given generator state always yields the same picture. The circle patterns fill a
 * CircleTable in MakeCircles first and only then draw, through SweepCircles, GrowCirclesInPixels
 * or loops of their own. Patterns 12 and 41 end with one copy of the whole surface, so every pixel
 * is revealed however the random blocks fell.
 */
#include "effects/random_reveals.h"

#include "core/random_generator.h"
#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

using EngineHelpers::Round;
using EngineHelpers::Round16;

namespace RandomReveals {

namespace {

// The loops run b from 1 to CircleCount inclusive, which is why the table arrays hold CircleCount
// + 1 entries.
constexpr int CircleCount = 15;

// Circle radius and centre, indexed 1 to 15 (entry 0 is unused).
struct CircleTable {
    std::array<std::int32_t, 16> radius {};
    std::array<std::int32_t, 16> x {};
    std::array<std::int32_t, 16> y {};
};

// Clamps instead of converting out of range: NaN fails the first test and returns the minimum, as
// does anything at or below it, and values at or above the maximum return the maximum.
std::int32_t Floor32(double v)
{
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::floor(v));
}

double Rnd(PatternContext& ctx)
{
    return ctx.random.Next();
}

enum class CircleLayout { Anywhere, MiddleHalf, Concentric, Small };

// Fills the table for one call. The draws go radius, x, y per circle, so the
// same circles come back after every restart of the application.
CircleTable MakeCircles(PatternContext& ctx, CircleLayout layout)
{
    const double w = ctx.W;
    const double h = ctx.H;
    // Entries start at zero; the Concentric layout draws only a radius for each circle, one random
    // value per circle instead of three.
    CircleTable t;
    for (int i = 1; i <= CircleCount; ++i) {
        switch (layout) {
        case CircleLayout::Anywhere:
            t.radius[i] = Floor32(w * 0.8 * Rnd(ctx) + w / 4);
            t.x[i] = Floor32(Rnd(ctx) * w + 10);
            t.y[i] = Floor32(Rnd(ctx) * h + 10);
            break;
        case CircleLayout::MiddleHalf:
            t.radius[i] = Floor32(w * 0.8 * Rnd(ctx) + w / 4);
            t.x[i] = Floor32(w / 2 * Rnd(ctx) + w / 4);
            t.y[i] = Floor32(h / 2 * Rnd(ctx) + h / 4);
            break;
        case CircleLayout::Concentric:
            t.radius[i] = Floor32(w * 0.8 * Rnd(ctx) + w / 10);
            t.x[i] = Floor32(w / 2);
            t.y[i] = Floor32(h / 2);
            break;
        case CircleLayout::Small:
            t.radius[i] = Floor32(w / 5 * Rnd(ctx) + w / 5);
            t.x[i] = Floor32(Rnd(ctx) * w + 10);
            t.y[i] = Floor32(Rnd(ctx) * h + 10);
            break;
        }
    }
    return t;
}

// One radius turning through every degree; blocks grow one pixel per hundred
// pixels of radius. Nothing yields until the sweep is done.
void SweepCircles(PatternContext& ctx, const CircleTable& t, int fromAngle, int toAngle)
{
    const EngineHelpers::DegreeTable& unit = EngineHelpers::Degrees();
    // The sweep direction follows the arguments: Pattern27 passes 360 to 0 and turns clockwise in
    // degrees, Pattern28 passes 0 to 360.
    const int step = fromAngle <= toAngle ? 1 : -1;
    // The loop has no end condition so that toAngle itself is drawn before the break; from 360
    // down to 0 that is 361 angles.
    for (int a = fromAngle;; a += step) {
        const double c = unit.cos[a];
        const double s = unit.sin[a];
        for (int b = 1; b <= CircleCount; ++b) {
            for (std::int32_t rho = 0; rho <= t.radius[b]; ++rho) {
                // Radii below 50 round to a side of 0, so the centre of each circle copies empty
                // blocks.
                const std::int32_t side = Round(rho / 100.0);
                ctx.surface.Copy(Round(c * rho + t.x[b]), Round(s * rho + t.y[b]), side, side);
            }
        }
        if (a == toAngle)
            break;
    }
    // The only yield falls after all 361 angles of all circles, so the whole sweep appears at
    // once.
    ctx.surface.Yield();
}

// Each circle in turn, ring by ring, 361 single pixels per ring.
void GrowCirclesInPixels(PatternContext& ctx, const CircleTable& t)
{
    const EngineHelpers::DegreeTable& unit = EngineHelpers::Degrees();
    for (int b = 1; b <= CircleCount; ++b) {
        // Every radius from 0 up to the circle's own radius is drawn, each followed by one yield,
        // so a circle of radius 200 takes 201 yields.
        for (std::int32_t rho = 0; rho <= t.radius[b]; ++rho) {
            for (int a = 0; a <= 360; ++a) {
                ctx.surface.Copy(Round(unit.cos[a] * rho + t.x[b]), Round(unit.sin[a] * rho + t.y[b]), 1, 1);
            }
            ctx.surface.Yield();
        }
    }
}

} // namespace

void Pattern12(PatternContext& ctx)
{
    // The loop is inclusive, so 100·W + 1 blocks are drawn: 64001 for a width of 640.
    const long long last = 100LL * ctx.W;
    // The delay is cut to a hundredth for each block: a delay of 1000 gives 10.
    const std::int16_t wait = Round16(ctx.delay / 100.0);
    for (long long n = 0; n <= last; ++n) {
        // Shifting by 5 lets a 5-pixel block start off the left or top edge, so those edges can be
        // reached.
        const std::int32_t x = Round(Rnd(ctx) * ctx.W - 5);
        const std::int32_t y = Round(Rnd(ctx) * ctx.H - 5);
        ctx.surface.Copy(x, y, 5, 5);
        EngineHelpers::PauseYields(ctx, wait);
    }
    // Random blocks leave gaps; this final copy reveals whatever was missed.
    ctx.surface.Copy(0, 0, ctx.W, ctx.H);
}

void Pattern27(PatternContext& ctx)
{
    SweepCircles(ctx, MakeCircles(ctx, CircleLayout::Anywhere), 360, 0);
}

void Pattern28(PatternContext& ctx)
{
    SweepCircles(ctx, MakeCircles(ctx, CircleLayout::Anywhere), 0, 360);
}

void Pattern29(PatternContext& ctx)
{
    GrowCirclesInPixels(ctx, MakeCircles(ctx, CircleLayout::Anywhere));
}

void Pattern30(PatternContext& ctx)
{
    GrowCirclesInPixels(ctx, MakeCircles(ctx, CircleLayout::MiddleHalf));
}

void Pattern31(PatternContext& ctx)
{
    const CircleTable t = MakeCircles(ctx, CircleLayout::Concentric);
    const EngineHelpers::DegreeTable& unit = EngineHelpers::Degrees();
    // Circle b moves its block only on every b-th radius; in between it keeps
    // copying at the point where the last full ring ended, whichever circle
    // or radius that was.
    std::int32_t x = 0;
    std::int32_t y = 0;
    for (int b = 1; b <= CircleCount; ++b) {
        for (std::int32_t rho = 0; rho <= t.radius[b]; ++rho) {
            // Radius 0 is a multiple of every b, so each circle takes a fresh position on its
            // first ring; circle 3 then moves only at radii 3, 6, 9 and so on.
            const bool fullRing = rho % b == 0;
            // Blocks grow with the radius: at radius 30 the side is 3.
            const std::int32_t side = Round(rho / 10.0);
            for (int a = 0; a <= 360; ++a) {
                if (fullRing) {
                    x = Round(unit.cos[a] * rho + t.x[b]);
                    y = Round(unit.sin[a] * rho + t.y[b]);
                }
                ctx.surface.Copy(x, y, side, side);
            }
            ctx.surface.Yield();
        }
    }
}

void Pattern32(PatternContext& ctx)
{
    const CircleTable t = MakeCircles(ctx, CircleLayout::Small);
    const EngineHelpers::DegreeTable& unit = EngineHelpers::Degrees();
    for (int b = 1; b <= CircleCount; ++b) {
        for (std::int32_t rho = 0; rho <= t.radius[b]; ++rho) {
            // Same ring growth as Pattern31, but every ring moves its block, with sides of one
            // tenth of the radius.
            const std::int32_t side = Round(rho / 10.0);
            for (int a = 0; a <= 360; ++a) {
                ctx.surface.Copy(
                    Round(unit.cos[a] * rho + t.x[b]), Round(unit.sin[a] * rho + t.y[b]), side, side);
            }
            ctx.surface.Yield();
        }
    }
}

void Pattern41(PatternContext& ctx)
{
    constexpr int Particles = 100;
    constexpr float Gravity = 0.1f;
    const double w = ctx.W;
    const double h = ctx.H;
    // Block size: first to four decimals, then to a whole pixel, both halves
    // to even.
    auto blockSide = [](double v) { return Round(std::nearbyint(v * 10000.0) / 10000.0); };
    // Worked for 640 by 480: bw is Round(2.4286) = 2 and bh is Round(3.0) = 3.
    const std::int32_t bw = blockSide(w / 350 + 0.6);
    const std::int32_t bh = blockSide(h / 200 + 0.6);

    std::array<double, Particles + 1> px {};
    std::array<double, Particles + 1> py {};
    std::array<double, Particles + 1> vx {};
    std::array<double, Particles + 1> vy {};

    // Inclusive loop: a width of 640 gives Round(21.33) = 21, so 22 bursts.
    const std::int32_t bursts = Round(w / 30);
    for (std::int32_t burst = 0; burst <= bursts; ++burst) {
        const std::int16_t cx = Round16(Rnd(ctx) * w);
        const std::int16_t cy = Round16(Rnd(ctx) * h);
        for (int i = 1; i <= Particles; ++i) {
            px[i] = cx;
            py[i] = cy;
            // The difference of two uniform values: small speeds are the
            // most common, so a burst stays dense near its centre.
            float p = ctx.random.Next();
            float q = ctx.random.Next();
            vx[i] = static_cast<double>(q - p) * w / 250;
            p = ctx.random.Next();
            q = ctx.random.Next();
            vy[i] = static_cast<double>(q - p) * h / 100;
            // One yield per particle set up, 100 before a burst begins to move.
            ctx.surface.Yield();
        }
        // 61 frames per burst, each moving all 100 particles once.
        for (int frame = 0; frame <= 60; ++frame) {
            for (int i = 1; i <= Particles; ++i) {
                px[i] += vx[i];
                py[i] += vy[i];
                // Gravity adds a random share of 0.1 to the vertical speed each frame, so
                // particles in one burst fall at different rates.
                vy[i] += ctx.random.Next() * Gravity;
                ctx.surface.Copy(Round(px[i]), Round(py[i]), bw, bh);
                ctx.surface.Yield();
                EngineHelpers::YieldTimes(ctx, 100);
            }
        }
    }
    // Bursts cover only part of the image; this copy finishes the reveal.
    ctx.surface.Copy(0, 0, ctx.W, ctx.H);
}

} // namespace RandomReveals

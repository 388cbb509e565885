#include "effects/brush_effects.h"

#include "core/random_generator.h"
#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <cmath>
#include <cstdint>

using EngineHelpers::Round;
using EngineHelpers::Round16;

namespace BrushEffects {

namespace {

// The brushes take the destination's size as 16-bit integers.
std::int16_t Width16(const PatternContext& ctx)
{
    return Round16(ctx.surface.Width());
}

std::int16_t Height16(const PatternContext& ctx)
{
    return Round16(ctx.surface.Height());
}

// Which way the spiral brush is moving: along x (1 and 3) or along y (2 and 4).
enum SpiralMode { Across = 1, Down = 2, Back = 3, Up = 4 };

} // namespace

void BouncingBrushPattern(PatternContext& ctx)
{
    const std::int16_t w = Width16(ctx);
    const std::int16_t h = Height16(ctx);
    const std::int16_t b = Round16(w / 10.0);
    const std::int16_t radius = Round16(b / 2.0);
    // The brush bounces off the right and bottom edges themselves but off
    // lines a quarter brush inside the left and top edges.
    const double inner = b / 4.0;

    const int corner = static_cast<int>(std::floor(ctx.random.Next() * 4.0f + 1.0f));
    float x = (corner == 2 || corner == 4) ? w : 0;
    float y = (corner == 3 || corner == 4) ? h : 0;
    const float halfBrush = b / 2.0f;
    float vx = std::floor(halfBrush * ctx.random.Next() + 5.0f);
    float vy = std::floor(halfBrush * ctx.random.Next() + 5.0f);

    const int steps = 3 * b + 1;
    for (int step = 0; step < steps; ++step) {
        x += vx;
        if (x > w) {
            x = w;
            vx = -vx;
        } else if (x < inner) {
            x = static_cast<float>(inner);
            vx = -vx;
        }
        y += vy;
        if (y > h) {
            y = h;
            vy = -vy;
        } else if (y < inner) {
            y = static_cast<float>(inner);
            vy = -vy;
        }
        EngineHelpers::RevealDisc(ctx, x, y, radius);
        ctx.surface.Yield();
    }
    ctx.surface.Copy(0, 0, ctx.surface.Width(), ctx.surface.Height());
}

void SpiralBrushPattern(PatternContext& ctx)
{
    const std::int16_t w = Width16(ctx);
    const std::int16_t h = Height16(ctx);
    const std::int16_t b = Round16(w / 8.0);
    const std::int16_t radius = Round16(b / 1.5);

    const auto start = static_cast<std::int16_t>(std::floor(ctx.random.Next() * 3.0f + 1.0f));
    float x = start == 2 ? w : 0;
    float y = start == 3 ? h : 0;
    int mode = start == 2 ? Down : start == 3 ? Back : Across;

    // Below 4 pixels of width the brush has no speed and would never turn;
    // its discs would copy nothing there anyway, so there is nothing to draw.
    if (b == 0)
        return;

    float dx = b / 2.0f;
    float dy = b / 2.0f;
    std::int16_t marginL = 0;
    std::int16_t marginT = 0;
    int turns = 0;

    // A margin grows by a third of the brush after every lap. On a brush
    // narrower than two pixels that third rounds away, so the margin grows by
    // one pixel instead and the spiral still closes.
    auto grow = [b](std::int16_t margin) {
        const std::int16_t next = Round16(b / 3.0 + margin);
        return next > margin ? next : static_cast<std::int16_t>(margin + 1);
    };

    do {
        const double left = b / 2.0 + marginL - 1;
        const double right = w - b / 2.0 - marginL + 1;
        const double top = b / 2.0 + marginT - 1;
        const double bottom = h - b / 2.0 - marginT + 1;
        const int before = mode;
        switch (mode) {
        case Across:
            x += dx;
            if (x < left) {
                dy = std::fabs(dy);
                mode = Up;
            } else if (x > right) {
                dy = std::fabs(dy);
                mode = Down;
            }
            break;
        case Down:
            y += dy;
            if (y < top) {
                dx = -std::fabs(dx);
                mode = Across;
            } else if (y > bottom) {
                dx = -std::fabs(dx);
                mode = Back;
            }
            break;
        case Back:
            x += dx;
            if (x > right) {
                dy = -std::fabs(dy);
                mode = Down;
            } else if (x < left) {
                dy = -std::fabs(dy);
                mode = Up;
            }
            break;
        case Up:
            y += dy;
            if (y > bottom) {
                dx = std::fabs(dx);
                mode = Back;
            } else if (y < top) {
                dx = std::fabs(dx);
                mode = Across;
            }
            break;
        }
        if (mode != before && ++turns == 4) {
            marginT = grow(marginT);
            marginL = grow(marginL);
            turns = 0;
        }
        EngineHelpers::RevealDisc(ctx, x, y, radius);
        ctx.surface.Yield();
    } while (!(marginL > w / 2.0));
}

void FallingDiscsPattern(PatternContext& ctx)
{
    constexpr std::int16_t n = 10;
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const std::int16_t radius = Round16(sw / n);
    for (float y = sh; y >= -30.0f; y += -30.0f) {
        for (int c = 1; c <= n; ++c) {
            const auto k = static_cast<std::int16_t>(std::floor((n + 1) * ctx.random.Next()));
            EngineHelpers::RevealDisc(ctx, k * sw / n, y, radius);
        }
        ctx.surface.Yield();
    }
}

void ZigZagRowsPattern(PatternContext& ctx, int /*unused*/)
{
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const std::int32_t brick = Round(sw / 30.0);
    bool leftToRight = true;
    for (float y = sh; y >= -20.0f; y += -20.0f) {
        const std::int32_t top = Round(y);
        for (int i = 0; i <= 30; ++i) {
            const int b = leftToRight ? i : 30 - i;
            const double x = static_cast<double>(sw) * b / 30;
            ctx.surface.Copy(Round(x), top, brick, 20);
            EngineHelpers::YieldTimes(ctx, 10000);
        }
        ctx.surface.Yield();
        leftToRight = !leftToRight;
    }
}

void SunburstPattern(PatternContext& ctx, bool flag)
{
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const float cx = sw / 2;
    const float cy = sh / 2;
    for (int i = 0; i <= 720; ++i) {
        const std::int32_t length = flag ? Round(sw / 2 * ctx.random.Next() + sw / 5) : Round(sw);
        const double angle = i * 6.28 / 360;
        const auto x2 = static_cast<float>(std::cos(angle) * length + sw / 2.0);
        const auto y2 = static_cast<float>(std::sin(angle) * length + sh / 2.0);
        // A ray of length 0 (an empty surface) has no horizontal travel, and
        // the line helper draws nothing for it.
        EngineHelpers::RevealLine(ctx, cx, cy, x2, y2, 10);
        ctx.surface.Yield();
    }
}

} // namespace BrushEffects

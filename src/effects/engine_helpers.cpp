#include "effects/engine_helpers.h"

#include "effects/effect_surface.h"
#include "effects/pattern_context.h"

#include <cmath>
#include <limits>

namespace EngineHelpers {

const DegreeTable& Degrees()
{
    static const DegreeTable table = [] {
        DegreeTable t;
        for (int a = 0; a <= 360; ++a) {
            const double angle = a * 6.28 / 360;
            t.cos[a] = std::cos(angle);
            t.sin[a] = std::sin(angle);
        }
        return t;
    }();
    return table;
}

void YieldTimes(PatternContext& ctx, std::int16_t n)
{
    ctx.surface.Yields(n + 1);
}

void PauseYields(PatternContext& ctx, std::int16_t n)
{
    ctx.surface.Yields(n >= 0 ? n + 2 : 1);
}

void RevealDisc(PatternContext& ctx, float cx, float cy, std::int16_t radius)
{
    const DegreeTable& unit = Degrees();
    for (int r = 0; r <= radius; ++r) {
        const std::int32_t side = Round(r / 10.0);
        for (int a = 0; a <= 360; ++a) {
            const std::int32_t x = Round(unit.cos[a] * r + cx);
            const std::int32_t y = Round(unit.sin[a] * r + cy);
            ctx.surface.Copy(x, y, side, side);
        }
    }
}

void RevealLine(PatternContext& ctx, float x1, float y1, float x2, float y2, std::int16_t size)
{
    // Equal or non-finite ends give no line to walk (the caller never passes them).
    if (x1 == x2 || !std::isfinite(x1) || !std::isfinite(x2))
        return;
    const float step = x1 > x2 ? -0.01f : 0.01f;
    const float slope = (y2 - y1) / (x2 - x1);
    for (float x = x1; step > 0 ? x <= x2 : x >= x2;) {
        const float y = (x - x1) * slope + y1;
        ctx.surface.Copy(Round(x), Round(y), size, size);
        const float next = x + step;
        // Far from the origin a hundredth no longer changes a single-precision
        // value; stop there instead of copying the same block for ever.
        if (next == x)
            break;
        x = next;
    }
}

} // namespace EngineHelpers

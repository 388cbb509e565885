#include "effects/brush_effects.h"

#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <cmath>

using EngineHelpers::Round;

namespace BrushEffects {

namespace {

// The phase of a wave at distance d along a side of length `side`: 3.14 × d / 80,
// written as it has always been computed. An empty side has only d = 0, so its
// phase is 0 instead of 0 / 0.
double WavePhase(float side, float d)
{
    if (side == 0.0f)
        return 0.0;
    return side / 80.0 * 3.14 * d / side;
}

} // namespace

void VerticalWavePattern(PatternContext& ctx, int variant)
{
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const float far = sw / 5;
    const float streakTo = sw / 10;
    const float from = variant == 1 ? -12.0f : far;
    const float to = variant == 1 ? far : -12.0f;
    const float step = variant == 1 ? 2.0f : -2.0f;
    for (float x0 = from; step > 0 ? x0 <= to : x0 >= to; x0 += step) {
        for (float y = 0; y <= sh; y += 2.0f) {
            const double xw = x0 + 12.0 * std::sin(WavePhase(sh, y));
            const std::int32_t row = Round(y);
            ctx.surface.Copy(Round(xw), row, 2, 2);
            // Streak points at the odd squares 1, 9, 25, ... to the right.
            for (float t = 1; t <= streakTo; t += 2.0f) {
                ctx.surface.Copy(Round(xw + t * t), row, 2, 2);
                ctx.surface.Yield();
            }
        }
    }
}

void HorizontalWavePattern(PatternContext& ctx, int /*variant*/)
{
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const float from = sh / 5 + 12;
    const float streakTo = sh / 2;
    for (float y0 = from; y0 >= -24.0f; y0 += -4.0f) {
        for (float u = 0; u <= sw; u += 4.0f) {
            const double w = y0 + 12.0 * std::sin(WavePhase(sw, u));
            const std::int32_t column = Round(u);
            ctx.surface.Copy(column, Round(w), 2, 2);
            // Streak blocks below the wave at the squares of 1, 6, 11, ...
            for (float t = 1; t <= streakTo; t += 5.0f) {
                ctx.surface.Copy(column, Round(w + t * t), 5, 5);
                ctx.surface.Yield();
            }
            ctx.surface.Yield();
        }
    }
}

} // namespace BrushEffects

#include "effects/brush_effects.h"

#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <cmath>
#include <cstdint>

using EngineHelpers::Round;
using EngineHelpers::Round16;

namespace BrushEffects {

namespace {

// The angle runs over two full turns in thousandths. The counter is single
// precision and grows by adding the step, so its accumulated rounding decides
// the last step exactly as the curves have always been drawn.
constexpr float ThetaFrom = -6.28f;
constexpr float ThetaTo = 6.28f;
constexpr float ThetaStep = 0.001f;
constexpr double QuarterTurn = 1.57;

} // namespace

void DoubleRosePattern(PatternContext& ctx, int petalFactor)
{
    const auto n = static_cast<std::int16_t>(petalFactor);
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const auto rhoTo = static_cast<float>(sw / 1.5);
    // The second curve grows with the square of the radius while it is small,
    // linearly once the radius reaches a fifteenth of the width.
    const double squareBelow = sw / 15.0;
    const std::int16_t wideSide = Round16(sw / 100.0);
    for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
        for (float theta = ThetaFrom; theta <= ThetaTo; theta += ThetaStep) {
            const double petal = std::cos(static_cast<double>(n * theta));
            const double c = std::cos(theta - QuarterTurn);
            const double s = std::sin(theta - QuarterTurn);

            double q = 12.0 * rho * petal;
            ctx.surface.Copy(Round(q * c + sw / 2.0), Round(q * s + sh / 1.8), 4, 4);
            ctx.surface.Yield();

            std::int32_t side = 0;
            if (squareBelow > rho) {
                side = 2;
                q = rho * rho / 2 * petal;
            } else {
                q = rho * petal;
                side = wideSide;
            }
            ctx.surface.Copy(Round(q * c + sw / 2.0), Round(q * s + sh / 2.0), side, side);
        }
    }
    ctx.surface.Copy(0, 0, Round(sw), Round(sh));
}

void RoseCurvePattern(PatternContext& ctx, int variant)
{
    constexpr float AngularFactor = 4.0f / 3.0f;
    const auto sw = static_cast<float>(ctx.surface.Width());
    const auto sh = static_cast<float>(ctx.surface.Height());
    const double cx = sw / 2.0;
    const double cy = sh / 1.5;
    if (variant == 1) {
        const auto rhoTo = static_cast<float>(sw / 6.0);
        for (int k = 2; k <= 10; k += 2) {
            for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
                for (float theta = ThetaFrom; theta <= ThetaTo; theta += ThetaStep) {
                    const double q = rho * rho / k * std::cos(static_cast<double>(AngularFactor * theta));
                    ctx.surface.Copy(Round(cx + q * std::cos(theta - QuarterTurn)),
                        Round(cy + q * std::sin(theta - QuarterTurn)), k, k);
                    ctx.surface.Yield();
                }
            }
        }
    } else if (variant == 2) {
        const auto rhoTo = static_cast<float>(sw / 1.5);
        const double squareBelow = sw / 15.0;
        for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
            const double grown = rho < squareBelow ? rho * rho / 2 : rho;
            for (float theta = ThetaFrom; theta <= ThetaTo; theta += ThetaStep) {
                ctx.surface.Yield();
                const double q = grown * std::cos(static_cast<double>(AngularFactor * theta));
                ctx.surface.Copy(Round(cx + q * std::cos(theta - QuarterTurn)),
                    Round(cy + q * std::sin(theta - QuarterTurn)), 2, 2);
            }
        }
    }
}

} // namespace BrushEffects

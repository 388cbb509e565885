#include "effects/brush_effects.h"

#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <cmath>
#include <cstdint>
#include <vector>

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

// Every radius walks the same angles, so their sines and cosines (and the
// petal's cosine, given its factor) are worked out once per curve rather than
// three times per block. The counter runs exactly as in the drawing loops.
struct AngleTable {
    std::vector<float> theta;
    std::vector<double> cos; // cos(theta - QuarterTurn)
    std::vector<double> sin; // sin(theta - QuarterTurn)
    std::vector<double> petal; // cos(factor * theta), the factor in single precision

    template <typename Factor> explicit AngleTable(Factor factor)
    {
        for (float t = ThetaFrom; t <= ThetaTo; t += ThetaStep) {
            theta.push_back(t);
            cos.push_back(std::cos(t - QuarterTurn));
            sin.push_back(std::sin(t - QuarterTurn));
            petal.push_back(std::cos(static_cast<double>(factor * t)));
        }
    }
    std::size_t Size() const { return theta.size(); }
};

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
    const AngleTable angles(n);
    for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
        for (std::size_t i = 0; i < angles.Size(); ++i) {
            const double petal = angles.petal[i];
            const double c = angles.cos[i];
            const double s = angles.sin[i];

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
        const AngleTable angles(AngularFactor);
        for (int k = 2; k <= 10; k += 2) {
            for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
                for (std::size_t i = 0; i < angles.Size(); ++i) {
                    const double q = rho * rho / k * angles.petal[i];
                    ctx.surface.Copy(Round(cx + q * angles.cos[i]), Round(cy + q * angles.sin[i]), k, k);
                    ctx.surface.Yield();
                }
            }
        }
    } else if (variant == 2) {
        const auto rhoTo = static_cast<float>(sw / 1.5);
        const double squareBelow = sw / 15.0;
        const AngleTable angles(AngularFactor);
        for (float rho = 0; rho <= rhoTo; rho += 2.0f) {
            const double grown = rho < squareBelow ? rho * rho / 2 : rho;
            for (std::size_t i = 0; i < angles.Size(); ++i) {
                ctx.surface.Yield();
                const double q = grown * angles.petal[i];
                ctx.surface.Copy(Round(cx + q * angles.cos[i]), Round(cy + q * angles.sin[i]), 2, 2);
            }
        }
    }
}

} // namespace BrushEffects

#include "effects/draw_pattern.h"

#include "core/random_generator.h"
#include "effects/band_wipes.h"
#include "effects/brush_effects.h"
#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"
#include "effects/pixel_sweeps.h"
#include "effects/random_reveals.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>

namespace {

using Routine = void (*)(PatternContext&);

// The random parameters of patterns 36 to 38 are drawn here, before the
// routine runs, so they take their place in the shared random sequence.
// Double precision keeps floor(rnd * 8 + 2) within 2..9 even for the
// generator's largest value.
int DrawFactor(PatternContext& ctx, double spread, double base)
{
    return static_cast<int>(std::floor(static_cast<double>(ctx.random.Next()) * spread + base));
}

constexpr std::array<Routine, 43> Patterns = {
    nullptr,
    BandWipes::Pattern1,
    BandWipes::Pattern2,
    BandWipes::Pattern3,
    BandWipes::Pattern4,
    BandWipes::Pattern5,
    BandWipes::Pattern6,
    BandWipes::Pattern7,
    BandWipes::Pattern8,
    BandWipes::Pattern9,
    BandWipes::Pattern10,
    BandWipes::Pattern11,
    RandomReveals::Pattern12,
    PixelSweeps::Pattern13,
    PixelSweeps::Pattern14,
    PixelSweeps::Pattern15,
    PixelSweeps::Pattern16,
    PixelSweeps::Pattern17,
    PixelSweeps::Pattern18,
    PixelSweeps::Pattern19,
    PixelSweeps::Pattern20,
    PixelSweeps::Pattern21,
    PixelSweeps::Pattern22,
    PixelSweeps::Pattern23,
    PixelSweeps::Pattern24,
    PixelSweeps::Pattern25,
    PixelSweeps::Pattern26,
    RandomReveals::Pattern27,
    RandomReveals::Pattern28,
    RandomReveals::Pattern29,
    RandomReveals::Pattern30,
    RandomReveals::Pattern31,
    RandomReveals::Pattern32,
    BrushEffects::BouncingBrushPattern,
    BrushEffects::SpiralBrushPattern,
    BrushEffects::FallingDiscsPattern,
    [](PatternContext& ctx) { BrushEffects::DoubleRosePattern(ctx, DrawFactor(ctx, 8, 2)); },
    [](PatternContext& ctx) { BrushEffects::RoseCurvePattern(ctx, DrawFactor(ctx, 2, 1)); },
    [](PatternContext& ctx) { BrushEffects::VerticalWavePattern(ctx, DrawFactor(ctx, 2, 1)); },
    [](PatternContext& ctx) { BrushEffects::HorizontalWavePattern(ctx, 2); },
    [](PatternContext& ctx) { BrushEffects::ZigZagRowsPattern(ctx, 1); },
    RandomReveals::Pattern41,
    [](PatternContext& ctx) { BrushEffects::SunburstPattern(ctx, true); },
};

void ReportFailure(std::int16_t number, const char* what)
{
    std::fprintf(
        stderr, "Backdropcycle: transition %d failed (%s); the picture is shown whole.\n", number, what);
}

// The last resort after a failure: a surface that fails again here has
// nothing left to show, which the report already told.
void ShowWholePicture(EffectSurface& surface, int w, int h)
{
    try {
        surface.Copy(0, 0, w, h);
    } catch (...) {
    }
}

} // namespace

void DrawPattern(EffectSurface& surface, RandomGenerator& random, std::int16_t number, std::int16_t delay)
{
    if (!IsPatternNumber(number))
        return;

    // The measures are read once; an empty surface has no aspect ratio and
    // gets 0 rather than a division by zero.
    const int w = surface.Width();
    const int h = surface.Height();
    PatternContext ctx { surface, random, w, h, w != 0 ? static_cast<float>(h) / static_cast<float>(w) : 0.0f,
        delay };

    try {
        surface.BeginTransition();
        Patterns[number](ctx);
    } catch (const TransitionStopped&) {
        // Asked for (the slideshow stopped, the window closing): no fault.
        ShowWholePicture(surface, w, h);
    } catch (const std::exception& failure) {
        // A failing transition must not take the application down: say what
        // failed, then show the whole new picture instead.
        ReportFailure(number, failure.what());
        ShowWholePicture(surface, w, h);
    } catch (...) {
        ReportFailure(number, "an exception of an unknown type");
        ShowWholePicture(surface, w, h);
    }
    try {
        surface.EndTransition();
    } catch (const TransitionStopped&) {
    } catch (const std::exception& failure) {
        ReportFailure(number, failure.what());
    }
}

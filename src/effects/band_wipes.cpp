#include "effects/band_wipes.h"

#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

using EngineHelpers::PauseYields;
using EngineHelpers::Round;

namespace BandWipes {

namespace {

// The shadow ahead of a curtain's edge: dark next to the edge, white from
// 23 lines away.
QRgb ShadowGrey(int s)
{
    const int g = std::min(10 * s + 30, 255);
    return qRgb(g, g, g);
}

// The horizontal curtains wait ten times the delay count, a 16-bit product;
// a product that does not fit is a failure like any other inside the engine.
std::int16_t TenfoldDelay(std::int16_t d)
{
    const int product = 10 * d;
    if (product < INT16_MIN || product > INT16_MAX)
        throw std::overflow_error("curtain delay out of range");
    return static_cast<std::int16_t>(product);
}

void Rows(PatternContext& ctx, int j)
{
    for (int y = j; y <= ctx.H; y += 20) {
        ctx.surface.Copy(0, y, ctx.W, 1);
        PauseYields(ctx, ctx.delay);
    }
}

void Columns(PatternContext& ctx, int j)
{
    for (int x = j; x <= ctx.W; x += 20) {
        ctx.surface.Copy(x, 0, 1, ctx.H);
        PauseYields(ctx, ctx.delay);
    }
}

} // namespace

void Pattern1(PatternContext& ctx)
{
    for (int j = 0; j <= 19; ++j)
        Rows(ctx, j);
}

void Pattern2(PatternContext& ctx)
{
    for (int j = 20; j >= 0; --j)
        Rows(ctx, j);
}

void Pattern3(PatternContext& ctx)
{
    for (int j = 0; j <= 19; ++j)
        Columns(ctx, j);
}

void Pattern4(PatternContext& ctx)
{
    for (int j = 20; j >= 0; --j)
        Columns(ctx, j);
}

void Pattern5(PatternContext& ctx)
{
    const int m = ctx.H > ctx.W ? ctx.H : ctx.W;
    for (int j = 0; j <= 19; ++j) {
        for (int i = j; i <= m; i += 20) {
            ctx.surface.Copy(i, 0, 1, ctx.H);
            ctx.surface.Copy(0, i, ctx.W, 1);
            PauseYields(ctx, ctx.delay);
        }
    }
}

void Pattern6(PatternContext& ctx)
{
    const std::int16_t wait = TenfoldDelay(ctx.delay);
    for (int k = 0; k <= ctx.H; ++k) {
        ctx.surface.Copy(0, k, ctx.W, 1);
        for (int s = 1; s <= 30; ++s)
            ctx.surface.Line(0, k + s, ctx.W, k + s, ShadowGrey(s));
        PauseYields(ctx, wait);
    }
}

void Pattern7(PatternContext& ctx)
{
    const std::int16_t wait = TenfoldDelay(ctx.delay);
    for (int k = ctx.H; k >= 0; --k) {
        // A block k rows high from row k - 1: the first shadow line below
        // covers row k - 1 again, so the top row ends grey.
        ctx.surface.Copy(0, k - 1, ctx.W, k);
        for (int s = 1; s <= 30; ++s)
            ctx.surface.Line(0, k - s, ctx.W, k - s, ShadowGrey(s));
        PauseYields(ctx, wait);
    }
}

void Pattern8(PatternContext& ctx)
{
    for (int k = 0; k <= ctx.W; ++k) {
        ctx.surface.Copy(k, 0, 1, ctx.H);
        for (int s = 1; s <= 30; ++s)
            ctx.surface.Line(k + s, 0, k + s, ctx.H, ShadowGrey(s));
        PauseYields(ctx, ctx.delay);
    }
}

void Pattern9(PatternContext& ctx)
{
    for (int k = ctx.W; k >= 0; --k) {
        ctx.surface.Copy(k - 1, 0, k, ctx.H);
        for (int s = 1; s <= 30; ++s)
            ctx.surface.Line(k - s, 0, k - s, ctx.H, ShadowGrey(s));
        PauseYields(ctx, ctx.delay);
    }
}

namespace {

// One phase of a diagonal split. The row bound starts at `start` and moves by
// `step` per visited column; it is rounded after every move, so the rounding
// adds up from column to column.
template <typename CopyColumn> void DiagonalPhase(PatternContext& ctx, int start, float step, CopyColumn copy)
{
    for (int j = 0; j <= 19; ++j) {
        std::int32_t y = start;
        for (int x = j; x <= ctx.W; x += 20) {
            copy(x, y);
            y = Round(static_cast<double>(y) + static_cast<double>(step));
            PauseYields(ctx, ctx.delay);
        }
    }
}

} // namespace

void Pattern10(PatternContext& ctx)
{
    const float step = 20.0f * ctx.r;
    DiagonalPhase(ctx, 0, step, [&](int x, int y) { ctx.surface.Copy(x, 0, 1, y); });
    DiagonalPhase(ctx, 0, step, [&](int x, int y) { ctx.surface.Copy(x, y, 1, ctx.H); });
}

void Pattern11(PatternContext& ctx)
{
    const float step = -(20.0f * ctx.r);
    DiagonalPhase(ctx, ctx.H, step, [&](int x, int y) { ctx.surface.Copy(x, 0, 1, y); });
    DiagonalPhase(ctx, ctx.H, step, [&](int x, int y) { ctx.surface.Copy(x, y, 1, ctx.H); });
}

} // namespace BandWipes

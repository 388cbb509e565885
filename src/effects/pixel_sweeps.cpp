#include "effects/pixel_sweeps.h"

#include "effects/effect_surface.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"

#include <cmath>

using EngineHelpers::Round;
using EngineHelpers::Round16;
using EngineHelpers::YieldTimes;

// Coordinates are worked out in double precision and rounded only where a
// pixel position is needed; halves of W and H stay fractional on odd sizes.
// The aspect ratio r is single precision and enters the sums as it is.

namespace PixelSweeps {

void Pattern13(PatternContext& ctx)
{
    EffectSurface& surface = ctx.surface;
    const int w = ctx.W;
    const int h = ctx.H;
    // Every pixel once, anti-diagonal by anti-diagonal, without a yield:
    // up and to the right while the diagonal starts on the left edge, then
    // down and to the left from the right edge.
    for (int k = 0; k <= w + h; ++k) {
        if (k <= w) {
            const int x0 = k > h ? k - h : 0;
            surface.CopyPixelRun(x0, k - x0, 1, -1, k - x0 + 1);
        } else {
            surface.CopyPixelRun(w, k - w, -1, 1, h - (k - w) + 1);
        }
    }
}

void Pattern14(PatternContext& ctx)
{
    for (int k = 0; k <= 2 * ctx.W; ++k) {
        ctx.surface.CopyPixelRun(k, ctx.H, -1, -1, k + 1);
        ctx.surface.Yield();
    }
}

void Pattern15(PatternContext& ctx)
{
    for (int k = ctx.W; k >= -ctx.W; --k) {
        ctx.surface.CopyPixelRun(k, ctx.H, 1, -1, ctx.W - k + 1);
        ctx.surface.Yield();
    }
}

void Pattern16(PatternContext& ctx)
{
    for (int k = ctx.W; k >= -ctx.W; --k) {
        ctx.surface.CopyPixelRun(k, 0, 1, 1, ctx.W - k + 1);
        ctx.surface.Yield();
    }
}

namespace {

void Ring(PatternContext& ctx, int rho)
{
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    // Blocks grow with the radius up to 10 pixels, then drop to a tenth of it.
    const int side = rho <= 10 ? rho : Round16(rho / 10.0);
    const EngineHelpers::DegreeTable& unit = EngineHelpers::Degrees();
    for (int a = 0; a <= 360; ++a) {
        const int x = Round(unit.cos[a] * rho + cx);
        const int y = Round(unit.sin[a] * rho + cy);
        ctx.surface.Copy(x, y, side, side);
        ctx.surface.Yield();
    }
}

} // namespace

void Pattern17(PatternContext& ctx)
{
    for (int rho = 0; rho <= ctx.W; ++rho)
        Ring(ctx, rho);
}

void Pattern18(PatternContext& ctx)
{
    for (int rho = ctx.W; rho >= 0; --rho)
        Ring(ctx, rho);
}

void Pattern19(PatternContext& ctx)
{
    const double w = ctx.W;
    const double mid = ctx.H / 2.0;
    for (int k = 0; k <= ctx.W; ++k) {
        for (double t = 0; t <= k; t += 1) {
            ctx.surface.Copy(Round(k - t), Round(mid - t), 1, 1);
            ctx.surface.Copy(Round(k - t), Round(mid + t), 1, 1);
            ctx.surface.Copy(Round(w - t), Round(mid - k + t), 1, 1);
            ctx.surface.Copy(Round(w - t), Round(mid + k - t), 1, 1);
            ctx.surface.Yield();
        }
    }
}

void Pattern20(PatternContext& ctx)
{
    const double h = ctx.H;
    const double centre = ctx.W / 2.0;
    const int last = Round(1.5 * ctx.H);
    for (int k = 0; k <= last; ++k) {
        for (double t = 0; t <= k; t += 1) {
            ctx.surface.Copy(Round(centre - k + t), Round(t), 2, 1);
            ctx.surface.Copy(Round(centre + t), Round(k - t), 2, 1);
            ctx.surface.Copy(Round(centre - k + t), Round(h - t), 2, 1);
            ctx.surface.Copy(Round(centre + t), Round((h - k) + t), 2, 1);
            ctx.surface.Yield();
        }
    }
}

void Pattern21(PatternContext& ctx)
{
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    // Columns outward from the centre column.
    for (int k = 0; k <= Round(cx); ++k) {
        for (double t = 0; t <= k; t += 1) {
            ctx.surface.Copy(Round(cx + k), Round(cy + t), 2, 2);
            ctx.surface.Copy(Round(cx + k), Round(cy - t), 2, 2);
            ctx.surface.Copy(Round(cx - k), Round(cy - t), 2, 2);
            ctx.surface.Copy(Round(cx - k), Round(cy + t), 2, 2);
            ctx.surface.Yield();
        }
        YieldTimes(ctx, ctx.delay);
    }
    // Then rows outward from the middle row; every step redraws the rows
    // before it.
    for (int k = 0; k <= Round(cy); ++k) {
        for (double t = 0; t <= k; t += 1) {
            ctx.surface.Copy(Round(cx - t), Round(cy - t), Round(2 * t), 1);
            ctx.surface.Copy(Round(cx - t), Round(cy + t), Round(2 * t), 1);
            ctx.surface.Yield();
        }
        YieldTimes(ctx, ctx.delay);
    }
}

namespace {

// Patterns 22 to 25: for every k a front of 2 x 1 blocks drawn at once, then
// one yield. `copies` gets k and t and makes the four copies of one t.
template <typename Copies> void Fronts(PatternContext& ctx, Copies copies)
{
    for (int k = 0; k <= ctx.W; ++k) {
        for (double t = 0; t <= k; t += 1)
            copies(k, t);
        ctx.surface.Yield();
    }
}

} // namespace

void Pattern22(PatternContext& ctx)
{
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    const double r = ctx.r;
    EffectSurface& s = ctx.surface;
    Fronts(ctx, [&](int k, double t) {
        const double u = (k - t) * r;
        s.Copy(Round(cx - t), Round(cy - u), 2, 1);
        s.Copy(Round(cx - t), Round(u + cy), 2, 1);
        s.Copy(Round(cx + t), Round(cy - u), 2, 1);
        s.Copy(Round(cx + t), Round(u + cy), 2, 1);
    });
}

void Pattern23(PatternContext& ctx)
{
    const int w = ctx.W;
    const double h = ctx.H;
    const double r = ctx.r;
    EffectSurface& s = ctx.surface;
    Fronts(ctx, [&](int k, double t) {
        s.Copy(Round(k - t), Round(r * t), 2, 1);
        s.Copy(Round(k - t), Round(h - r * t), 2, 1);
        s.Copy(Round((w - k) + t), Round(h - r * t), 2, 1);
        s.Copy(Round((w - k) + t), Round(r * t), 2, 1);
    });
}

void Pattern24(PatternContext& ctx)
{
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    const double h = ctx.H;
    const double r = ctx.r;
    EffectSurface& s = ctx.surface;
    Fronts(ctx, [&](int k, double t) {
        const double u = (k - t) * r;
        s.Copy(Round(k - t), Round(r * t), 2, 1);
        s.Copy(Round(k - t), Round(h - r * t), 2, 1);
        s.Copy(Round(cx + t), Round(cy - u), 2, 1);
        s.Copy(Round(cx + t), Round(u + cy), 2, 1);
    });
}

void Pattern25(PatternContext& ctx)
{
    const int w = ctx.W;
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    const double h = ctx.H;
    const double r = ctx.r;
    EffectSurface& s = ctx.surface;
    Fronts(ctx, [&](int k, double t) {
        const double u = (k - t) * r;
        s.Copy(Round((w - k) + t), Round(r * t), 2, 1);
        s.Copy(Round((w - k) + t), Round(h - r * t), 2, 1);
        s.Copy(Round(cx - t), Round(u + cy), 2, 1);
        s.Copy(Round(cx - t), Round(cy - u), 2, 1);
    });
}

void Pattern26(PatternContext& ctx)
{
    EffectSurface& s = ctx.surface;
    const double cx = ctx.W / 2.0;
    const double cy = ctx.H / 2.0;
    const double r = ctx.r;
    const int w = ctx.W;

    // The rhombus: a triangle growing leftwards from the centre column ...
    for (int k = Round(cx); k >= 0; --k) {
        for (double t = 0; t <= cx - k; t += 1) {
            s.Copy(Round(k + t), Round(cy - r * t), 1, 1);
            s.Copy(Round(k + t), Round(r * t + cy), 1, 1);
        }
        s.Yield();
    }
    // ... and its mirror growing rightwards.
    for (int k = Round(cx); k <= w; ++k) {
        for (double t = 0; t <= k - cx; t += 1) {
            const double v = (k - cx) - t;
            s.Copy(Round(cx + t), Round(cy - v * r), 2, 1);
            s.Copy(Round(cx + t), Round(v * r + cy), 2, 1);
        }
        s.Yield();
    }

    s.Pause();

    // The same construction continued past the edges fills the corners, the
    // upper and lower halves of each front in separate passes.
    for (int k = 0; k >= Round(-cx); --k) {
        for (double t = 0; t <= cx - k; t += 1)
            s.Copy(Round(k + t), Round(cy - r * t), 1, 1);
        for (double t = 0; t <= cx - k; t += 1)
            s.Copy(Round(k + t), Round(r * t + cy), 1, 1);
        s.Yield();
    }
    for (int k = w; k <= Round(1.5 * w); ++k) {
        for (double t = 0; t <= k - cx; t += 1)
            s.Copy(Round(cx + t), Round(cy - ((k - cx) - t) * r), 2, 1);
        for (double t = 0; t <= k - cx; t += 1)
            s.Copy(Round(cx + t), Round(((k - cx) - t) * r + cy), 2, 1);
        s.Yield();
    }
}

} // namespace PixelSweeps

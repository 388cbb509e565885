// Helpers shared by the patterns: rounding, yielding and the reveal routines.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

struct PatternContext;

namespace EngineHelpers {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values beyond the 32-bit range are clamped instead of being undefined.
// Inline and without a library call: some patterns round millions of times.
inline std::int32_t Round(double v)
{
    if (v >= -2147483648.0 && v <= 2147483647.0) {
        // Adding and removing 1.5 * 2^52 leaves the value rounded to a whole
        // number by the processor's default rounding, halves to even.
        const double r = (v + 0x1.8p52) - 0x1.8p52;
        return static_cast<std::int32_t>(r);
    }
    if (std::isnan(v))
        return 0;
    return v < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

// The same rule with a 16-bit result, clamped to the 16-bit range.
inline std::int16_t Round16(double v)
{
    const std::int32_t r = Round(v);
    if (r < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (r > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(r);
}

// Cosine and sine of the whole degrees 0 to 360 (a full turn taken as 6.28):
// the angles every ring of the disc and circle patterns visits, worked out
// once for the whole run instead of twice per block copied.
struct DegreeTable {
    std::array<double, 361> cos {};
    std::array<double, 361> sin {};
};
const DegreeTable& Degrees();

// Yields n + 1 times; a negative n returns at once.
void YieldTimes(PatternContext& ctx, std::int16_t n);

// pause(n): one yield, then YieldTimes(n).
void PauseYields(PatternContext& ctx, std::int16_t n);

// For every ring r in 0..radius and angle a in 0..360 copies a block of side
// round(r / 10) at the point of the ring. Never yields.
void RevealDisc(PatternContext& ctx, float cx, float cy, std::int16_t radius);

// Walks x from x1 to x2 in hundredths and copies a size x size block on the
// line through the two points. Never yields. Returns at once when x1 == x2
// or an end is not finite.
void RevealLine(PatternContext& ctx, float x1, float y1, float x2, float y2, std::int16_t size);

} // namespace EngineHelpers

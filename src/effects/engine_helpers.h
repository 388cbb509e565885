// Helpers shared by the patterns: rounding, yielding and the reveal routines.
#pragma once

#include <cmath>
#include <cstdint>

struct PatternContext;

namespace EngineHelpers {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values beyond the 32-bit range are clamped instead of being undefined.
std::int32_t Round(double v);

// The same rule with a 16-bit result, clamped to the 16-bit range.
std::int16_t Round16(double v);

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

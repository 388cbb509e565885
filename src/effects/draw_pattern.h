// The effect engine's entry: draws pattern `number` (1 to 42) from the source
// onto the preview, piece by piece, and returns when it is complete.
#pragma once

#include <cstdint>

class EffectSurface;
class RandomGenerator;

// Numbers outside 1 to 42 draw nothing. A failure inside a pattern (thrown by
// the surface, the pause or the pattern itself) stops the transition, is
// reported once on standard error and the whole new picture is shown; it never
// reaches the caller. A surface that stops the transition on purpose
// (TransitionStopped) gets the whole picture without a report.
void DrawPattern(EffectSurface& surface, RandomGenerator& random, std::int16_t number, std::int16_t delay);

// Whether `number` names a pattern of the engine.
constexpr bool IsPatternNumber(int number)
{
    return number >= 1 && number <= 42;
}

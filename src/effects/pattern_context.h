// What every pattern routine gets: the surfaces, the application's random
// generator and the measures read once when the engine is entered.
#pragma once

#include <cstdint>

class EffectSurface;
class RandomGenerator;

struct PatternContext {
    EffectSurface& surface;
    RandomGenerator& random;
    int W = 0; // width in pixels, rounded once on entry
    int H = 0; // height in pixels, rounded once on entry
    float r = 0.0f; // H / W in single precision
    std::int16_t delay = 1000;
};

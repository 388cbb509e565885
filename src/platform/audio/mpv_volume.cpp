/*
 * Maps hundredths of a decibel to mpv's volume property, held between 0 and 100.
 */
#include "platform/audio/mpv_volume.h"

#include <cmath>

namespace {
constexpr int SilentHundredths = -4800;
} // namespace

double MpvVolume(int hundredthsOfDecibel)
{
    if (hundredthsOfDecibel <= SilentHundredths)
        return 0.0;
    // Between the two limits, -2400 gives 100 * 10^-0.4, about 39.8.
    if (hundredthsOfDecibel >= 0)
        return 100.0;
    // Amplitude 10^(dB / 20) = (volume / 100)^3, with dB = hundredths / 100.
    return 100.0 * std::pow(10.0, hundredthsOfDecibel / 6000.0);
}

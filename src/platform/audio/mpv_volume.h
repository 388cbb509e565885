// The player's loudness in hundredths of a decibel as mpv's volume property.
#pragma once

// 0 gives 100 (full), -4800 and below give 0 (silent), anything above 0 is
// held at 100. In between the level falls by the given decibels: mpv applies
// its volume cubed, so the property is 100 * 10^(hundredths / 6000).
double MpvVolume(int hundredthsOfDecibel);

// "Music Volume" as the player's loudness.
#pragma once

#include <QString>
#include <optional>

namespace MusicVolume {

constexpr int Off = 0;
constexpr int Full = 10;

// The setting's text as a whole level from 0 (music off) to 10 (full):
// rounded half to even, and held within 0 to 10 (so 11 plays at full volume
// and -3 is off). Nothing when the text is not a number.
std::optional<int> Level(const QString& text);

// The player's volume in hundredths of a decibel: level x 480 - 4800, so
// 10 gives 0, 5 gives -2400 and 0 gives -4800.
constexpr int PlayerVolume(int level)
{
    return level * 480 - 4800;
}

} // namespace MusicVolume

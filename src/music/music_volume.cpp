/*
 * Parses the "Music Volume" text into a whole level from 0 to 10.
 */
#include "music/music_volume.h"

#include <algorithm>
#include <cmath>

namespace MusicVolume {

std::optional<int> Level(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    // Clamped before rounding, in the default rounding mode: "2.5" gives 2, "11" gives 10.
    return static_cast<int>(std::nearbyint(std::clamp(value, double(Off), double(Full))));
}

} // namespace MusicVolume

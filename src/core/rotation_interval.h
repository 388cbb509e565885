// The rotation interval "Rotate Every": seconds between two wallpaper
// changes of the tray, 0 for none, and the choices the menus offer.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace RotationInterval {

struct Choice {
    std::uint32_t seconds;
    QString caption;
};
// Off, 1 minute, 5 minutes, 15 minutes, 30 minutes, 1 hour, 3 hours, 1 day.
const std::vector<Choice>& Choices();

// The interval the tray waits for a stored value: very short ones are
// raised to 5 seconds, so a stray small number cannot make it spin.
std::uint32_t Effective(std::uint32_t stored);

// The caption of the choice with exactly these seconds; empty when none.
QString CaptionOf(std::uint32_t seconds);

} // namespace RotationInterval

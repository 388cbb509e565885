/*
 * Builds the menus' interval list once, on first call, and maps stored seconds to the wait the
 * tray uses and to a caption.
 */
#include "core/rotation_interval.h"

namespace RotationInterval {

const std::vector<Choice>& Choices()
{
    static const std::vector<Choice> choices {
        { 0, QStringLiteral("Off") },
        { 60, QStringLiteral("1 minute") },
        { 5 * 60, QStringLiteral("5 minutes") },
        { 15 * 60, QStringLiteral("15 minutes") },
        { 30 * 60, QStringLiteral("30 minutes") },
        { 60 * 60, QStringLiteral("1 hour") },
        { 3 * 60 * 60, QStringLiteral("3 hours") },
        { 24 * 60 * 60, QStringLiteral("1 day") },
    };
    return choices;
}

std::uint32_t Effective(std::uint32_t stored)
{
    constexpr std::uint32_t Shortest = 5;
    // A stored 3 becomes 5, while 0 stays 0 (off) and 60 stays 60.
    return stored > 0 && stored < Shortest ? Shortest : stored;
}

QString CaptionOf(std::uint32_t seconds)
{
    for (const Choice& choice : Choices())
        if (choice.seconds == seconds)
            return choice.caption;
    // A stored 90 matches no choice, so it gets no caption.
    return {};
}

} // namespace RotationInterval

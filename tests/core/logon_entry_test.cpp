// The log-on entry for every pair of the user's two choices.
#include "core/logon_entry.h"

#include <gtest/gtest.h>

TEST(LogonEntry, TheTrayWheneverTheWallpaperRotates)
{
    const struct {
        std::uint32_t rotateEvery;
        bool startWithLogon; // "Rotate Wallpaper Timer" above 0
        LogonEntry entry;
    } cases[] = {
        { 0, false, { false, AutostartCommand::LogonStep } },
        { 0, true, { true, AutostartCommand::LogonStep } },
        { 60, false, { true, AutostartCommand::Tray } },
        { 86400, true, { true, AutostartCommand::Tray } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogonEntryFor(c.rotateEvery, c.startWithLogon), c.entry)
            << c.rotateEvery << " " << c.startWithLogon;
}

#include "core/start_mode.h"

#include <gtest/gtest.h>

TEST(StartMode, CommandLineDecides)
{
    struct Case {
        QStringList arguments;
        StartMode mode;
    };
    const Case cases[] = {
        { { "Backdropcycle" }, StartMode::Normal },
        { { "Backdropcycle", "/s" }, StartMode::FullScreen },
        { { "Backdropcycle", "x/sy" }, StartMode::FullScreen },
        { { "Backdropcycle", "/S" }, StartMode::Logon },
        { { "Backdropcycle", "/p", "1234" }, StartMode::Logon },
        { { "Backdropcycle", "/c" }, StartMode::Logon },
        { { "Backdropcycle", "noshow" }, StartMode::Logon },
        { { "Backdropcycle", "" }, StartMode::Normal },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideStartMode(CommandLineOf(c.arguments)), c.mode) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(DisplayModeTag(StartMode::Normal), "");
    EXPECT_EQ(DisplayModeTag(StartMode::FullScreen), "3");
    EXPECT_EQ(DisplayModeTag(StartMode::Logon), "4");
}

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

TEST(StartMode, GnuOptionsAndTheOlderFormsTogether)
{
    struct Case {
        QStringList arguments;
        StartMode mode;
    };
    const Case cases[] = {
        { { "b", "--help" }, StartMode::Help },
        { { "b", "--version" }, StartMode::Version },
        { { "b", "--next" }, StartMode::Next },
        { { "b", "--tray" }, StartMode::Tray },
        { { "b", "--tray", "--tray" }, StartMode::Tray },
        // Help wins over everything on the line and never changes anything.
        { { "b", "--next", "--help" }, StartMode::Help },
        { { "b", "/s", "--help" }, StartMode::Help },
        { { "b", "--bogus", "--version" }, StartMode::Version },
        // The older forms keep their meaning.
        { { "b" }, StartMode::Normal },
        { { "b", "/s" }, StartMode::FullScreen },
        { { "b", "noshow" }, StartMode::Logon },
        { { "b", "-help" }, StartMode::Logon },
        { { "b", "/p", "1234" }, StartMode::Logon },
        // A mistyped option is an error, not a silent change of wallpaper.
        { { "b", "--tary" }, StartMode::UsageError },
        { { "b", "--" }, StartMode::UsageError },
        { { "b", "--next", "--tray" }, StartMode::UsageError },
        { { "b", "--next", "noshow" }, StartMode::UsageError },
        { { "b", "--tray", "/s" }, StartMode::UsageError },
    };
    for (const Case& c : cases) {
        const StartRequest request = ParseStartArguments(c.arguments);
        EXPECT_EQ(request.mode, c.mode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(request.error.isEmpty(), c.mode != StartMode::UsageError)
            << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(ParseStartArguments({ "b", "--tary" }).error, "unrecognized option '--tary'");
}

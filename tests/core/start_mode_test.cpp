/*
 * Pins how the command line becomes a start request. DecideStartMode reads the older screen-saver
 * forms, DisplayModeOf maps each of its modes to a DisplayMode, and DisplayModeFromTag with Tag
 * reads and writes the mode kept in the window's tag. ParseStartArguments takes GNU-style options
 * alongside the older forms and returns a StartRequest, whose mode, command, file and error the
 * later tests check; error is empty exactly when the mode is not UsageError.
 */
#include "core/start_mode.h"

#include <gtest/gtest.h>

TEST(StartMode, CommandLineDecides)
{
    struct Case {
        QStringList arguments;
        StartMode mode;
    };
    // From the cases: a lower-case "/s" anywhere in the argument means full screen, even inside
    // "x/sy"; upper-case "/S" and any other non-empty argument mean Logon; an empty one leaves the
    // normal window.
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
    EXPECT_EQ(DisplayModeOf(StartMode::Normal), DisplayMode::Normal);
    EXPECT_EQ(DisplayModeOf(StartMode::FullScreen), DisplayMode::FullScreen);
    EXPECT_EQ(DisplayModeOf(StartMode::Logon), DisplayMode::Logon);
}

TEST(DisplayMode, TheWindowTagReadsAndWritesEveryMode)
{
    struct Case {
        QString tag;
        DisplayMode mode;
        QString written;
    };
    // A leading space is tolerated, and Normal is always written back as an empty tag, so "0" does
    // not survive the round trip below.
    const Case cases[] = {
        { "", DisplayMode::Normal, "" },
        { "0", DisplayMode::Normal, "" },
        { "3", DisplayMode::FullScreen, "3" },
        { " 3", DisplayMode::FullScreen, "3" },
        { "4", DisplayMode::Logon, "4" },
        // Neither mode by number: the normal window, never a full-screen face.
        { "7", DisplayMode::Normal, "" },
        { "three", DisplayMode::Normal, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayModeFromTag(c.tag), c.mode) << c.tag.toStdString();
        EXPECT_EQ(Tag(DisplayModeFromTag(c.tag)), c.written) << c.tag.toStdString();
    }
}

TEST(StartMode, GnuOptionsAndTheOlderFormsTogether)
{
    struct Case {
        QStringList arguments;
        StartMode mode;
    };
    // --tray may repeat, but two different GNU options, or a GNU option beside an older form, is a
    // usage error; the single-dash "-help" is not taken as an option and falls back to the older
    // rule.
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
        // Each case also checks that an error message comes with UsageError and only with it.
        EXPECT_EQ(request.error.isEmpty(), c.mode != StartMode::UsageError)
            << c.arguments.join(' ').toStdString();
    }
    // The message names the offending option inside single quotes.
    EXPECT_EQ(ParseStartArguments({ "b", "--tary" }).error, "unrecognized option '--tary'");
    // What is echoed can never drive the terminal: control characters come
    // back as escapes, everything else as it was typed.
    const struct {
        QString argument;
        QString echoed;
    } echoes[] = {
        { "--x\x1b]0;owned\x07", "--x\\e]0;owned\\x07" },
        { "--a\nb\tc\rd", "--a\\nb\\tc\\rd" },
        { QString("--del") + QChar(0x7f) + QChar(0x9b) + "2J", "--del\\x7f\\x9b2J" },
        { "--Grüße", "--Grüße" },
    };
    // The escape character comes back as \e; newline, tab and carriage return as \n, \t and \r;
    // DEL and the byte 0x9b as \x with two hex digits; letters outside ASCII stay as typed.
    for (const auto& e : echoes)
        EXPECT_EQ(ParseStartArguments({ "b", e.argument }).error, "unrecognized option '" + e.echoed + "'");
    // A stray word after --next is reported as an unexpected argument, escaped the same way.
    EXPECT_EQ(ParseStartArguments({ "b", "--next", "no\x1bshow" }).error, "unexpected argument 'no\\eshow'");
}

TEST(StartMode, CommandWordsAndTheFileOfSet)
{
    struct Case {
        QStringList arguments;
        StartMode mode;
        ServiceCommand command;
        QString file;
    };
    // --next is the only command word with its own mode; the rest give Command. --set takes the
    // following argument, or the text after "=", as its file; repeating one word is allowed, but
    // two different words, a missing file or an extra word is a usage error.
    const Case cases[] = {
        { { "b", "--next" }, StartMode::Next, ServiceCommand::Next, {} },
        { { "b", "--previous" }, StartMode::Command, ServiceCommand::Previous, {} },
        { { "b", "--pause" }, StartMode::Command, ServiceCommand::Pause, {} },
        { { "b", "--resume" }, StartMode::Command, ServiceCommand::Resume, {} },
        { { "b", "--toggle-pause" }, StartMode::Command, ServiceCommand::TogglePause, {} },
        { { "b", "--current" }, StartMode::Command, ServiceCommand::Current, {} },
        { { "b", "--skip" }, StartMode::Command, ServiceCommand::Skip, {} },
        { { "b", "--quit" }, StartMode::Command, ServiceCommand::Quit, {} },
        { { "b", "--set", "a b.jpg" }, StartMode::Command, ServiceCommand::Set, "a b.jpg" },
        { { "b", "--set=/x/y.jpg" }, StartMode::Command, ServiceCommand::Set, "/x/y.jpg" },
        // A path holding "/s" is a file, never the screen saver's word.
        { { "b", "--set", "/srv/pics/a.jpg" }, StartMode::Command, ServiceCommand::Set, "/srv/pics/a.jpg" },
        // The file is --set's own, whatever it looks like.
        { { "b", "--set", "--next" }, StartMode::Command, ServiceCommand::Set, "--next" },
        { { "b", "--set" }, StartMode::UsageError, ServiceCommand::None, {} },
        { { "b", "--pause", "--pause" }, StartMode::Command, ServiceCommand::Pause, {} },
        { { "b", "--pause", "--resume" }, StartMode::UsageError, ServiceCommand::None, {} },
        { { "b", "--next", "--previous" }, StartMode::UsageError, ServiceCommand::None, {} },
        { { "b", "--quit", "noshow" }, StartMode::UsageError, ServiceCommand::None, {} },
        { { "b", "--set", "a.jpg", "b.jpg" }, StartMode::UsageError, ServiceCommand::None, {} },
        // -h is help, as GNU programs have it, and changes nothing.
        { { "b", "-h" }, StartMode::Help, ServiceCommand::None, {} },
        { { "b", "--skip", "-h" }, StartMode::Help, ServiceCommand::None, {} },
    };
    for (const Case& c : cases) {
        const StartRequest request = ParseStartArguments(c.arguments);
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(request.mode, c.mode) << line << ": " << request.error.toStdString();
        // For a usage error only the message is checked; command and file are not compared.
        if (c.mode == StartMode::UsageError) {
            EXPECT_FALSE(request.error.isEmpty()) << line;
            continue;
        }
        EXPECT_EQ(request.command, c.command) << line;
        EXPECT_EQ(request.file, c.file) << line;
    }
}

/*
 * Drives SlideshowPlayer through a fake main window and checks the window's log to see which
 * picture it loads, which pattern it draws and when it pauses. Each test builds a FakeWindow from
 * a picture list and a pattern list, wraps it in a player and calls PlayNextSlide as a timer tick
 * would. The window's duringPattern hook runs code in the middle of a draw. Tests use it to stop
 * the show, tick again or run the real pattern engine while a step is still under way. Counters,
 * the play flag and the menu caption are read back after the steps.
 */
#include "core/app_texts.h"
#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/recording_surface.h"
#include "effects/slideshow_player.h"
#include "effects/slideshow_window.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <functional>

namespace {

// Ends in a slash, so it serves as the image folder setting and as the key under which that
// folder's picture selection is kept. LoadSlide cuts it off to log bare names.
const QString Folder = QStringLiteral("/pictures/");

// The main window as the slideshow sees it: settings, a picture map and a
// log of what the step asked for.
class FakeWindow : public SlideshowWindow {
public:
    FakeWindow(const QString& pictures, const QString& patterns)
    {
        settings[SettingNames::ImagePath] = Folder;
        settings[Folder] = pictures;
        settings[SettingNames::SelectedPatterns] = patterns;
        // Only a.jpg, b.jpg and c.jpg can be found, whatever the picture list names; any other
        // name gives an empty ImagePath, which tests use for pictures that have gone.
        for (const char* name : { "a.jpg", "b.jpg", "c.jpg" })
            imagePaths[name] = Folder + QString::fromLatin1(name);
    }

    // The flag as text, as a window that keeps it in a tag would.
    PlayState PlayFlag() const override { return PlayStateFromTag(flag); }
    // Keeping the state as tag text lets a test set flag to any string, even one no state would
    // produce, and read back what the player wrote: "1" for playing and "0" for stopped.
    void SetPlayFlag(PlayState state) override { flag = Tag(state); }
    QString GetSettingValue(const QString& name) const override { return settings.value(name); }
    std::optional<QString> ImagePath(const QString& name) const override
    {
        if (!imagePaths.contains(name))
            return std::nullopt;
        return imagePaths.value(name);
    }
    bool LoadSlide(const QString& path) override
    {
        // A path listed in unreadable fails without a log line, so a failed load shows only as the
        // missing draw and pause.
        if (unreadable.contains(path))
            return false;
        log << QStringLiteral("load ") + path.mid(Folder.size());
        return true;
    }
    // The hook runs after the line is logged, so code in it can read the number being drawn from
    // the last entry and act while the step is still inside its draw.
    void DrawPattern(std::int16_t number, std::int16_t delay) override
    {
        log << QStringLiteral("draw %1/%2").arg(number).arg(delay);
        if (duringPattern)
            duringPattern();
    }
    void StopTransition() override { log << QStringLiteral("stop"); }
    bool Pause() override
    {
        log << QStringLiteral("pause");
        return true;
    }

    // Starts as playing, so a test that leaves the flag alone ticks a running show.
    QString flag = QStringLiteral("1");
    QMap<QString, QString> settings;
    QMap<QString, QString> imagePaths;
    QStringList unreadable;
    std::function<void()> duringPattern;
    QStringList log;
};

// Returns the whole log, including lines from earlier calls.
QStringList Steps(FakeWindow& window, SlideshowPlayer& player, int count)
{
    for (int i = 0; i < count; ++i)
        player.PlayNextSlide();
    return window.log;
}

} // namespace

// Each list ends in an item the player drops, so "a.jpg,b.jpg,c.jpg," holds three pictures and the
// patterns hold two, and the first step takes the second of each. Traced: b with 7, c with 3 as
// the patterns wrap, a with 7 as the pictures wrap, then b with 3. In the second case only a, b
// and patterns 3, 7 remain, giving b/7, a/3, b/7, a/3. The 1000 is the delay the player passes.
TEST(SlideshowPlayer, PicturesAndPatternsCycleFromTheSecondOn)
{
    const struct {
        const char* what;
        QString pictures;
        QString patterns;
        QStringList expected;
    } cases[] = {
        { "three pictures, two patterns", "a.jpg,b.jpg,c.jpg,", "Pattern 3,Pattern 7,",
            { "load b.jpg", "draw 7/1000", "pause", "load c.jpg", "draw 3/1000", "pause", "load a.jpg",
                "draw 7/1000", "pause", "load b.jpg", "draw 3/1000", "pause" } },
        // Without the trailing comma the last name counts as the empty end item.
        { "no trailing comma", "a.jpg,b.jpg,c.jpg", "Pattern 3,Pattern 7,Pattern 9",
            { "load b.jpg", "draw 7/1000", "pause", "load a.jpg", "draw 3/1000", "pause", "load b.jpg",
                "draw 7/1000", "pause", "load a.jpg", "draw 3/1000", "pause" } },
    };
    for (const auto& c : cases) {
        FakeWindow window(c.pictures, c.patterns);
        SlideshowPlayer player(window);
        EXPECT_EQ(Steps(window, player, 4), c.expected) << c.what;
    }
}

// A step needs two pictures, two patterns and a flag whose numeric value is 1. Each failing case
// returns false, logs nothing and leaves both counters at zero, even after three more ticks.
TEST(SlideshowPlayer, NothingHappensWithoutTwoPicturesTwoPatternsAndThePlayFlag)
{
    const struct {
        const char* what;
        QString flag;
        QString pictures;
        QString patterns;
    } cases[] = {
        { "one picture", "1", "a.jpg,", "Pattern 3,Pattern 7," },
        { "one pattern", "1", "a.jpg,b.jpg,", "Pattern 3," },
        { "nothing selected", "1", "", "" },
        { "stopped", "0", "a.jpg,b.jpg,", "Pattern 3,Pattern 7," },
        { "never started", "", "a.jpg,b.jpg,", "Pattern 3,Pattern 7," },
        { "flag not a number", "yes", "a.jpg,b.jpg,", "Pattern 3,Pattern 7," },
        { "flag 11", "11", "a.jpg,b.jpg,", "Pattern 3,Pattern 7," },
    };
    for (const auto& c : cases) {
        FakeWindow window(c.pictures, c.patterns);
        window.flag = c.flag;
        SlideshowPlayer player(window);
        EXPECT_FALSE(player.PlayNextSlide()) << c.what << ": nothing to poll for";
        EXPECT_TRUE(Steps(window, player, 3).isEmpty()) << c.what;
        EXPECT_EQ(player.PictureIndex(), 0) << c.what;
        EXPECT_EQ(player.PatternIndex(), 0) << c.what;
    }

    // The flag counts by its numeric value.
    for (const QString flag : { " 1", "1.0", "01" }) {
        FakeWindow window("a.jpg,b.jpg,", "Pattern 3,Pattern 7,");
        window.flag = flag;
        SlideshowPlayer player(window);
        // " 1", "1.0" and "01" all read as 1, so the single tick gives its three lines: load, draw
        // and pause.
        EXPECT_EQ(Steps(window, player, 1).size(), 3) << flag.toStdString();
    }
}

// The counters show the item the failed step tried. A picture failure leaves the picture counter
// on b (1) and the pattern counter unmoved (0); a pattern failure comes after the load, so both
// sit on 1. The next step moves each on by one: c with 7, or c with 3 as the patterns wrap. 40000
// is above 32767, the largest std::int16_t, so it fails like an item with no number.
TEST(SlideshowPlayer, AFailedStepKeepsItsCountersAndTheNextOneMovesOn)
{
    const struct {
        const char* what;
        std::function<void(FakeWindow&)> spoil;
        int pictureIndex;
        int patternIndex;
        QStringList next;
    } cases[] = {
        { "picture not in the map", [](FakeWindow& w) { w.imagePaths.remove("b.jpg"); }, 1, 0,
            { "load c.jpg", "draw 7/1000", "pause" } },
        { "picture cannot be loaded", [](FakeWindow& w) { w.unreadable << Folder + "b.jpg"; }, 1, 0,
            { "load c.jpg", "draw 7/1000", "pause" } },
        { "pattern item without a number",
            [](FakeWindow& w) { w.settings[SettingNames::SelectedPatterns] = "Pattern 3,Pattern x,"; }, 1, 1,
            { "load c.jpg", "draw 3/1000", "pause" } },
        { "pattern number beyond 16 bits",
            [](FakeWindow& w) { w.settings[SettingNames::SelectedPatterns] = "Pattern 3,Pattern 40000,"; }, 1,
            1, { "load c.jpg", "draw 3/1000", "pause" } },
    };
    for (const auto& c : cases) {
        FakeWindow window("a.jpg,b.jpg,c.jpg,", "Pattern 3,Pattern 7,");
        c.spoil(window);
        SlideshowPlayer player(window);
        EXPECT_FALSE(player.PlayNextSlide()) << c.what << ": nothing shown, so the timer may rest";
        EXPECT_FALSE(window.log.contains("pause")) << c.what;
        EXPECT_FALSE(window.log.join(' ').contains("draw")) << c.what;
        EXPECT_EQ(player.PictureIndex(), c.pictureIndex) << c.what;
        EXPECT_EQ(player.PatternIndex(), c.patternIndex) << c.what;
        // Cleared so the comparison below sees only the second step's lines.
        window.log.clear();
        player.PlayNextSlide();
        EXPECT_EQ(window.log, c.next) << c.what;
    }
}

// The item under test is second in its list, so the first step draws it. The hook runs the real
// engine on a recording surface, and a copy count above zero means something was drawn.
TEST(SlideshowPlayer, PatternNumbersReachTheEngineAsWritten)
{
    // 42 is never listed but runs when named; 0 and 50 draw nothing and the
    // step still pauses.
    const struct {
        const char* item;
        bool draws;
    } cases[] = { { "Pattern 42", true }, { "Pattern 0", false }, { "Pattern 50", false }, { "12", true } };
    for (const auto& c : cases) {
        FakeWindow window("a.jpg,b.jpg,", QStringLiteral("Pattern 1,%1,").arg(c.item));
        RecordingSurface surface(64, 48, false);
        RandomGenerator random;
        window.duringPattern = [&] {
            const QString last = window.log.last();
            // From "draw 42/1000" this takes "42/1000" after the first space, then "42" before the
            // slash.
            const auto number = static_cast<std::int16_t>(last.section(' ', 1).section('/', 0, 0).toInt());
            DrawPattern(surface, random, number, SlideshowPlayer::Delay);
        };
        SlideshowPlayer player(window);
        player.PlayNextSlide();
        EXPECT_EQ(window.log.last(), "pause") << c.item;
        EXPECT_EQ(surface.CopyCount() > 0, c.draws) << c.item;
    }
}

// The hook ticks again while a pattern draws. The player reports a step running and ignores the
// inner tick, so the log holds one step and StepRunning is false once the outer step returns.
TEST(SlideshowPlayer, StepsNeverOverlap)
{
    FakeWindow window("a.jpg,b.jpg,c.jpg,", "Pattern 3,Pattern 7,");
    SlideshowPlayer player(window);
    bool runningInside = false;
    window.duringPattern = [&] {
        runningInside = player.StepRunning();
        player.PlayNextSlide(); // a tick that falls due inside a yield
    };
    player.PlayNextSlide();
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(player.StepRunning());
    EXPECT_EQ(window.log, QStringList({ "load b.jpg", "draw 7/1000", "pause" }));
}

// RightPress returns the caption the menu would show, and PlayPatterns_Click does what it offers:
// it starts a stopped show or stops a playing one. LeftPress starts it as well.
TEST(SlideshowPlayer, PreviewMenuStartsAndStops)
{
    FakeWindow window("a.jpg,b.jpg,", "Pattern 3,Pattern 7,");
    window.flag = "0";
    SlideshowPlayer player(window);

    EXPECT_EQ(player.RightPress(), "Play Patterns");
    player.PlayPatterns_Click();
    EXPECT_EQ(window.flag, "1");
    EXPECT_EQ(player.RightPress(), "Stop Playing Patterns");
    player.PlayPatterns_Click();
    EXPECT_EQ(window.flag, "0");
    player.LeftPress();
    EXPECT_EQ(window.flag, "1");

    // Stopping while a pattern draws ends that pattern; the next tick does nothing.
    window.duringPattern = [&] {
        EXPECT_EQ(player.RightPress(), "Stop Playing Patterns");
        player.PlayPatterns_Click();
    };
    // The first tick is stopped from inside its draw: StopTransition logs stop and the step still
    // pauses. The second tick finds the flag at 0 and adds nothing.
    player.PlayNextSlide();
    player.PlayNextSlide();
    EXPECT_EQ(window.log, QStringList({ "load b.jpg", "draw 7/1000", "stop", "pause" }));
}

// Moves 1 to 31 are ignored and only the 32nd ends the show; no pictures or patterns are needed
// for this.
TEST(SlideshowPlayer, TheThirtySecondMouseMoveEndsTheFullScreenShow)
{
    FakeWindow window("", "");
    SlideshowPlayer player(window);
    for (int move = 1; move <= 31; ++move)
        ASSERT_FALSE(player.FullScreenMouseMove()) << move;
    EXPECT_TRUE(player.FullScreenMouseMove());
}

// The caption offers to stop only while the flag says playing and the last step showed a slide. A
// flag of 1 with nothing to show, or with the selected pictures missing, still offers Play
// Patterns.
TEST(SlideshowPlayer, TheMenuCaptionFollowsWhatActuallyPlays)
{
    const struct {
        const char* what;
        QString flag;
        QString pictures;
        QString patterns;
        QString caption;
    } cases[] = {
        { "playing", "1", "a.jpg,b.jpg,", "Pattern 3,Pattern 7,", "Stop Playing Patterns" },
        { "stopped", "0", "a.jpg,b.jpg,", "Pattern 3,Pattern 7,", "Play Patterns" },
        { "nothing ticked", "1", "", "", "Play Patterns" },
        { "one picture", "1", "a.jpg,", "Pattern 3,Pattern 7,", "Play Patterns" },
        { "one pattern", "1", "a.jpg,b.jpg,", "Pattern 3,", "Play Patterns" },
        // The selected names are no longer in the folder: every step fails.
        { "pictures gone", "1", "x.jpg,y.jpg,", "Pattern 3,Pattern 7,", "Play Patterns" },
    };
    for (const auto& c : cases) {
        FakeWindow window(c.pictures, c.patterns);
        window.flag = c.flag;
        SlideshowPlayer player(window);
        player.PlayNextSlide();
        EXPECT_EQ(player.RightPress(), c.caption) << c.what;
        // Choosing the item then does what it says.
        player.PlayPatterns_Click();
        // After Play Patterns the click sets the flag to 1, even when it was 1 already; after the
        // stop caption it sets 0.
        EXPECT_EQ(window.flag, c.caption == "Play Patterns" ? "1" : "0") << c.what;
    }

    // Once the pictures are back, the next step shows one and the caption
    // offers to stop again.
    FakeWindow window("x.jpg,y.jpg,", "Pattern 3,Pattern 7,");
    SlideshowPlayer player(window);
    EXPECT_FALSE(player.PlayNextSlide());
    EXPECT_EQ(player.RightPress(), "Play Patterns");
    // Putting the names back into the map is enough: the same player, with no restart, shows a
    // slide on its next tick.
    window.imagePaths["x.jpg"] = Folder + "x.jpg";
    window.imagePaths["y.jpg"] = Folder + "y.jpg";
    EXPECT_TRUE(player.PlayNextSlide());
    EXPECT_EQ(player.RightPress(), "Stop Playing Patterns");
}

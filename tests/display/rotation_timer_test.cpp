/*
 * Drives RotationTimer through a fake host that logs each request as a short word, so a test can
 * compare the exact sequence one tick asked for. Each test sets the tick state and display mode by
 * hand and calls Tick directly instead of waiting for the timer. It then checks the log, the state
 * left behind and the poll interval. One test lets a step spin the Qt event loop, to show that a
 * started timer does not run a tick inside a running one.
 */
#include "display/rotation_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records what each tick asked of the window.
struct FakeHost : RotationTimer::Host {
    QString mode;
    QStringList calls;
    bool slideBusy = false;
    // Runs inside PlayNextSlide, after the log entry and before the return, so a test can act
    // while a step is in progress.
    std::function<void()> duringSlide;

    QString DisplayMode() const override { return mode; }
    void SetBusyCursor(bool busy) override { calls << (busy ? "hourglass" : "arrow"); }
    void ResetScrollRange() override { calls << "scroll"; }
    void UpdateScreenSaverButtons() override { calls << "buttons"; }
    void DrawPreview() override { calls << "draw"; }
    bool PlayNextSlide() override
    {
        calls << "slide";
        if (duringSlide)
            duringSlide();
        // A true result stands for a slideshow still playing; the interval test relies on it
        // keeping the timer on its busy interval.
        return slideBusy;
    }
    bool PlayMusicTick() override
    {
        calls << "music";
        return false;
    }
};

} // namespace

TEST(RotationTimer, FirstTickFinishesStartUpForEachDisplayMode)
{
    struct Case {
        QString mode;
        QStringList calls;
        int stateAfter;
    };
    const Case cases[] = {
        { "", { "hourglass", "scroll", "buttons", "draw", "arrow" }, 0 },
        { "0", { "hourglass", "scroll", "buttons", "draw", "arrow" }, 0 },
        // Full screen: no scroll range, but the preview is still drawn.
        { "3", { "buttons", "draw", "arrow" }, 0 },
        // A log-on run never gets this far; a tick in it does nothing.
        { "4", {}, 1 },
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.mode = c.mode;
        RotationTimer timer(host);
        // State 1 is the start-up state. One tick in it runs the start-up calls for the mode and
        // leaves state 0, except in mode "4", where the state stays 1.
        timer.SetTickState(1);
        timer.Tick();
        EXPECT_EQ(host.calls, c.calls) << c.mode.toStdString();
        EXPECT_EQ(timer.TickState(), c.stateAfter) << c.mode.toStdString();
    }
}

TEST(RotationTimer, ALayoutPassCostsOneTickThenTheStepsRun)
{
    FakeHost host;
    RotationTimer timer(host);
    // State 2 spends the first tick only on moving to 0; the second tick runs the steps.
    timer.SetTickState(2);
    timer.Tick();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(timer.TickState(), 0);
    timer.Tick();
    EXPECT_EQ(host.calls, QStringList({ "slide", "music" }));

    host.calls.clear();
    host.mode = "4";
    timer.Tick();
    EXPECT_TRUE(host.calls.isEmpty()) << "no steps in a log-on run";
}

TEST(RotationTimer, NoTickStartsWhileOneRuns)
{
    FakeHost host;
    RotationTimer timer(host);
    timer.Start();
    int nested = 0;
    host.duringSlide = [&] {
        // A step gives the event loop turns; the timer must not tick into it.
        EXPECT_TRUE(timer.IsRunningStep());
        // This nested call must return without running anything; the final log, with one slide and
        // one music entry, proves it.
        timer.Tick();
        QElapsedTimer clock;
        clock.start();
        // Spinning the loop for 30 ms gives the started timer chances to fire into the running
        // step.
        while (clock.elapsed() < 30)
            QCoreApplication::processEvents();
        ++nested;
    };
    timer.Tick();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(host.calls, QStringList({ "slide", "music" }));
}

TEST(RotationTimer, IdlesWhileNothingPlaysAndWakesAtOnce)
{
    FakeHost host;
    RotationTimer timer(host);
    timer.Start();
    // Neither the slide step nor the music step reports work, so this single tick already drops
    // the timer to its idle interval.
    timer.Tick();
    EXPECT_EQ(timer.Interval(), RotationTimer::IdleIntervalMs);
    timer.Wake();
    EXPECT_EQ(timer.Interval(), RotationTimer::BusyIntervalMs);
    host.slideBusy = true;
    timer.Tick();
    EXPECT_EQ(timer.Interval(), RotationTimer::BusyIntervalMs) << "a playing slideshow keeps it polling";
    host.slideBusy = false;
    timer.Tick();
    timer.SetTickState(2);
    EXPECT_EQ(timer.Interval(), RotationTimer::BusyIntervalMs) << "a layout pass wakes it";
}

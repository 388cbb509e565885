/*
 * Checks ShowTimer against a fake window whose callbacks log short words. ShowTimer takes the
 * window's work as a Steps struct of callbacks rather than a host object. Each test sets the
 * DisplayMode and TickState, calls Tick by hand, and compares the log, the resulting state and the
 * poll interval. The cases cover start-up in each display mode, the one tick spent on a layout
 * pass, a tick begun from inside a running step, and the switch between idle and busy intervals.
 */
#include "display/show_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records what each tick asked of the window.
struct FakeWindow {
    DisplayMode mode = DisplayMode::Normal;
    QStringList calls;
    bool slideBusy = false;
    std::function<void()> duringSlide;

    // Every callback captures this, so the window must not move and must outlive any timer built
    // from these steps. Each test declares the window before the timer, so the window is destroyed
    // last. The designated initializers must follow the member order of ShowTimer::Steps, or the
    // code does not compile.
    ShowTimer::Steps Steps()
    {
        return {
            .displayMode = [this] { return mode; },
            .setBusyCursor = [this](bool busy) { calls << (busy ? "hourglass" : "arrow"); },
            .resetScrollRange = [this] { calls << "scroll"; },
            .showPreview = [this] { calls << "preview"; },
            .playNextSlide =
                [this] {
                    calls << "slide";
                    if (duringSlide)
                        duringSlide();
                    // True stands for a slideshow still playing and keeps the timer on
                    // BusyIntervalMs.
                    return slideBusy;
                },
            .playMusicTick =
                [this] {
                    calls << "music";
                    return false;
                },
        };
    }
};

} // namespace

TEST(ShowTimer, FirstTickFinishesStartUpForEachDisplayMode)
{
    struct Case {
        DisplayMode mode;
        QStringList calls;
        TickState stateAfter;
    };
    const Case cases[] = {
        { DisplayMode::Normal, { "hourglass", "scroll", "preview", "arrow" }, TickState::RunSteps },
        // Full screen: no scroll range, but the preview is still drawn.
        { DisplayMode::FullScreen, { "preview", "arrow" }, TickState::RunSteps },
        // A log-on run never gets this far; a tick in it does nothing.
        { DisplayMode::Logon, {}, TickState::FinishStartUp },
    };
    // A fresh window and timer for each case, so no log or state carries from one mode into the
    // next.
    for (const Case& c : cases) {
        FakeWindow window;
        window.mode = c.mode;
        ShowTimer timer(window.Steps());
        // FinishStartUp gives way to RunSteps after one tick in Normal and FullScreen; in Logon
        // the tick does nothing and the state stays.
        timer.SetState(TickState::FinishStartUp);
        timer.Tick();
        EXPECT_EQ(window.calls, c.calls) << Tag(c.mode).toStdString();
        EXPECT_EQ(timer.State(), c.stateAfter) << Tag(c.mode).toStdString();
    }
}

TEST(ShowTimer, ALayoutPassCostsOneTickThenTheStepsRun)
{
    FakeWindow window;
    ShowTimer timer(window.Steps());
    timer.SetState(TickState::SkipOne);
    timer.Tick();
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(timer.State(), TickState::RunSteps);
    timer.Tick();
    EXPECT_EQ(window.calls, QStringList({ "slide", "music" }));

    window.calls.clear();
    window.mode = DisplayMode::Logon;
    timer.Tick();
    EXPECT_TRUE(window.calls.isEmpty()) << "no steps in a log-on run";
}

TEST(ShowTimer, NoTickStartsWhileOneRuns)
{
    FakeWindow window;
    ShowTimer timer(window.Steps());
    timer.Start();
    int nested = 0;
    window.duringSlide = [&] {
        // A step gives the event loop turns; the timer must not tick into it.
        EXPECT_TRUE(timer.IsRunningStep());
        // Called from within playNextSlide while IsRunningStep is true; it must not start a second
        // round of steps.
        timer.Tick();
        QElapsedTimer clock;
        clock.start();
        // Spinning the loop for 30 ms gives the started timer its chance to fire into the running
        // step; the log shows that it never does.
        while (clock.elapsed() < 30)
            QCoreApplication::processEvents();
        ++nested;
    };
    timer.Tick();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(window.calls, QStringList({ "slide", "music" }));
}

TEST(ShowTimer, IdlesWhileNothingPlaysAndWakesAtOnce)
{
    FakeWindow window;
    ShowTimer timer(window.Steps());
    timer.Start();
    timer.Tick();
    // With nothing playing, one tick is enough to drop to IdleIntervalMs.
    EXPECT_EQ(timer.Interval(), ShowTimer::IdleIntervalMs);
    timer.Wake();
    EXPECT_EQ(timer.Interval(), ShowTimer::BusyIntervalMs);
    window.slideBusy = true;
    timer.Tick();
    EXPECT_EQ(timer.Interval(), ShowTimer::BusyIntervalMs) << "a playing slideshow keeps it polling";
    window.slideBusy = false;
    timer.Tick();
    // Setting SkipOne alone, with no Tick after it, already brings the interval back to busy.
    timer.SetState(TickState::SkipOne);
    EXPECT_EQ(timer.Interval(), ShowTimer::BusyIntervalMs) << "a layout pass wakes it";
}

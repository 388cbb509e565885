#include "core/event_loop_turns.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The waits follow a clock the test moves itself. A wait that a fault keeps
// from ending is quit after a while, so the test fails instead of hanging.
struct EventLoopTurnsTest : ::testing::Test {
    std::int64_t nowNs = 0;
    EventLoopTurns turns { [this] { return nowNs; } };
    QObject context; // timers left over end with the test
    bool watchdogFired = false;
    QTimer watchdog;

    EventLoopTurnsTest()
    {
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            watchdogFired = true;
            turns.QuitWaits();
        });
        watchdog.start(10'000);
    }
    ~EventLoopTurnsTest() override { EXPECT_FALSE(watchdogFired) << "a wait did not end by itself"; }

    // Runs step from the event loop, inside whatever waits then.
    void Soon(std::function<void()> step) { QTimer::singleShot(0, &context, std::move(step)); }
    void MoveClockTo(std::int64_t ms)
    {
        nowNs = ms * 1'000'000;
        turns.ClockMoved();
    }
};

std::string Name(EventLoopTurns::WaitEnd end)
{
    switch (end) {
    case EventLoopTurns::WaitEnd::Deadline:
        return "deadline";
    case EventLoopTurns::WaitEnd::Ended:
        return "ended";
    case EventLoopTurns::WaitEnd::Quit:
        return "quit";
    }
    return "?";
}

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventLoopTurnsTest, AWaitInsideAnotherKeepsItsOwnDeadlineAndTheOuterOneItsOwn)
{
    Log log;
    // A short wait begun during a long one ends at its deadline; the long
    // one goes on to its own.
    Soon([&] {
        MoveClockTo(50);
        Soon([&] {
            MoveClockTo(200);
            Soon([&] {
                log.push_back("depth " + std::to_string(turns.Depth()));
                MoveClockTo(400);
            });
        });
        log.push_back("inner " + Name(turns.WaitMs(150)));
    });
    log.push_back("outer " + Name(turns.WaitMs(400)));
    EXPECT_EQ(log, (Log { "inner deadline", "depth 1", "outer deadline" }));
    EXPECT_EQ(turns.Depth(), 0);
}

TEST_F(EventLoopTurnsTest, AnOuterWaitWhoseDeadlinePassedEndsAsSoonAsTheInnerOneReturns)
{
    Log log;
    // Ten minutes each: an outer wait that did not end at once after the
    // inner one would wait for its own timer, and the watchdog would end it.
    Soon([&] {
        MoveClockTo(300'000);
        Soon([&] {
            MoveClockTo(700'000);
            Soon([&] {
                // The outer deadline has passed; the inner wait goes on.
                log.push_back("depth " + std::to_string(turns.Depth()));
                MoveClockTo(900'000);
            });
        });
        log.push_back("inner " + Name(turns.WaitMs(600'000)));
    });
    log.push_back("outer " + Name(turns.WaitMs(600'000)));
    EXPECT_EQ(log, (Log { "depth 2", "inner deadline", "outer deadline" }));
}

TEST_F(EventLoopTurnsTest, EndingByTagAndQuittingEveryWait)
{
    Log log;
    int pause = 0;
    int frame = 0;
    Soon([&] {
        Soon([&] {
            // Only the outer wait has the tag: the inner one goes on.
            turns.EndWaits(&pause);
            Soon([&] {
                log.push_back(std::string("frame waiting ") + (turns.IsWaiting(&frame) ? "yes" : "no"));
                log.push_back(std::string("pause waiting ") + (turns.IsWaiting(&pause) ? "yes" : "no"));
                turns.QuitWaits();
            });
        });
        log.push_back("inner " + Name(turns.WaitMs(600'000, &frame)));
    });
    log.push_back("outer " + Name(turns.WaitMs(600'000, &pause)));
    EXPECT_EQ(log, (Log { "frame waiting yes", "pause waiting no", "inner quit", "outer ended" }));
    EXPECT_FALSE(turns.IsWaiting(&frame));

    // Nothing to wait for: back at once, without a turn of the loop.
    bool turned = false;
    Soon([&] { turned = true; });
    EXPECT_EQ(turns.WaitMs(0), EventLoopTurns::WaitEnd::Deadline);
    EXPECT_EQ(turns.WaitMs(-5), EventLoopTurns::WaitEnd::Deadline);
    EXPECT_FALSE(turned);
    // One turn runs what is pending, one level deep.
    int depthInTurn = -1;
    Soon([&] { depthInTurn = turns.Depth(); });
    turns.TurnOnce();
    EXPECT_TRUE(turned);
    EXPECT_EQ(depthInTurn, 1);
}

TEST_F(EventLoopTurnsTest, BackgroundWorkRunsWhileTheLoopTurnsAndASecondIsRefused)
{
    std::promise<void> release;
    std::future<void> released = release.get_future();
    bool releasedByTheLoop = false;
    std::thread::id worker;
    int result = 0;
    bool busyMeanwhile = false;
    int depthMeanwhile = 0;
    bool secondTaken = true;
    bool secondRan = false;
    // The work waits for a handler that only the turning loop can run.
    Soon([&] {
        busyMeanwhile = turns.BackgroundBusy();
        depthMeanwhile = turns.Depth();
        secondTaken = turns.RunInBackground([&] { secondRan = true; });
        release.set_value();
    });
    EXPECT_TRUE(turns.RunInBackground([&] {
        releasedByTheLoop = released.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        worker = std::this_thread::get_id();
        result = 42;
    }));
    EXPECT_TRUE(releasedByTheLoop) << "events went on while the work ran";
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(depthMeanwhile, 1);
    EXPECT_FALSE(secondTaken);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(turns.BackgroundBusy());

    // What the work throws comes out here, and the next work is taken.
    EXPECT_THROW(turns.RunInBackground([] { throw std::runtime_error("disk gone"); }), std::runtime_error);
    EXPECT_FALSE(turns.BackgroundBusy());
    EXPECT_TRUE(turns.RunInBackground([&] { result = 7; }));
    EXPECT_EQ(result, 7);
}

/*
 * Drives TrayService through a fake World: a step hook that counts and can hold its answers, an
 * interval store, a current image and a clock the test moves by hand. Each World also has a real
 * WallClockTimer, whose Due and ClockChanged signals the tests emit directly, so no test waits on
 * the wall clock. Time-based checks compare the schedule's NextDue with World::now plus the
 * interval in milliseconds. WallClockTimer is also run in real time, and TrayMenu items and
 * TrayToolTip texts are checked against fixed strings.
 */
#include "platform/system/wall_clock_timer.h"
#include "tray/tray_menu.h"
#include "tray/tray_service.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The store and the clock as the service sees them.
struct World {
    // Starts at the real time but moves only when a test adds to it; the service reads it through
    // hooks.now.
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::uint32_t interval = 0;
    QString image;
    int steps = 0;
    std::vector<StepOrder> orders;
    bool holdSteps = false;
    // The answers of steps still running, oldest first. A test calls one to finish its step.
    std::vector<TrayService::StepDone> held;
    WallClockTimer timer;

    TrayService::Hooks Hooks()
    {
        TrayService::Hooks hooks;
        hooks.step = [this](const StepOrder& order, TrayService::StepDone done) {
            ++steps;
            orders.push_back(order);
            // Each step names its image after the step count: "picture1", "picture2" and so on.
            image = "picture" + QString::number(steps);
            // A step still running holds its answer until the test lets it go.
            if (holdSteps)
                held.push_back(std::move(done));
            else
                done({ RotationStepResult::Outcome::Applied, image, {}, {} });
        };
        hooks.storeInterval = [this](std::uint32_t seconds, std::function<void()> done) {
            interval = seconds;
            done();
        };
        hooks.storedInterval = [this] { return interval; };
        hooks.currentImage = [this] { return image; };
        hooks.now = [this] { return now; };
        return hooks;
    }
};

} // namespace

TEST(TrayService, LogonStepFirstThenEveryInterval)
{
    World w;
    w.interval = 300;
    TrayService service(w.Hooks(), w.timer);
    service.Start();
    EXPECT_EQ(w.steps, 1) << "the log-on step comes first";
    EXPECT_TRUE(w.timer.Active());
    // 300 s from the log-on step, in milliseconds.
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 300'000);

    // An early call of the timer (by our clock) only sets it again.
    emit w.timer.Due();
    EXPECT_EQ(w.steps, 1);
    // After a long sleep: one step on waking.
    w.now += 10 * 300'000;
    // Ten intervals later, the clock change brings one step, and the next one falls due a full
    // interval after it.
    emit w.timer.ClockChanged();
    EXPECT_EQ(w.steps, 2);
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 300'000);
}

TEST(TrayService, StoredIntervalChangesAndStepsOfOthersTakeEffectAtOnce)
{
    World w;
    TrayService service(w.Hooks(), w.timer);
    QSignalSpy intervals(&service, &TrayService::IntervalChanged);
    QSignalSpy switchedOff(&service, &TrayService::SwitchedOff);
    service.Start();
    // Interval 0 sets no timer, yet the log-on step still ran.
    EXPECT_FALSE(w.timer.Active()) << "Rotate Every 0: no rotation";
    EXPECT_EQ(switchedOff.count(), 0) << "a tray started by hand with Off still takes its step";

    // The window stores 2 s: very short values count as 5 s.
    w.interval = 2;
    // A stored 2 is raised to 5 and reported once through IntervalChanged.
    service.StoreChanged();
    EXPECT_EQ(service.Interval(), 5u);
    ASSERT_EQ(intervals.count(), 1);
    EXPECT_EQ(intervals.at(0).at(0).value<std::uint32_t>(), 5u);
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 5'000);

    // --next in another process moved "CurrentImage": the interval starts again.
    w.now += 4'000;
    w.image = "taken by --next";
    // The image changed 4000 ms into the 5000 ms interval, so the next step is due 5000 ms from
    // now, not 1000 ms, and no step is taken.
    service.StoreChanged();
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 5'000);
    EXPECT_EQ(w.steps, 1);

    EXPECT_EQ(switchedOff.count(), 0);
    // A stored 0 after start stops the timer and emits SwitchedOff; repeating it adds no second
    // signal.
    w.interval = 0;
    service.StoreChanged();
    EXPECT_FALSE(w.timer.Active());
    EXPECT_EQ(switchedOff.count(), 1) << "Off ends the tray";
    service.StoreChanged();
    EXPECT_EQ(switchedOff.count(), 1) << "said once";
}

TEST(TrayService, PauseStopsTheTimerAndNextStillWorks)
{
    World w;
    w.interval = 60;
    TrayService service(w.Hooks(), w.timer);
    service.Start();
    QSignalSpy paused(&service, &TrayService::PausedChanged);
    service.SetPaused(true);
    EXPECT_FALSE(w.timer.Active());
    w.now += 3'600'000;
    // An hour later, the clock change still takes no step while paused.
    emit w.timer.ClockChanged();
    EXPECT_EQ(w.steps, 1) << "paused: no step however long it was";
    service.NextWallpaper();
    EXPECT_EQ(w.steps, 2);
    EXPECT_FALSE(w.timer.Active()) << "still paused after a step from the menu";
    service.SetPaused(false);
    // Resuming starts a full interval from the moment of resuming.
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 60'000);
    EXPECT_EQ(paused.count(), 2);
}

TEST(TrayService, StepsAskedWhileOneRunsWaitTheirTurnAndTheTimerWaitsToo)
{
    World w;
    w.interval = 60;
    TrayService service(w.Hooks(), w.timer);
    service.Start();
    // Holding starts here, so the log-on step already ended; each held step lasts until its answer
    // is called.
    w.holdSteps = true;
    std::vector<RotationStepResult::Outcome> answers;
    const auto answer = [&](const RotationStepResult& r) { answers.push_back(r.outcome); };
    // Step 2 is held, and the timer is stopped while it runs.
    service.NextWallpaper();
    EXPECT_FALSE(w.timer.Active()) << "no timer step while a step runs";
    // The Picture request, Previous and Skip queue up behind step 2. Only the Picture request has
    // an answer callback.
    service.Request({ { RotationRequest::Kind::Picture, "/p/a.jpg" }, false }, answer);
    service.PreviousWallpaper();
    service.SkipCurrent();
    ASSERT_EQ(w.steps, 2) << "one step at a time";
    w.now += 1'000;
    // Releasing step 2 starts the Picture step, and releasing that starts Previous, and so on. The
    // last release starts step 5, the skip, which is answered NothingApplied.
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(w.held.size(), i + 1);
        // Copied out: ending a step starts the next, which adds to the list.
        const TrayService::StepDone done = w.held.back();
        done({ RotationStepResult::Outcome::Applied, {}, {}, {} });
    }
    const TrayService::StepDone last = w.held.back();
    last({ RotationStepResult::Outcome::NothingApplied, {}, {}, {} });
    ASSERT_EQ(w.orders.size(), 5u);
    EXPECT_EQ(w.orders[2].request.kind, RotationRequest::Kind::Picture);
    EXPECT_EQ(w.orders[2].request.picturePath, "/p/a.jpg");
    EXPECT_EQ(w.orders[3].request.kind, RotationRequest::Kind::Previous);
    EXPECT_TRUE(w.orders[4].untickCurrent);
    // Only the Picture request had a callback, so only its Applied result is recorded.
    EXPECT_EQ(answers, std::vector { RotationStepResult::Outcome::Applied });
    EXPECT_TRUE(w.timer.Active());
    // The clock moved 1000 ms, and the interval counts from there, not from the start.
    EXPECT_EQ(service.Schedule().NextDue(), w.now + 60'000) << "the interval counts from the last step";

    // "Rotate Every" set from the menu or the bus is stored and followed.
    service.SetStoredInterval(3600);
    EXPECT_EQ(w.interval, 3600u);
    EXPECT_EQ(service.StoredInterval(), 3600u);
    EXPECT_EQ(service.Interval(), 3600u);
}

TEST(WallClockTimer, FiresAtTheWallClockTimeAndStops)
{
    WallClockTimer timer;
    QSignalSpy due(&timer, &WallClockTimer::Due);
    timer.Start(QDateTime::currentMSecsSinceEpoch() + 50);
    EXPECT_TRUE(due.wait(5000));
    // After firing, the timer is no longer active.
    EXPECT_FALSE(timer.Active());

    timer.Start(QDateTime::currentMSecsSinceEpoch() + 100);
    timer.Stop();
    QTest::qWait(300);
    EXPECT_EQ(due.count(), 1) << "a stopped timer stays quiet";

    // A time already past fires without waiting.
    timer.Start(QDateTime::currentMSecsSinceEpoch() - 60'000);
    EXPECT_TRUE(due.wait(5000)) << "a time gone by fires at once";
}

TEST(TrayMenu, ItemsAndTheirStates)
{
    TrayMenu menu;
    QStringList texts;
    for (QAction* item : menu.actions())
        if (!item->isSeparator())
            texts << item->text();
    EXPECT_EQ(texts,
        QStringList({ "Next Wallpaper", "Previous Wallpaper", "Pause Rotation", "Change Every",
            "Random Order", "Don't Show This Picture Again", "Open Current Picture", "Open Backdrop Cycle",
            "Start Slideshow", "Quit" }));
    EXPECT_TRUE(menu.RandomOrder->isCheckable());
    menu.ShowPicture(false);
    EXPECT_FALSE(menu.SkipCurrent->isEnabled());
    EXPECT_FALSE(menu.OpenCurrent->isEnabled());
    menu.ShowPicture(true);
    EXPECT_TRUE(menu.SkipCurrent->isEnabled() && menu.OpenCurrent->isEnabled());
    menu.ShowPaused(true);
    EXPECT_EQ(menu.PauseRotation->text(), "Resume Rotation");
    menu.ShowPaused(false);
    EXPECT_EQ(menu.PauseRotation->text(), "Pause Rotation");

    QSignalSpy chosen(&menu, &TrayMenu::IntervalChosen);
    menu.ShowInterval(3600);
    for (QAction* item : menu.Intervals)
        EXPECT_EQ(item->isChecked(), item->text() == "1 hour") << item->text().toStdString();
    menu.ShowInterval(7);
    for (QAction* item : menu.Intervals)
        EXPECT_FALSE(item->isChecked()) << "7 s is none of the choices";
    // The fourth interval choice emits 900 seconds.
    menu.Intervals.at(3)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<std::uint32_t>(), 900u);

    // The tooltip reads 900 s as 15 minutes. Paused takes priority over the interval, and interval
    // 0 reads as no rotation. A picture name adds a second line.
    EXPECT_EQ(TrayToolTip(false, 900), "Backdropcycle: a new wallpaper every 15 minutes");
    EXPECT_EQ(TrayToolTip(false, 5), "Backdropcycle: a new wallpaper every 5 seconds");
    EXPECT_EQ(TrayToolTip(true, 900), "Backdropcycle: rotation paused");
    EXPECT_EQ(TrayToolTip(true, 0), "Backdropcycle: the wallpaper does not rotate");
    EXPECT_EQ(TrayToolTip(false, 900, "beach.jpg"),
        "Backdropcycle: a new wallpaper every 15 minutes\nNow showing: beach.jpg");
}

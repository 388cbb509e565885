#include "tray/rotation_schedule.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 Second = 1000;
constexpr qint64 Start = 1'700'000'000'000;
} // namespace

TEST(RotationSchedule, StepsEveryIntervalAndOnceAfterASleep)
{
    RotationSchedule schedule(Start);
    EXPECT_FALSE(schedule.NextDue()) << "off until an interval is set";
    schedule.SetInterval(300);
    EXPECT_EQ(schedule.NextDue(), Start + 300 * Second);
    EXPECT_FALSE(schedule.IsDue(Start + 299 * Second));
    EXPECT_TRUE(schedule.IsDue(Start + 300 * Second));

    // The machine slept for ten intervals: one step on waking, and the next
    // one a whole interval after it, not ten steps to catch up.
    const qint64 wake = Start + 3000 * Second + 17;
    EXPECT_TRUE(schedule.IsDue(wake));
    schedule.StepTaken(wake);
    EXPECT_FALSE(schedule.IsDue(wake + 1));
    EXPECT_EQ(schedule.NextDue(), wake + 300 * Second);
}

TEST(RotationSchedule, NewIntervalCountsFromTheLastStep)
{
    RotationSchedule schedule(Start);
    schedule.SetInterval(86400);
    schedule.SetInterval(600);
    EXPECT_EQ(schedule.NextDue(), Start + 600 * Second);
    // Shorter than the time already gone: due at once.
    schedule.SetInterval(300);
    EXPECT_TRUE(schedule.IsDue(Start + 400 * Second));
    schedule.SetInterval(0);
    EXPECT_FALSE(schedule.NextDue());
    EXPECT_FALSE(schedule.IsDue(Start + 1'000'000 * Second));
}

TEST(RotationSchedule, PauseHoldsAndResumeStartsTheIntervalAgain)
{
    RotationSchedule schedule(Start);
    schedule.SetInterval(300);
    schedule.Pause();
    EXPECT_TRUE(schedule.Paused());
    EXPECT_FALSE(schedule.IsDue(Start + 10'000 * Second));
    schedule.Resume(Start + 10'000 * Second);
    EXPECT_EQ(schedule.NextDue(), Start + 10'300 * Second);
}

TEST(RotationSchedule, ClockSetBackNeverStopsTheRotation)
{
    RotationSchedule schedule(Start);
    schedule.SetInterval(300);
    // A day back: without care the next step would be a day and five minutes away.
    const qint64 back = Start - 86400 * Second;
    schedule.ClockChanged(back);
    EXPECT_EQ(schedule.NextDue(), back + 300 * Second);
    // Forward: the step falls due at once, as after a sleep.
    schedule.ClockChanged(back + 86400 * Second);
    EXPECT_TRUE(schedule.IsDue(back + 86400 * Second));
}

TEST(RotationSchedule, ShortenedSecondOfTheSoakBenchmark)
{
    RotationSchedule schedule(Start);
    schedule.SetInterval(5);
    schedule.SetSecondMs(40);
    EXPECT_EQ(schedule.NextDue(), Start + 200);
}

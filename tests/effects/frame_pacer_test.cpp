#include "effects/pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Runs `yields` yields through the pacer on a made-up real clock: each yield
// costs `yieldRealNs` of real time, a turn of the event loop `turnRealNs` (the
// turn that follows a present paints the frame), and a wait ends exactly when
// asked. Returns the real times of the presents.
std::vector<std::int64_t> PresentTimes(std::int64_t yields, std::int64_t yieldRealNs, std::int64_t turnRealNs)
{
    Pacing::Clock clock;
    Pacing::FramePacer pacer;
    pacer.Start();
    std::vector<std::int64_t> presents;
    std::int64_t now = 0;
    for (std::int64_t i = 0; i < yields; ++i) {
        now += yieldRealNs;
        clock.AddYield();
        const Pacing::FramePacer::Step step = pacer.AtYield(clock, now);
        if (step.wait && step.waitUntilNs > now)
            now = step.waitUntilNs;
        const std::int64_t shown = now;
        if (step.present)
            presents.push_back(now);
        if (step.turn)
            now += turnRealNs;
        pacer.Done(step, shown, now);
    }
    return presents;
}

} // namespace

TEST(FramePacer, PresentsOncePerFrameWhetherTheMachineIsFastOrSlow)
{
    const std::int64_t second = 1'000'000'000;
    const struct {
        const char* what;
        std::int64_t yieldRealNs;
        std::int64_t turnRealNs;
    } cases[] = {
        { "fast: sleeps between frames", 50, 20'000 },
        { "slow: behind the clock all along", 5'000, 200'000 },
    };
    for (const auto& c : cases) {
        // One second of virtual time.
        const std::vector<std::int64_t> presents
            = PresentTimes(second / Pacing::YieldCostNs, c.yieldRealNs, c.turnRealNs);
        ASSERT_FALSE(presents.empty()) << c.what;
        const std::int64_t span = presents.back() - presents.front();
        const std::int64_t frames = span / Pacing::FrameNs + 1;
        // At most one present per frame: a frame shown after a wait is not
        // shown a second time by the yield right after it.
        EXPECT_LE(static_cast<std::int64_t>(presents.size()), frames + 1) << c.what;
        EXPECT_GE(static_cast<std::int64_t>(presents.size()), frames / 2) << c.what;
        for (std::size_t i = 1; i < presents.size(); ++i)
            ASSERT_GE(presents[i] - presents[i - 1], Pacing::FrameNs) << c.what << " present " << i;
    }
}

TEST(FramePacer, PaintingInsideTheFrameDoesNotStretchIt)
{
    // A fast machine whose every turn takes 6 ms (a large screen painted):
    // the frames still come one frame apart, on the clock, so one second of
    // virtual time shows 50 frames in one second.
    const std::int64_t second = 1'000'000'000;
    const std::vector<std::int64_t> presents = PresentTimes(second / Pacing::YieldCostNs, 50, 6'000'000);
    ASSERT_GE(presents.size(), 49u);
    EXPECT_LE(presents.size(), 51u);
    for (std::size_t i = 1; i < presents.size(); ++i)
        ASSERT_EQ(presents[i] - presents[i - 1], Pacing::FrameNs) << "present " << i;
}

/*
 * Tests the pattern engine: the EngineHelpers rounding, yield-counting and reveal routines, and
 * DrawPattern across the numbered catalogue. Surface subclasses inject behaviour. FailingSurface
 * throws once at a chosen copy, yield or pause; CountingSurface throws after too many operations;
 * CopyListSurface keeps only the copies, so long runs stay cheap. Together they check that
 * out-of-range numbers touch neither the surface nor the generator, and that every pattern ends on
 * degenerate sizes. They also check that a failure or a deliberate stop still ends with the whole
 * picture copied, and that random pieces repeat exactly after the generator restarts.
 */
#include "core/random_generator.h"
#include "counting_surface.h"
#include "effects/draw_pattern.h"
#include "effects/engine_helpers.h"
#include "effects/pattern_context.h"
#include "effects/recording_surface.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Fails at a chosen point: a copy, a yield or the pause.
class FailingSurface : public RecordingSurface {
public:
    // Chooses which operation throws. A pause fails on its first call, whatever the count says.
    enum class FailOn { Copy, Yield, Pause };
    FailingSurface(int w, int h, FailOn on, long long after)
        : RecordingSurface(w, h)
        , m_on(on)
        , m_after(after)
    {
    }
    void Copy(int x, int y, int w, int h) override
    {
        // The count is checked before the base Copy, so the copy that throws is never passed on to
        // RecordingSurface.
        if (m_on == FailOn::Copy && !m_failed && CopyCount() >= m_after)
            Fail();
        RecordingSurface::Copy(x, y, w, h);
    }
    void Yield() override
    {
        if (m_on == FailOn::Yield && !m_failed && YieldCount() >= m_after)
            Fail();
        RecordingSurface::Yield();
    }
    void Pause() override
    {
        if (m_on == FailOn::Pause && !m_failed)
            Fail();
        RecordingSurface::Pause();
    }
    bool failed() const { return m_failed; }

private:
    void Fail()
    {
        // Set before throwing, so each surface fails only once. The recovery that follows can then
        // copy, yield or pause without failing again.
        m_failed = true;
        throw std::runtime_error("surface failure");
    }
    FailOn m_on;
    long long m_after;
    bool m_failed = false;
};

// Keeps only the copies, so long runs with millions of yields stay cheap.
class CopyListSurface : public RecordingSurface {
public:
    CopyListSurface(int w, int h)
        : RecordingSurface(w, h, false)
    {
    }
    void Copy(int x, int y, int w, int h) override
    {
        // Stored in call order, so two whole runs can be compared with == further down.
        copies.emplace_back(x, y, w, h);
        RecordingSurface::Copy(x, y, w, h);
    }
    std::vector<QRect> copies;
};

PatternContext ContextFor(EffectSurface& surface, RandomGenerator& random, std::int16_t delay = 1000)
{
    const int w = surface.Width();
    const int h = surface.Height();
    // The aspect ratio is height over width, and 0 for a zero-width surface so nothing divides by
    // zero.
    return PatternContext { surface, random, w, h, w ? float(h) / float(w) : 0.0f, delay };
}

} // namespace

TEST(EngineHelpers, RoundsHalvesToEvenAndClamps)
{
    const struct {
        double v;
        std::int32_t expected;
    } cases[] = {
        { 2.5, 2 },
        { 3.5, 4 },
        { -0.5, 0 },
        { -1.5, -2 },
        { 0.49999, 0 },
        { 1.5, 2 },
        { 16.67, 17 },
        { 1e12, std::numeric_limits<std::int32_t>::max() },
        { -1e12, std::numeric_limits<std::int32_t>::min() },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    // For example, 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. Values past the int32 range
    // clamp to its limits, and NaN gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(EngineHelpers::Round(c.v), c.expected) << c.v;
    EXPECT_EQ(EngineHelpers::Round16(33.33), 33);
    EXPECT_EQ(EngineHelpers::Round16(2.5), 2);
    // Round16 clamps to the 16-bit range instead, so 70000 gives 32767.
    EXPECT_EQ(EngineHelpers::Round16(70000.0), 32767);
    EXPECT_EQ(EngineHelpers::Round16(-70000.0), -32768);
}

TEST(EngineHelpers, YieldTimesAndPauseCountYields)
{
    const struct {
        std::int16_t n;
        long long yieldTimes;
        long long pause;
    } cases[] = { { -5, 0, 1 }, { -1, 0, 1 }, { 0, 1, 2 }, { 1, 2, 3 }, { 1000, 1001, 1002 } };
    RandomGenerator random;
    for (const auto& c : cases) {
        RecordingSurface a(10, 10, false);
        PatternContext ca = ContextFor(a, random);
        EngineHelpers::YieldTimes(ca, c.n);
        EXPECT_EQ(a.YieldCount(), c.yieldTimes) << c.n;
        RecordingSurface b(10, 10, false);
        PatternContext cb = ContextFor(b, random);
        EngineHelpers::PauseYields(cb, c.n);
        EXPECT_EQ(b.YieldCount(), c.pause) << c.n;
    }
}

TEST(EngineHelpers, RevealDiscRingsAndBlockSides)
{
    const struct {
        std::int16_t radius;
        int outerSide;
    } cases[] = { { 0, 0 }, { 5, 0 }, { 6, 1 }, { 15, 2 }, { 25, 2 }, { 35, 4 } };
    RandomGenerator random;
    for (const auto& c : cases) {
        RecordingSurface s(200, 200);
        PatternContext ctx = ContextFor(s, random);
        EngineHelpers::RevealDisc(ctx, 100.0f, 100.0f, c.radius);
        const auto copies = s.Copies();
        // One ring of 361 copies for each radius from 0 up to the given one. The outer block side
        // follows the radius as tabled: 0 up to radius 5, 1 at 6, 2 at 15 and 25, and 4 at 35.
        ASSERT_EQ(copies.size(), std::size_t(361) * (c.radius + 1)) << c.radius;
        EXPECT_EQ(s.YieldCount(), 0);
        EXPECT_EQ(copies.back().w, c.outerSide) << c.radius;
        EXPECT_EQ(copies.back().h, c.outerSide) << c.radius;
        // The first point of the outer ring is at angle 0, right of the centre.
        const auto& first = copies[copies.size() - 361];
        EXPECT_EQ(first.x, 100 + c.radius);
        EXPECT_EQ(first.y, 100);
    }
    // Radius 0 copies nothing at all.
    RecordingSurface s(20, 20);
    PatternContext ctx = ContextFor(s, random);
    EngineHelpers::RevealDisc(ctx, 10.0f, 10.0f, 0);
    // The single radius-0 ring makes 361 copies of side 0, so all 400 pixels of the 20 by 20
    // surface stay uncovered.
    EXPECT_EQ(s.UncoveredCount(), 400);
}

TEST(EngineHelpers, RevealLineWalksHundredthsAlongX)
{
    RandomGenerator random;
    RecordingSurface s(200, 100);
    PatternContext ctx = ContextFor(s, random);
    // Walks x from 100 down to 50 in hundredths, one 10-pixel copy per step: 50 / 0.01 gives about
    // 5000 steps, plus the start.
    EngineHelpers::RevealLine(ctx, 100.0f, 50.0f, 50.0f, 50.0f, 10);
    const auto copies = s.Copies();
    EXPECT_NEAR(double(copies.size()), 5001.0, 1.0);
    EXPECT_EQ(s.YieldCount(), 0);
    EXPECT_EQ(copies.front().x, 100);
    EXPECT_EQ(copies.back().x, 50);
    int previous = copies.front().x;
    for (const auto& c : copies) {
        EXPECT_EQ(c.y, 50);
        EXPECT_EQ(c.w, 10);
        EXPECT_LE(c.x, previous);
        previous = c.x;
    }

    // A steep ray: y follows the slope, rounded.
    RecordingSurface steep(200, 200);
    PatternContext sc = ContextFor(steep, random);
    // x moves only 2, which is 200 hundredths, while y covers 100 along a slope of 50, rounded at
    // each step.
    EngineHelpers::RevealLine(sc, 10.0f, 10.0f, 12.0f, 110.0f, 2);
    const auto steepCopies = steep.Copies();
    EXPECT_NEAR(double(steepCopies.size()), 201.0, 1.0);
    EXPECT_EQ(steepCopies.front().y, 10);
    EXPECT_NEAR(steepCopies.back().y, 110, 1);
}

TEST(EngineHelpers, RevealLineEndsWhereHundredthsNoLongerAddUp)
{
    // Far from the origin adding 0.01 no longer changes a single-precision
    // value; the walk stops instead of copying the same block for ever.
    RandomGenerator random;
    RecordingSurface s(10, 10, false);
    PatternContext ctx = ContextFor(s, random);
    // At 300000 the float spacing is 0.03125, more than twice 0.01, so x + 0.01 rounds back to x
    // and the walk stops after at most one copy.
    EngineHelpers::RevealLine(ctx, 300000.0f, 0.0f, 300010.0f, 0.0f, 1);
    EXPECT_LE(s.CopyCount(), 1);
    // Neither a vertical ray, which has no x to walk, nor an infinite end point may push the total
    // past one copy.
    EngineHelpers::RevealLine(ctx, 5.0f, 5.0f, 5.0f, 9.0f, 1);
    EngineHelpers::RevealLine(ctx, 0.0f, 0.0f, std::numeric_limits<float>::infinity(), 0.0f, 1);
    EXPECT_LE(s.CopyCount(), 1);
}

TEST(DrawPattern, NumbersOutsideTheCatalogueDrawNothing)
{
    for (int number : { 0, -1, 43, 32767, -32768 }) {
        RandomGenerator random;
        RecordingSurface s(40, 30);
        DrawPattern(s, random, static_cast<std::int16_t>(number), 1000);
        EXPECT_TRUE(s.Ops().empty()) << number;
        // A number outside 1 to 42 must not even draw a random value, so the generator stays at
        // its Start state.
        EXPECT_EQ(random.State(), RandomGenerator::Start) << number;
    }
}

TEST(DrawPattern, EveryPatternEndsOnTinyAndEmptySurfaces)
{
    // Empty surfaces, one-pixel lines in both directions, and an odd small size. CountingSurface
    // sets overran once a pattern passes its default limit.
    const QSize sizes[] = { { 0, 0 }, { 1, 1 }, { 1, 500 }, { 500, 1 }, { 0, 300 }, { 300, 0 }, { 11, 7 } };
    for (int number = 1; number <= 42; ++number) {
        for (const QSize size : sizes) {
            RandomGenerator random;
            CountingSurface s(size.width(), size.height());
            DrawPattern(s, random, static_cast<std::int16_t>(number), 1000);
            EXPECT_FALSE(s.overran) << "pattern " << number << " on " << size.width() << "x" << size.height();
        }
    }
}

TEST(DrawPattern, FailureShowsTheWholePictureAndReturns)
{
    const struct {
        int pattern;
        FailingSurface::FailOn on;
        long long after;
    } cases[] = {
        { 1, FailingSurface::FailOn::Copy, 3 },
        { 13, FailingSurface::FailOn::Copy, 100 },
        { 17, FailingSurface::FailOn::Yield, 50 },
        { 26, FailingSurface::FailOn::Pause, 0 },
        { 41, FailingSurface::FailOn::Yield, 1000 },
        { 42, FailingSurface::FailOn::Copy, 500 },
    };
    // Each case fails one chosen operation part way through a pattern, and DrawPattern must still
    // return normally.
    for (const auto& c : cases) {
        RandomGenerator random;
        FailingSurface s(64, 48, c.on, c.after);
        // The caught failure is reported on standard error, which is captured so the report can be
        // counted exactly once.
        testing::internal::CaptureStderr();
        DrawPattern(s, random, static_cast<std::int16_t>(c.pattern), 1000);
        const QString report = QString::fromStdString(testing::internal::GetCapturedStderr());
        ASSERT_TRUE(s.failed()) << c.pattern;
        EXPECT_EQ(report.count("surface failure"), 1) << c.pattern << ": " << report.toStdString();
        const auto copies = s.Copies();
        ASSERT_FALSE(copies.empty());
        // Recovery ends with one copy of the full 64 by 48 surface, so no pixel stays uncovered.
        EXPECT_EQ(
            QRect(copies.back().x, copies.back().y, copies.back().w, copies.back().h), QRect(0, 0, 64, 48))
            << c.pattern;
        EXPECT_EQ(s.UncoveredCount(), 0) << c.pattern;
    }

    // A curtain delay whose tenfold does not fit 16 bits is such a failure too.
    RandomGenerator random;
    RecordingSurface s(20, 10);
    testing::internal::CaptureStderr();
    // Pattern 6 with delay 4000: tenfold is 40000, past 32767. The report names the range, and the
    // only copy made is the full picture.
    DrawPattern(s, random, 6, 4000);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("curtain delay out of range"), std::string::npos);
    ASSERT_EQ(s.CopyCount(), 1);
    EXPECT_EQ(s.UncoveredCount(), 0);
}

TEST(DrawPattern, AStopOnPurposeShowsTheWholePictureWithoutAReport)
{
    class StoppingSurface : public RecordingSurface {
    public:
        using RecordingSurface::RecordingSurface;
        void Yield() override
        {
            RecordingSurface::Yield();
            // Throwing TransitionStopped at the fifth yield is the deliberate stop. The whole
            // picture is still shown, but unlike a failure nothing reaches standard error.
            if (YieldCount() == 5)
                throw TransitionStopped {};
        }
    };
    RandomGenerator random;
    StoppingSurface s(64, 48);
    testing::internal::CaptureStderr();
    DrawPattern(s, random, 13, 1000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.UncoveredCount(), 0);
}

TEST(DrawPattern, RandomParametersAreDrawnOnceBeforeTheRoutine)
{
    // On an empty surface the routines of 36 to 38 draw no random values of
    // their own, so what is left is the dispatcher's one draw; 39 and 40 get
    // fixed parameters and draw nothing.
    const struct {
        int pattern;
        int draws;
    } cases[] = { { 36, 1 }, { 37, 1 }, { 38, 1 }, { 39, 0 }, { 40, 0 } };
    for (const auto& c : cases) {
        RandomGenerator random;
        RecordingSurface s(0, 0, false);
        DrawPattern(s, random, static_cast<std::int16_t>(c.pattern), 1000);
        // A fresh generator advanced c.draws times gives the state DrawPattern must leave behind.
        RandomGenerator expected;
        for (int i = 0; i < c.draws; ++i)
            expected.Next();
        EXPECT_EQ(random.State(), expected.State()) << c.pattern;
    }
}

TEST(DrawPattern, SameRandomSequenceAfterRestart)
{
    // Patterns that draw random values repeat their pieces exactly after a
    // restart of the generator, and go on differently without one.
    for (int number : { 12, 27, 36, 41, 42 }) {
        RandomGenerator random;
        CopyListSurface first(60, 40);
        DrawPattern(first, random, static_cast<std::int16_t>(number), 2);
        CopyListSurface second(60, 40);
        DrawPattern(second, random, static_cast<std::int16_t>(number), 2);
        // Restart returns the generator to its start, so again must repeat first copy for copy,
        // while second, drawn from the continued sequence, must differ.
        random.Restart();
        CopyListSurface again(60, 40);
        DrawPattern(again, random, static_cast<std::int16_t>(number), 2);

        ASSERT_FALSE(first.copies.empty()) << number;
        EXPECT_TRUE(first.copies == again.copies) << number;
        const bool differs = first.copies != second.copies;
        EXPECT_TRUE(differs) << number;
    }
}

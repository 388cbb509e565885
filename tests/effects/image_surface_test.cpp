#include "core/event_loop_turns.h"
#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <climits>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Every pixel distinct, so a pixel from the wrong place shows.
QImage Gradient(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(10 * x % 256, 20 * y % 256, (x + y) % 256));
    return image;
}

QImage Black(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::black);
    return image;
}

} // namespace

TEST(ImageSurface, CopiesClipAgainstBothImages)
{
    const QImage source = Gradient(20, 10);
    const struct {
        QSize preview;
        QImage::Format format;
    } cases[] = { { { 20, 10 }, QImage::Format_RGB32 }, { { 15, 12 }, QImage::Format_RGB32 },
        { { 20, 10 }, QImage::Format_ARGB32_Premultiplied }, { { 20, 10 }, QImage::Format_RGB888 } };
    // Plain numbers, not QRect: a QRect of a block far off the surface would
    // overflow while computing its own right edge.
    struct Block {
        int x, y, w, h;
    };
    const std::vector<Block> blocks = { { -3, -2, 6, 5 }, { 18, 8, 5, 5 }, { 5, 5, 0, 3 }, { 5, 5, 3, -1 },
        { INT_MAX - 1, 0, 10, 10 }, { -5, 4, 3, 3 }, { 8, 1, 1, 1 }, { INT_MIN, INT_MIN, INT_MAX, INT_MAX } };
    for (const auto& c : cases) {
        QImage preview = Black(c.preview.width(), c.preview.height(), c.format);
        ImageSurface surface(source, preview, Pacing::Mode::Off);
        EXPECT_EQ(surface.Width(), 20);
        EXPECT_EQ(surface.Height(), 10);
        for (const Block& b : blocks)
            surface.Copy(b.x, b.y, b.w, b.h);
        EXPECT_EQ(preview.depth(), 32);
        EXPECT_EQ(surface.Clock().Copies(), static_cast<std::int64_t>(blocks.size()));
        for (int y = 0; y < preview.height(); ++y) {
            for (int x = 0; x < preview.width(); ++x) {
                bool copied = false;
                for (const Block& b : blocks) {
                    // 64-bit ends: the blocks far off the surface overflow int.
                    const long long right = static_cast<long long>(b.x) + b.w;
                    const long long bottom = static_cast<long long>(b.y) + b.h;
                    copied = copied || (x >= b.x && x < right && y >= b.y && y < bottom);
                }
                copied = copied && x < 20 && y < 10;
                const QRgb expected = copied ? source.pixel(x, y) : qRgb(0, 0, 0);
                ASSERT_EQ(preview.pixel(x, y), expected) << x << "," << y << " preview " << c.preview.width();
            }
        }
    }
}

TEST(ImageSurface, LinesAreSolidAndClipped)
{
    const QImage source = Gradient(10, 8);
    QImage preview = Black(10, 8);
    ImageSurface surface(source, preview, Pacing::Mode::Off);
    const QRgb grey = qRgb(40, 40, 40);
    surface.Line(-5, 2, 30, 2, grey); // horizontal, wider than the preview
    surface.Line(3, -10, 3, 100, grey); // vertical, taller
    surface.Line(0, 7, 7, 0, grey); // diagonal
    surface.Line(0, 50, 10, 50, grey); // wholly outside
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool onLine = y == 2 || x == 3 || x + y == 7;
            ASSERT_EQ(preview.pixel(x, y), onLine ? grey : qRgb(0, 0, 0)) << x << "," << y;
        }
}

TEST(ImageSurface, ABlockCopiedAgainAfterALineIsRedrawn)
{
    // A copy repeated straight away may be skipped, one after a shadow line
    // must not be: the curtains draw their shadow and copy over it.
    const QImage source = Gradient(10, 8);
    QImage preview = Black(10, 8);
    ImageSurface surface(source, preview, Pacing::Mode::Off);
    surface.Copy(0, 0, 10, 1);
    surface.Copy(0, 0, 10, 1);
    surface.Line(0, 0, 10, 0, qRgb(40, 40, 40));
    surface.Copy(0, 0, 10, 1);
    for (int x = 0; x < 10; ++x)
        ASSERT_EQ(preview.pixel(x, 0), source.pixel(x, 0)) << x;
    EXPECT_EQ(surface.Clock().Copies(), 3);
}

TEST(ImageSurface, PresentsTheDirtyAreaOnYieldsOnly)
{
    const QImage source = Gradient(100, 80);
    QImage preview = Black(100, 80);
    ImageSurface surface(source, preview, Pacing::Mode::Simulated);
    std::vector<QRegion> presented;
    surface.SetPresenter([&](const QRegion& r) { presented.push_back(r); });
    surface.BeginTransition();

    // However many copies, nothing is presented until a yield is due.
    for (int i = 0; i < 1000; ++i)
        surface.Copy(10 + i % 5, 20, 3, 3);
    surface.Copy(50, 60, 2, 2);
    EXPECT_TRUE(presented.empty());

    // A frame's worth of yields presents the bounding area of the copies once.
    const int yieldsPerFrame = static_cast<int>(Pacing::FrameNs / Pacing::YieldCostNs);
    for (int i = 0; i < yieldsPerFrame; ++i)
        surface.Yield();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].boundingRect(), QRect(QPoint(10, 20), QPoint(51, 61)));

    // Nothing new: no further present; the end of the transition shows the rest.
    for (int i = 0; i < yieldsPerFrame; ++i)
        surface.Yield();
    EXPECT_EQ(presented.size(), 1u);
    surface.Copy(0, 0, 1, 1);
    surface.EndTransition();
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[1].boundingRect(), QRect(0, 0, 1, 1));
    EXPECT_EQ(
        surface.Clock().VirtualNs(), 1002 * Pacing::CopyCostNs + 2 * yieldsPerFrame * Pacing::YieldCostNs);
}

TEST(ImageSurface, WithPacingOffOnlyTheEndIsPresented)
{
    const QImage source = Gradient(64, 48);
    QImage preview = Black(64, 48);
    ImageSurface surface(source, preview, Pacing::Mode::Off);
    int presents = 0;
    QRegion last;
    surface.SetPresenter([&](const QRegion& r) {
        ++presents;
        last = r;
    });
    RandomGenerator random;
    DrawPattern(surface, random, 1, 1000);
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(last.boundingRect(), QRect(0, 0, 64, 48));
    EXPECT_EQ(surface.Clock().Yields(), 49 * 1002);
    EXPECT_EQ(preview, source);
}

TEST(ImageSurface, RealTimeYieldRunsTheEventLoopAndPausePresentsFirst)
{
    const QImage source = Gradient(30, 20);
    QImage preview = Black(30, 20);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    std::vector<QRect> presented;
    surface.SetPresenter([&](const QRegion& r) { presented.push_back(r.boundingRect()); });
    surface.BeginTransition();

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    surface.Yield();
    EXPECT_TRUE(ran);

    // The area drawn so far is on screen before the slideshow's pause runs.
    surface.Copy(2, 3, 4, 5);
    std::size_t presentedAtPause = 0;
    surface.SetPauseFunction([&] { presentedAtPause = presented.size(); });
    surface.Pause();
    ASSERT_EQ(presentedAtPause, 1u);
    EXPECT_EQ(presented.back(), QRect(2, 3, 4, 5));

    // Without a pause function the pause returns at once.
    ImageSurface plain(source, preview, turns);
    plain.Pause();

    // Following the real clock needs the event loop's owner.
    EXPECT_THROW(ImageSurface(source, preview, Pacing::Mode::RealTime), std::invalid_argument);
}

TEST(ImageSurface, RealTimeFollowsTheVirtualClock)
{
    const QImage source = Gradient(40, 30);
    QImage preview = Black(40, 30);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    int presents = 0;
    surface.SetPresenter([&](const QRegion&) { ++presents; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);

    surface.BeginTransition();
    QElapsedTimer real;
    real.start();
    // 100 ms of virtual time in yields, with a copy in every frame.
    const int yields = static_cast<int>(100'000'000 / Pacing::YieldCostNs);
    for (int i = 0; i < yields; ++i) {
        if (i % 1000 == 0)
            surface.Copy(i % 40, 0, 1, 30);
        surface.Yield();
    }
    surface.EndTransition();
    // It waited for the clock (a lower bound, not a speed figure), kept the
    // event loop running meanwhile and presented frame by frame.
    EXPECT_GE(real.elapsed(), 60);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(presents, 3);
}

TEST(ImageSurface, ShallowCopiesTakenDuringAYieldStayUntouched)
{
    const QImage source = Gradient(16, 16);
    QImage preview = Black(16, 16);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    surface.BeginTransition();
    QImage snapshot;
    QTimer::singleShot(0, [&] { snapshot = preview; });
    surface.Yield();
    ASSERT_FALSE(snapshot.isNull());
    surface.Copy(0, 0, 16, 16);
    EXPECT_EQ(snapshot, Black(16, 16));
    EXPECT_EQ(preview, source);
}

TEST(ImageSurface, ADestinationChangedInsideAYieldEndsTheTransitionUntouched)
{
    // A resize, the switch to full screen or a closing preview replaces the
    // image while a pattern yields; the pattern must not write on.
    const QImage source = Gradient(120, 90);
    const struct {
        const char* what;
        std::function<void(QImage&)> change;
    } cases[] = {
        { "shrunk", [](QImage& p) { p = Black(30, 20); } },
        { "grown", [](QImage& p) { p = Black(300, 200); } },
        { "reformatted", [](QImage& p) { p.convertTo(QImage::Format_ARGB32_Premultiplied); } },
        { "dropped", [](QImage& p) { p = QImage(); } },
    };
    for (const auto& c : cases) {
        QImage preview = Black(120, 90);
        EventLoopTurns turns;
        ImageSurface surface(source, preview, turns);
        QImage changed;
        QTimer::singleShot(0, [&] {
            c.change(preview);
            changed = preview;
        });
        RandomGenerator random;
        DrawPattern(surface, random, 1, 1000);
        EXPECT_TRUE(surface.TargetLost()) << c.what;
        EXPECT_EQ(preview, changed) << c.what;
        // It ended at the first turn of the event loop, not 49 passes later.
        EXPECT_LT(surface.Clock().Yields(), 1002) << c.what;
    }
}

TEST(ImageSurface, AStopRequestEndsTheTransitionWithTheWholePicture)
{
    const QImage source = Gradient(160, 120);
    const struct {
        const char* what;
        int pattern;
        bool fromPause; // asked for inside the pause that pattern 26 takes half-way
    } cases[] = { { "fireworks", 41, false }, { "curtain", 6, false }, { "rhombus", 26, true } };
    for (const auto& c : cases) {
        QImage preview = Black(160, 120);
        EventLoopTurns turns;
        ImageSurface surface(source, preview, turns);
        if (c.fromPause)
            surface.SetPauseFunction([&] { surface.RequestStop(); });
        else
            QTimer::singleShot(30, [&] { surface.RequestStop(); });
        RandomGenerator random;
        DrawPattern(surface, random, static_cast<std::int16_t>(c.pattern), 1000);
        EXPECT_TRUE(surface.StopRequested()) << c.what;
        EXPECT_EQ(preview, source) << c.what;
        // Fireworks alone yields tens of millions of times when left to run.
        EXPECT_LT(surface.Clock().Yields(), 1'000'000) << c.what;
    }
}

TEST(ImageSurface, AStopRequestedBeforeTheFirstYieldStillShowsThePicture)
{
    const QImage source = Gradient(40, 30);
    QImage preview = Black(40, 30);
    ImageSurface surface(source, preview, Pacing::Mode::Off);
    surface.RequestStop();
    RandomGenerator random;
    DrawPattern(surface, random, 41, 1000);
    EXPECT_EQ(surface.Clock().Yields(), 0);
    EXPECT_EQ(preview, source);
}

// The screen only learns of the areas presented. Mirroring each of them from
// the preview onto a screen image must leave the screen equal to the preview
// after every present, for every pattern: a change left out of a present would
// stay stale on the screen.
TEST(ImageSurface, EveryPresentBringsTheScreenUpToDate)
{
    const QImage source = Gradient(97, 61);
    for (int pattern = 1; pattern <= 42; ++pattern) {
        QImage preview = Black(97, 61);
        QImage screen = preview;
        ImageSurface surface(source, preview, Pacing::Mode::Simulated);
        int presents = 0;
        int stale = 0;
        surface.SetPresenter([&](const QRegion& area) {
            ++presents;
            for (const QRect& r : area)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        screen.setPixel(x, y, preview.pixel(x, y));
            stale += screen != preview;
        });
        RandomGenerator random;
        DrawPattern(surface, random, static_cast<std::int16_t>(pattern), 1000);
        EXPECT_GT(presents, 0) << "pattern " << pattern;
        EXPECT_EQ(stale, 0) << "pattern " << pattern << ": presents that left part of the screen stale";
        // Some patterns end with a shadow line or miss a corner on purpose:
        // the screen shows the preview as it ended, whatever that is.
        EXPECT_EQ(screen, preview) << "pattern " << pattern;
    }
}

TEST(ImageSurface, APatternThatNeverYieldsIsStillShownFrameByFrame)
{
    // Pattern 13 copies every pixel without a yield: 480,000 copies, 120 ms
    // on the clock. The frames it fills are shown as they fall due and the
    // event loop runs meanwhile; the clock counts no yield for it.
    const QImage source = Gradient(800, 600);
    QImage preview = Black(800, 600);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    int presents = 0;
    surface.SetPresenter([&](const QRegion&) { ++presents; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    RandomGenerator random;
    DrawPattern(surface, random, 13, 1000);
    EXPECT_GE(presents, 3);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(surface.Clock().Yields(), 0);
    EXPECT_EQ(preview, source);
}

TEST(ImageSurface, AStopRequestEndsAPatternThatNeverYields)
{
    const QImage source = Gradient(800, 600);
    QImage preview = Black(800, 600);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    QTimer::singleShot(30, [&] { surface.RequestStop(); });
    RandomGenerator random;
    DrawPattern(surface, random, 13, 1000);
    EXPECT_TRUE(surface.StopRequested());
    EXPECT_LT(surface.Clock().Copies(), 800 * 600);
    EXPECT_EQ(preview, source);
}

TEST(ImageSurface, TheWholePictureCopiedAfterAStopIsNotStoppedAgain)
{
    // The last copy before the clock is next asked falls after the stop.
    const QImage source = Gradient(40, 30);
    QImage preview = Black(40, 30);
    EventLoopTurns turns;
    ImageSurface surface(source, preview, turns);
    surface.BeginTransition();
    const int copiesToACheck = static_cast<int>(Pacing::EventTurnNs / Pacing::CopyCostNs);
    for (int i = 1; i < copiesToACheck; ++i)
        surface.Copy(0, 0, 1, 1);
    surface.RequestStop();
    EXPECT_NO_THROW(surface.Copy(0, 0, 40, 30));
    EXPECT_EQ(preview, source);
}

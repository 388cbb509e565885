// The image surface draws pixel runs and runs of yields in one call each; it
// must show exactly what the same operations made one by one show.
#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace {

// Every pixel different from its neighbours, so a pixel from the wrong place shows.
QImage Noise(int w, int h, std::uint32_t seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u)
                ^ (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
            v ^= v >> 15;
            v *= 0x2C1B3C6Du;
            v ^= v >> 13;
            image.setPixel(x, y, 0xFF000000u | v);
        }
    return image;
}

// Hands every operation to an image surface one at a time: the pixel runs
// and yield runs fall back to the interface's own loops over Copy and Yield.
class OneByOne : public EffectSurface {
public:
    explicit OneByOne(ImageSurface& inner)
        : m_inner(inner)
    {
    }
    int Width() const override { return m_inner.Width(); }
    int Height() const override { return m_inner.Height(); }
    void Copy(int x, int y, int w, int h) override { m_inner.Copy(x, y, w, h); }
    void Line(int x1, int y1, int x2, int y2, QRgb colour) override { m_inner.Line(x1, y1, x2, y2, colour); }
    void Yield() override { m_inner.Yield(); }
    void Pause() override { m_inner.Pause(); }
    void BeginTransition() override { m_inner.BeginTransition(); }
    void EndTransition() override { m_inner.EndTransition(); }

private:
    ImageSurface& m_inner;
};

struct Drawn {
    std::vector<QImage> frames; // every presented frame, the last one the end
    std::vector<QRect> areas; // what each present said had changed
    std::int64_t copies = 0;
    std::int64_t yields = 0;
};

Drawn Draw(int pattern, int w, int h, bool oneByOne)
{
    const QImage source = Noise(w, h, 1);
    QImage preview = Noise(w, h, 2);
    ImageSurface surface(source, preview, Pacing::Mode::Simulated);
    Drawn run;
    surface.SetPresenter([&](const QRegion& area) {
        run.frames.push_back(preview.copy());
        run.areas.push_back(area.boundingRect());
    });
    RandomGenerator random;
    OneByOne slow(surface);
    EffectSurface& target = oneByOne ? static_cast<EffectSurface&>(slow) : surface;
    DrawPattern(target, random, static_cast<std::int16_t>(pattern), 1000);
    run.copies = surface.Clock().Copies();
    run.yields = surface.Clock().Yields();
    return run;
}

} // namespace

TEST(BatchedSurface, EveryPatternShowsTheSameFramesAsOneOperationAtATime)
{
    // Odd sizes, a portrait one and a single row: the runs clip on every edge.
    const QSize sizes[] = { { 37, 23 }, { 19, 41 }, { 9, 1 } };
    for (const QSize size : sizes) {
        for (int pattern = 1; pattern <= 42; ++pattern) {
            const Drawn fast = Draw(pattern, size.width(), size.height(), false);
            const Drawn slow = Draw(pattern, size.width(), size.height(), true);
            const std::string where = "pattern " + std::to_string(pattern) + " at "
                + std::to_string(size.width()) + "x" + std::to_string(size.height());
            EXPECT_EQ(fast.copies, slow.copies) << where;
            EXPECT_EQ(fast.yields, slow.yields) << where;
            EXPECT_EQ(fast.areas, slow.areas) << where;
            ASSERT_EQ(fast.frames.size(), slow.frames.size()) << where;
            for (std::size_t i = 0; i < fast.frames.size(); ++i)
                ASSERT_EQ(fast.frames[i], slow.frames[i]) << where << ", frame " << i;
        }
    }
}

TEST(BatchedSurface, PixelRunsClipLikeSinglePixels)
{
    // Runs in all nine directions from inside, outside and across the edges
    // of a 7 x 5 surface, some far longer than the surface.
    const QImage source = Noise(7, 5, 3);
    const int starts[][2] = { { 0, 0 }, { 6, 4 }, { 3, 2 }, { -3, 1 }, { 9, -2 }, { -1, 6 }, { 2, 40 } };
    const int counts[] = { 0, 1, 4, 12, 60 };
    for (const auto& start : starts)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (const int count : counts) {
                    QImage fastImage = Noise(7, 5, 4);
                    QImage slowImage = fastImage.copy();
                    ImageSurface fast(source, fastImage, Pacing::Mode::Off);
                    ImageSurface slow(source, slowImage, Pacing::Mode::Off);
                    QRegion fastArea;
                    QRegion slowArea;
                    fast.SetPresenter([&](const QRegion& r) { fastArea = r; });
                    slow.SetPresenter([&](const QRegion& r) { slowArea = r; });
                    fast.CopyPixelRun(start[0], start[1], dx, dy, count);
                    for (int i = 0; i < count; ++i)
                        slow.Copy(start[0] + i * dx, start[1] + i * dy, 1, 1);
                    fast.EndTransition();
                    slow.EndTransition();
                    const auto where = testing::Message()
                        << "from " << start[0] << "," << start[1] << " step " << dx << "," << dy << " count "
                        << count;
                    EXPECT_EQ(fastImage, slowImage) << where;
                    EXPECT_EQ(fastArea, slowArea) << where;
                    EXPECT_EQ(fast.Clock().Copies(), slow.Clock().Copies()) << where;
                }
}

TEST(BatchedSurface, AStopAskedForAtAFrameEndsARunOfYieldsThere)
{
    const QImage source = Noise(8, 8, 5);
    QImage preview = Noise(8, 8, 6);
    ImageSurface surface(source, preview, Pacing::Mode::Simulated);
    surface.SetPresenter([&](const QRegion&) { surface.RequestStop(); });
    surface.BeginTransition();
    surface.Copy(0, 0, 2, 2);
    // A frame falls due after 10 000 yields; the stop asked for while it is
    // shown ends the run, as the yield after it would have.
    EXPECT_THROW(surface.Yields(20'000), TransitionStopped);
}

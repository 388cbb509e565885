/*
 * Checks DirtyArea, which gathers rectangles and pixel runs and hands them back as a QRegion
 * through Take. Each case draws through Drawn, which feeds the area and also records every pixel
 * touched. The region must then contain each recorded pixel and hold no more than the case's
 * bound. Later tests check that Take and Clear both leave the area empty, and that a coarse area,
 * made with true as the third argument, reports a single bounding box.
 */
#include "effects/dirty_area.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <functional>
#include <set>
#include <utility>

namespace {

constexpr int W = 3840;
constexpr int H = 2160;

// Sums the rectangle areas in 64 bits. Because a QRegion's rectangles never overlap, this is the
// region's pixel count.
std::int64_t Area(const QRegion& region)
{
    std::int64_t area = 0;
    for (const QRect& r : region)
        area += static_cast<std::int64_t>(r.width()) * r.height();
    return area;
}

// What the drawing added, pixel by pixel, beside the area itself.
struct Drawn {
    DirtyArea area { W, H, false };
    std::set<std::pair<int, int>> pixels;

    void Rect(int x, int y, int w, int h)
    {
        // AddRect takes exclusive right and bottom edges, so a 12 by 11 block at (5, 5) is passed
        // as 5, 5, 17, 16.
        area.AddRect(x, y, x + w, y + h);
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                pixels.insert({ i, j });
    }
    void Run(int x, int y, int dx, int dy, int count)
    {
        // Adds count pixels, each a step of (dx, dy) from the last. For example, (0, k, 1, -1, k +
        // 1) walks from (0, k) up to (k, 0).
        area.AddRun(x, y, dx, dy, count);
        for (int i = 0; i < count; ++i)
            pixels.insert({ x + i * dx, y + i * dy });
    }
};

} // namespace

// Whatever was drawn is inside the region presented, and the region stays
// close to what was drawn rather than to its bounding box.
TEST(DirtyArea, CoversEveryPixelDrawnAndLittleElse)
{
    const struct {
        const char* what;
        std::function<void(Drawn&)> draw;
        std::int64_t atMost; // pixels the region may hold
    } cases[] = {
        { "a hundred scattered blocks (a frame of fireworks)",
            [](Drawn& d) {
                for (int i = 0; i < 100; ++i)
                    d.Rect((i * 397) % (W - 12), (i * 211) % (H - 11), 12, 11);
            },
            100 * 12 * 11 },
        { "a curtain row with its shadow lines",
            [](Drawn& d) {
                d.Rect(0, 500, W, 1);
                for (int s = 1; s <= 30; ++s)
                    d.Rect(0, 500 + s, W, 1);
            },
            W * 31 },
        { "more blocks than are kept as rectangles",
            [](Drawn& d) {
                // The blocks are 4 high but start 5 rows apart, so none overlap and the bound
                // equals their exact total: past MaxRects the region still may not gain a pixel.
                for (int i = 0; i < 3 * DirtyArea::MaxRects; ++i)
                    d.Rect((i * 37) % 1000, i * 5, 4, 4);
            },
            3 * DirtyArea::MaxRects * 4 * 4 },
        { "sixty anti-diagonals of a sweep",
            [](Drawn& d) {
                // Diagonal k puts one pixel on each of rows 0 to k. The 60 diagonals share rows,
                // so each of the 2060 rows may hold a span of about 60 plus RowSlack.
                for (int k = 2000; k < 2060; ++k)
                    d.Run(0, k, 1, -1, k + 1);
            },
            2060 * (60 + DirtyArea::RowSlack) },
        // Row spans join what shares a row: the block and the diagonal rows.
        { "blocks, then a diagonal: the blocks stay in",
            [](Drawn& d) {
                // The diagonal starts on the block's rows 100 to 139, so each of those 40 rows may
                // span x 100 to 3049, which is 2950 pixels. The other 460 diagonal rows each get
                // one pixel plus RowSlack, and the far block keeps its own 64 pixels.
                d.Rect(3000, 100, 50, 40);
                d.Rect(10, 2000, 8, 8);
                d.Run(100, 100, 1, 1, 500);
            },
            40 * 2950 + 460 * (1 + DirtyArea::RowSlack) + 8 * 8 },
        { "straight runs are blocks",
            [](Drawn& d) {
                // The bound is exact: a horizontal run and a vertical run must each come back as a
                // block with no slack.
                d.Run(5, 7, 1, 0, 300);
                d.Run(900, 1000, 0, -1, 400);
            },
            300 + 400 },
    };
    for (const auto& c : cases) {
        Drawn d;
        c.draw(d);
        const QRegion region = d.area.Take();
        for (const auto& [x, y] : d.pixels)
            ASSERT_TRUE(region.contains(QPoint(x, y))) << c.what << " misses " << x << "," << y;
        EXPECT_LE(Area(region), c.atMost) << c.what;
        // Taken means clean.
        EXPECT_TRUE(d.area.IsEmpty()) << c.what;
        EXPECT_TRUE(d.area.Take().isEmpty()) << c.what;
    }
}

TEST(DirtyArea, StartsAfreshAfterTakeAndClear)
{
    DirtyArea area(100, 80, false);
    area.AddRun(0, 79, 1, -1, 80); // turns into row spans
    area.Take();
    area.AddRect(10, 10, 20, 20);
    EXPECT_EQ(area.Take(), QRegion(10, 10, 10, 10));

    area.AddRun(0, 0, 1, 1, 80);
    area.Clear();
    EXPECT_TRUE(area.IsEmpty());
    area.AddRect(1, 2, 3, 4);
    EXPECT_EQ(area.Take(), QRegion(1, 2, 2, 2));
}

TEST(DirtyArea, ACoarseAreaKeepsTheBoundingBox)
{
    // true makes the area coarse. A 2 by 2 block at (10, 10) and a run from (50, 60) up to (54,
    // 56) come back as one box covering x 10 to 54 and y 10 to 60, which is 45 by 51.
    DirtyArea area(100, 80, true);
    area.AddRect(10, 10, 12, 12);
    area.AddRun(50, 60, 1, -1, 5);
    EXPECT_EQ(area.Take(), QRegion(10, 10, 45, 51));
}

/*
 * Runs the band and curtain patterns 1 to 11 on a RecordingSurface, which logs copies, lines and
 * yields. The tests check the order of copied rows and columns, the grey shadow lines, the yield
 * counts, and that no pixel is left uncovered. One test instead draws real images through an
 * ImageSurface and inspects the preview pixels. Every run starts from a fresh default
 * RandomGenerator, so the results are repeatable.
 */
#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"
#include "effects/recording_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace {

using Op = RecordingSurface::Op;

// Keeps only the copy operations, in the order they were drawn.
std::vector<QRect> CopyRects(const RecordingSurface& s)
{
    std::vector<QRect> rects;
    for (const Op& op : s.Copies())
        rects.emplace_back(op.x, op.y, op.w, op.h);
    return rects;
}

// Expected one-pixel-high rows across width w; Columns below is the same for one-pixel-wide
// columns of height h.
std::vector<QRect> Rows(int w, std::initializer_list<int> ys)
{
    std::vector<QRect> rects;
    for (int y : ys)
        rects.emplace_back(0, y, w, 1);
    return rects;
}

std::vector<QRect> Columns(int h, std::initializer_list<int> xs)
{
    std::vector<QRect> rects;
    for (int x : xs)
        rects.emplace_back(x, 0, 1, h);
    return rects;
}

// No bounds check: from + count must not exceed v.size().
std::vector<QRect> Slice(const std::vector<QRect>& v, std::size_t from, std::size_t count)
{
    return { v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + count) };
}

// The default delay is 1000, and the pattern number is narrowed to the int16 that DrawPattern
// takes.
RecordingSurface RunPattern(int pattern, int w, int h, std::int16_t delay = 1000)
{
    RandomGenerator random;
    RecordingSurface s(w, h);
    DrawPattern(s, random, static_cast<std::int16_t>(pattern), delay);
    return s;
}

} // namespace

TEST(Blinds, OrderOfLinesAndPausesOnASurface100High)
{
    const struct {
        int pattern;
        std::size_t total;
        std::vector<QRect> head;
        std::vector<QRect> tail;
    } cases[] = {
        { 1, 101, Rows(30, { 0, 20, 40, 60, 80, 100, 1, 21 }), Rows(30, { 19, 39, 59, 79, 99 }) },
        { 2, 106, Rows(30, { 20, 40, 60, 80, 100, 19, 39 }), Rows(30, { 0, 20, 40, 60, 80, 100 }) },
        { 3, 101, Columns(30, { 0, 20, 40, 60, 80, 100, 1, 21 }), Columns(30, { 19, 39, 59, 79, 99 }) },
        { 4, 106, Columns(30, { 20, 40, 60, 80, 100, 19, 39 }), Columns(30, { 0, 20, 40, 60, 80, 100 }) },
    };
    for (const auto& c : cases) {
        // Rows need the height of 100, columns the width.
        const bool rows = c.pattern <= 2;
        // Patterns 1 and 2 draw rows and patterns 3 and 4 draw columns, so the side of 100 is the
        // height or the width accordingly.
        const RecordingSurface s = RunPattern(c.pattern, rows ? 30 : 100, rows ? 100 : 30);
        const auto copies = CopyRects(s);
        ASSERT_EQ(copies.size(), c.total) << c.pattern;
        EXPECT_EQ(Slice(copies, 0, c.head.size()), c.head) << c.pattern;
        EXPECT_EQ(Slice(copies, copies.size() - c.tail.size(), c.tail.size()), c.tail) << c.pattern;
        // Every line is followed by pause(1000): 1002 yields.
        EXPECT_EQ(s.YieldCount(), static_cast<long long>(c.total) * 1002) << c.pattern;
        // Checks that a yield comes directly after the first copy.
        EXPECT_EQ(s.Ops()[1].kind, Op::Yield);
        EXPECT_EQ(s.UncoveredCount(), 0) << c.pattern;
    }
}

TEST(Blinds, GridRunsItsIndexToTheLongerSide)
{
    // Pattern 5 on 400 x 300 with pause(0). Each of the 401 steps copies a column, then a row.
    const RecordingSurface s = RunPattern(5, 400, 300, 0);
    const auto copies = CopyRects(s);
    ASSERT_EQ(copies.size(), 2u * 401);
    EXPECT_EQ(Slice(copies, 0, 4),
        (std::vector<QRect> { { 0, 0, 1, 300 }, { 0, 0, 400, 1 }, { 20, 0, 1, 300 }, { 0, 20, 400, 1 } }));
    EXPECT_EQ(
        Slice(copies, copies.size() - 2, 2), (std::vector<QRect> { { 399, 0, 1, 300 }, { 0, 399, 400, 1 } }));
    // Row 380 lies below the 300-high surface but is still copied, because the index runs over the
    // width of 400.
    EXPECT_NE(std::find(copies.begin(), copies.end(), QRect(0, 380, 400, 1)), copies.end());
    EXPECT_EQ(s.YieldCount(), 401 * 2); // pause(0): two yields per step
    EXPECT_EQ(s.UncoveredCount(), 0);
}

TEST(Curtains, ShadowLinesFollowTheEdge)
{
    const RecordingSurface s = RunPattern(6, 50, 40);
    const auto& ops = s.Ops();
    // First step: the row, 30 grey lines below it, then pause(10 000).
    ASSERT_GE(ops.size(), 32u);
    EXPECT_EQ(ops[0].kind, Op::Copy);
    EXPECT_EQ(QRect(ops[0].x, ops[0].y, ops[0].w, ops[0].h), QRect(0, 0, 50, 1));
    // The grey rises by 10 from 40. From the 23rd line on it would pass 255 (40 + 22 x 10 = 260),
    // so it stays at 255.
    const int greys[30] = { 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200,
        210, 220, 230, 240, 250, 255, 255, 255, 255, 255, 255, 255, 255 };
    for (int s = 1; s <= 30; ++s) {
        const Op& line = ops[s];
        ASSERT_EQ(line.kind, Op::Line);
        // A Line op keeps its end point in w and h.
        EXPECT_EQ(QRect(QPoint(line.x, line.y), QPoint(line.w, line.h)), QRect(QPoint(0, s), QPoint(50, s)));
        EXPECT_EQ(line.colour, qRgb(greys[s - 1], greys[s - 1], greys[s - 1])) << s;
    }
    // For height 40 there are 41 steps, each with 30 shadow lines and 10 002 yields.
    EXPECT_EQ(s.YieldCount(), 41 * 10002);
    EXPECT_EQ(s.LineCount(), 41 * 30);

    // Pattern 7 copies a block k rows high from row k - 1; pattern 9 likewise
    // for columns; the vertical curtains pause a tenth as long.
    const RecordingSurface up = RunPattern(7, 50, 40);
    // The last copy of pattern 7 sits at row -1 with height 0.
    EXPECT_EQ(CopyRects(up).front(), QRect(0, 39, 50, 40));
    EXPECT_EQ(CopyRects(up).back(), QRect(0, -1, 50, 0));
    const RecordingSurface left = RunPattern(9, 50, 40);
    EXPECT_EQ(CopyRects(left).front(), QRect(49, 0, 50, 40));
    // For width 50 there are 51 steps, each yielding 1002 times: the tenth-length pause.
    EXPECT_EQ(left.YieldCount(), 51 * 1002);
    const RecordingSurface right = RunPattern(8, 50, 40);
    // Pattern 8's first shadow line is vertical, at x = 1 from y = 0 to 40.
    EXPECT_EQ(right.Ops()[1].kind, Op::Line);
    EXPECT_EQ(QRect(QPoint(right.Ops()[1].x, right.Ops()[1].y), QPoint(right.Ops()[1].w, right.Ops()[1].h)),
        QRect(QPoint(1, 0), QPoint(1, 40)));
}

TEST(Curtains, GreyLeftOnThePreview)
{
    // Real pixels: white picture over a black preview. The last real step of
    // patterns 7 and 9 shades the line it has just copied, and the step before
    // it shades the second line, which no later copy reaches.
    const struct {
        int pattern;
        std::vector<QPoint> grey; // first pixel of each grey row or column
        bool rows;
    } cases[] = {
        { 6, {}, true },
        { 7, { { 0, 0 }, { 0, 1 } }, true },
        { 8, {}, false },
        { 9, { { 0, 0 }, { 1, 0 } }, false },
    };
    for (const auto& c : cases) {
        QImage source(64, 48, QImage::Format_RGB32);
        source.fill(Qt::white);
        QImage preview(64, 48, QImage::Format_RGB32);
        preview.fill(Qt::black);
        // Pacing is off, so only the final pixels are checked.
        ImageSurface surface(source, preview, Pacing::Mode::Off);
        RandomGenerator random;
        DrawPattern(surface, random, static_cast<std::int16_t>(c.pattern), 1);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool shaded = false;
                for (QPoint p : c.grey)
                    shaded = shaded || (c.rows ? y == p.y() : x == p.x());
                // 40 is the first and darkest shadow grey.
                const QRgb expected = shaded ? qRgb(40, 40, 40) : qRgb(255, 255, 255);
                ASSERT_EQ(preview.pixel(x, y), expected)
                    << "pattern " << c.pattern << " at " << x << "," << y;
            }
        }
    }
}

TEST(DiagonalSplits, BoundsGrowByRoundedSteps)
{
    // 400 x 300: r = 0.75, the first pass's bounds are 0, 15, 30, 45 ...
    const RecordingSurface s = RunPattern(10, 400, 300, 0);
    const auto copies = CopyRects(s);
    ASSERT_EQ(copies.size(), 2u * 401);
    EXPECT_EQ(Slice(copies, 0, 4),
        (std::vector<QRect> { { 0, 0, 1, 0 }, { 20, 0, 1, 15 }, { 40, 0, 1, 30 }, { 60, 0, 1, 45 } }));
    // The first pass steps x by 20 from 0 to 400 in 21 copies, so its 21st copy spans the full
    // height of 300.
    EXPECT_EQ(copies[20], QRect(400, 0, 1, 300));
    EXPECT_EQ(copies[21], QRect(1, 0, 1, 0)); // second pass starts again from 0
    // From copy 401 on, the bounds become the start rows and every copy reaches down to 300.
    EXPECT_EQ(Slice(copies, 401, 3),
        (std::vector<QRect> { { 0, 0, 1, 300 }, { 20, 15, 1, 300 }, { 40, 30, 1, 300 } }));
    // 2 passes x 401 steps x 2 yields at pause(0) = 1604.
    EXPECT_EQ(s.YieldCount(), 2 * 401 * 2);
    EXPECT_EQ(s.UncoveredCount(), 0);

    const RecordingSurface falling = RunPattern(11, 400, 300, 0);
    const auto down = CopyRects(falling);
    // Pattern 11 shrinks the heights instead: 300, 285, 270.
    EXPECT_EQ(
        Slice(down, 0, 3), (std::vector<QRect> { { 0, 0, 1, 300 }, { 20, 0, 1, 285 }, { 40, 0, 1, 270 } }));
    EXPECT_EQ(Slice(down, 401, 2), (std::vector<QRect> { { 0, 300, 1, 300 }, { 20, 285, 1, 300 } }));
    EXPECT_EQ(falling.UncoveredCount(), 0);

    // 70 x 30: 20 x r = 8.571..., rounded after every addition: 0, 9, 18, 27
    // (not 0, 9, 17, 26 as rounding each multiple would give).
    const auto odd = CopyRects(RunPattern(10, 70, 30, 0));
    // Each bound adds the rounded step to the previous one: 9 + 9 = 18, then 27.
    EXPECT_EQ(Slice(odd, 0, 4),
        (std::vector<QRect> { { 0, 0, 1, 0 }, { 20, 0, 1, 9 }, { 40, 0, 1, 18 }, { 60, 0, 1, 27 } }));
}

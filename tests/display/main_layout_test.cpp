#include "display/main_layout.h"

#include <gtest/gtest.h>

using MainLayout::Geometry;
using MainLayout::Rect;

namespace {
// Lefts of the buttons in the order close, screen saver, wallpaper, reload.
std::array<int, 4> ButtonLefts(const Geometry& g)
{
    return { g.cmdOperation[0].Left, g.cmdOperation[1].Left, g.cmdOperation[2].Left, g.cmdOperation[3].Left };
}
} // namespace

TEST(MainLayout, RoundsHalvesToEvenAndPicksAsDocumented)
{
    EXPECT_EQ(MainLayout::Nearest(2.5), 2);
    EXPECT_EQ(MainLayout::Nearest(3.5), 4);
    EXPECT_EQ(MainLayout::Nearest(-2.5), -2);
    EXPECT_EQ(MainLayout::Nearest(3000.4), 3000);
    EXPECT_EQ(MainLayout::MaxLong(3, 7), 7);
    EXPECT_EQ(MainLayout::MinLong(3, 7), 3);
}

TEST(MainLayout, NormalWindowTable)
{
    struct Case {
        int width, height;
        Rect list, preview, splitter;
        int scrollTop, buttonTop;
        std::array<int, 4> buttonLefts; // close, screen saver, wallpaper, reload
    };
    const Case cases[] = {
        { 9000, 6000, { 80, 340, 2890, 4150 }, { 3090, 340, 5700, 4450 }, { 3000, 340, 60, 4450 }, 4540, 4890,
            { 7000, 3210, 1315, 5105 } },
        // Too narrow for the rules: the lower bounds keep every control on.
        { 900, 6000, { 80, 340, 300, 4150 }, { 390, 340, 300, 4450 }, { 300, 340, 60, 4450 }, 4540, 4890,
            { 200, 200, 200, 200 } },
        // Minimised: heights fall to their lower bounds.
        { 0, 0, { 80, 340, 300, 300 }, { 91, 340, 300, 300 }, { 1, 340, 60, 300 }, 690, 740,
            { 200, 200, 200, 200 } },
        // 1024 x 600 pixels at 96 dpi.
        { 15360, 9000, { 80, 340, 5010, 7150 }, { 5210, 340, 9940, 7450 }, { 5120, 340, 60, 7450 }, 7540,
            7890, { 13360, 9570, 7675, 11465 } },
        // Thirds that are not whole round to the nearest twip.
        { 10000, 6000, { 80, 340, 3223, 4150 }, { 3423, 340, 6367, 4450 }, { 3333, 340, 60, 4450 }, 4540,
            4890, { 8000, 4210, 2315, 6105 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Geometry g = MainLayout::ArrangeControls(c.width, c.height, false);
        EXPECT_EQ(g.lstImages, c.list);
        EXPECT_EQ(g.Preview, c.preview);
        EXPECT_EQ(g.imgSplitter, c.splitter);
        EXPECT_EQ(g.picSplitter, c.splitter);
        EXPECT_EQ(g.hsclImageSelection.Left, c.list.Left);
        EXPECT_EQ(g.hsclImageSelection.Width, c.list.Width);
        EXPECT_EQ(g.hsclImageSelection.Top, c.scrollTop);
        EXPECT_EQ(ButtonLefts(g), c.buttonLefts);
        for (const Rect& button : g.cmdOperation) {
            EXPECT_EQ(button.Top, c.buttonTop);
            EXPECT_EQ(button.Width, 1695);
            EXPECT_EQ(button.Height, 375);
        }
        EXPECT_EQ(g.lblPath.Top, 120);
        EXPECT_EQ(g.lblPath.Left, 1320);
        EXPECT_EQ(g.Pathlabel, (Rect { 120, 120, 1035, 195 }));
    }
}

TEST(MainLayout, FullScreenGivesThePreviewTheWholeWindow)
{
    const Geometry g = MainLayout::ArrangeControls(19200, 16200, true);
    EXPECT_EQ(g.Preview, (Rect { 0, 0, 19200, 16200 }));
}

TEST(MainLayout, SplitterReleaseAndTheNextResize)
{
    const Geometry arranged = MainLayout::ArrangeControls(9000, 6000, false);
    const Geometry dragged = MainLayout::ApplySplitter(arranged, 4000, 9000);
    EXPECT_EQ(dragged.lstImages, (Rect { 80, 340, 3890, 4150 }));
    EXPECT_EQ(dragged.hsclImageSelection.Width, 3890);
    EXPECT_EQ(dragged.Preview, (Rect { 4090, 340, 4660, 4450 }));
    EXPECT_EQ(dragged.imgSplitter.Left, 4000);
    // Buttons and heights are not part of a drag.
    EXPECT_EQ(dragged.cmdOperation, arranged.cmdOperation);

    // The next layout pass forgets the drag.
    const Geometry resized = MainLayout::ArrangeControls(9000, 6000, false);
    EXPECT_EQ(resized.imgSplitter.Left, 3000);
    EXPECT_EQ(resized.lstImages.Width, 2890);
}

TEST(MainLayout, DraggedBarStaysWhereListAndPreviewFit)
{
    struct Case {
        int barLeft, width, expected;
    };
    const Case cases[] = {
        { 4000, 9000, 4000 }, { -500, 9000, 410 }, // past the left edge: the list keeps its least width
        { 12000, 9000, 8560 }, // past the right edge: the preview keeps 100 twips inside
        { 5000, 600, 410 }, // a window too small for both: the list wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barLeft);
        const int bar = MainLayout::ClampSplitterBar(c.barLeft, c.width);
        EXPECT_EQ(bar, c.expected);
        const Geometry g
            = MainLayout::ApplySplitter(MainLayout::ArrangeControls(c.width, 6000, false), bar, c.width);
        if (c.width >= 2000) {
            EXPECT_LE(g.Preview.Left + g.Preview.Width, c.width);
        }
    }
}

TEST(MainLayout, CaptionsThatNeedMoreRoomGrowTheirControls)
{
    MainLayout::Metrics metrics;
    metrics.ButtonWidth = { 1800, 2400, 2100, 1695 };
    metrics.ButtonHeight = 405;
    metrics.PathLabelWidth = 1400;
    metrics.PathRowHeight = 270;
    const Geometry g = MainLayout::ArrangeControls(12000, 6000, false, metrics);
    EXPECT_EQ(g.cmdOperation[0].Left, 12000 - 305 - 1800);
    EXPECT_EQ(g.cmdOperation[3].Left, g.cmdOperation[0].Left - 1695 - 200);
    EXPECT_EQ(g.cmdOperation[1].Left, g.cmdOperation[3].Left - 2400 - 200);
    EXPECT_EQ(g.cmdOperation[2].Left, g.cmdOperation[1].Left - 2100 - 200);
    EXPECT_EQ(g.lblPath.Left, 120 + 1400 + 165);
    EXPECT_EQ(g.lstImages.Top, 390);
    // The extra room comes off the list and the preview, so the buttons
    // still end where the design's do.
    EXPECT_EQ(g.cmdOperation[0].Top + g.cmdOperation[0].Height, 4890 + 375);
    EXPECT_GE(MainLayout::MinimumWidth(metrics), 305 + 1800 + 1695 + 2400 + 2100 + 3 * 200 + 200);
}

/*
 * Checks `FolderLayout`'s geometry functions, which take plain numbers and return rectangles and
 * points without any widget. `Resize` and `DragEnd` are compared field by field against
 * hand-worked `QRect`s of left, top, width and height. The same test also covers the splitter's
 * first position and its rescaling. `PlaceBeside` is checked for where the window goes next to an
 * owner on a 1920x1080 screen.
 */
#include "browser/folder_layout.h"

#include <gtest/gtest.h>

TEST(FolderLayout, ResizeFollowsTheWindowAndTheSplitter)
{
    // Expected rectangles are `QRect(left, top, width, height)`, all in twips.
    struct Case {
        int width, height, splitter;
        QRect drive, dir, file, splitterRect, cancel, ok;
    };
    // OK's width is 30% of the room right of the splitter, kept between 200 and 1695:
    // 7200-2400=4800 gives 1440, and 15000 gives 4500, capped at 1695. In both the designed and
    // the wide case, OK ends 500 twips from the right edge and Cancel sits 200 twips to its left:
    // 7200-500-1440=5260 and 5260-200-1440=3620.
    const Case cases[] = {
        // The designed window with the splitter at a third.
        { 7200, 4800, 2400, { 60, 60, 2310, 330 }, { 60, 450, 2310, 3750 }, { 2460, 60, 4540, 3650 },
            { 2400, 60, 60, 4150 }, { 3620, 3850, 1440, 375 }, { 5260, 3850, 1440, 375 } },
        // A tiny window: every length stops at its least.
        { 600, 300, 100, { 60, 60, 300, 330 }, { 60, 450, 300, 300 }, { 160, 60, 300, 200 },
            { 100, 60, 60, 200 }, { 200, 400, 200, 375 }, { 300, 400, 200, 375 } },
        // A wide window: the buttons stop at 1695 twips.
        { 20000, 6000, 5000, { 60, 60, 4910, 330 }, { 60, 450, 4910, 4950 }, { 5060, 60, 14740, 4850 },
            { 5000, 60, 60, 5350 }, { 15910, 5050, 1695, 375 }, { 17805, 5050, 1695, 375 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const FolderLayout::Geometry g = FolderLayout::Resize(c.width, c.height, c.splitter);
        EXPECT_EQ(g.drive, c.drive);
        EXPECT_EQ(g.dir, c.dir);
        EXPECT_EQ(g.file, c.file);
        EXPECT_EQ(g.splitter, c.splitterRect);
        // After a resize the drag outline must sit exactly on the splitter.
        EXPECT_EQ(g.outline, c.splitterRect);
        EXPECT_EQ(g.cancel, c.cancel);
        EXPECT_EQ(g.ok, c.ok);
    }
    EXPECT_EQ(FolderLayout::FirstSplitterLeft(7200), 2400);
    // A width of 2 still gives 1, not 0.
    EXPECT_EQ(FolderLayout::FirstSplitterLeft(2), 1);
}

TEST(FolderLayout, DragEndPlacesTheFileListFromTheFolderListWidth)
{
    // The third argument is the new splitter left; the folder controls then take 3000-90=2910
    // twips.
    const FolderLayout::Geometry g = FolderLayout::DragEnd(7200, 4800, 3000);
    EXPECT_EQ(g.splitter.left(), 3000);
    EXPECT_EQ(g.drive.width(), 2910);
    EXPECT_EQ(g.dir.width(), 2910);
    EXPECT_EQ(g.file.left(), 3090);
    EXPECT_EQ(g.file.width(), 7200 - 2910 - 450);
    // 30 % of 4200 twips.
    EXPECT_EQ(g.ok.width(), 1260);
    EXPECT_EQ(g.ok.left(), 3090 + 3840 - 1260 - 300);
}

TEST(FolderLayout, SplitterKeepsItsShareAndTheWindowOpensBesideItsOwner)
{
    // The share is kept: 3600 of 10800 is a third, so 21600 gives 7200 and 5400 gives 1800. An old
    // width of 0 returns the left unchanged instead of dividing by zero.
    EXPECT_EQ(FolderLayout::ScaledSplitterLeft(3600, 10800, 21600), 7200);
    EXPECT_EQ(FolderLayout::ScaledSplitterLeft(3600, 10800, 5400), 1800);
    EXPECT_EQ(FolderLayout::ScaledSplitterLeft(3600, 0, 5400), 3600);

    struct Case {
        const char* what;
        QRect owner;
        QPoint at;
    };
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(720, 440);
    // With an 8-pixel gap: right of the owner at 899+1+8=908, or left of it at 1000-8-720=272.
    // With no room on either side, the window is centred on the owner, at 959-360=599. Otherwise
    // it is pushed onto the screen, at 1080-440=640.
    const Case cases[] = {
        { "room on the right", { 100, 200, 800, 600 }, { 908, 200 } },
        { "room on the left only", { 1000, 100, 800, 600 }, { 272, 100 } },
        { "no room on either side: over the owner", { 0, 0, 1920, 1080 }, { 599, 0 } },
        { "kept on the screen", { 100, 900, 400, 100 }, { 508, 640 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderLayout::PlaceBeside(c.owner, size, screen), c.at) << c.what;
}

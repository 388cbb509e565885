// The dialog's geometry in twips: opening place, first column widths, resize.
#include "properties/properties_layout.h"

#include <gtest/gtest.h>

// The expected left edge is the owner's left plus half its width, 1500 + 9000 / 2 = 6000. The top
// is the owner's top as passed, and width and height are the design size whatever the owner's
// width.
TEST(PropertiesLayout, OpensAtOwnersTopFromItsMiddleWithTheDesignSize)
{
    const DialogPlacement p = PlaceBesideOwner(1500, 900, 9000);
    EXPECT_EQ(p.Left, 6000);
    EXPECT_EQ(p.Top, 900);
    EXPECT_EQ(p.Width, 4755);
    EXPECT_EQ(p.Height, 6165);
}

TEST(PropertiesLayout, FirstColumnWidthsRoundToTheNearestTwip)
{
    // Before rounding, the three widths are 0.58, 0.30 and 0.98 of 4755 twips. 2757.9 and 4659.9
    // rule out truncation, and 1426.5 rules out rounding halves up, which would give 1427.
    const InitialGridSize g = InitialGrid(4755, 4755);
    EXPECT_EQ(g.NameWidth, 2758); // 2757.9
    EXPECT_EQ(g.ValueWidth, 1426); // 1426.5 goes to the even twip
    EXPECT_EQ(g.GridWidth, 4660); // 4659.9
}

TEST(PropertiesLayout, ResizeFollowsTheDialogAndNeverGoesNegative)
{
    // Each case pairs a ResizeInput with the ResizeResult expected for it. Both are filled in
    // declaration order, so the values must follow the structs' field order.
    const struct {
        ResizeInput in;
        ResizeResult out;
    } cases[] = {
        // The design size: grid, value column and buttons follow the edges.
        { { 4755, 6165, 90, 90, 2758, 1200, 1200 }, { 4405, 4965, 1307, 5255, 3125, 1325 } },
        // 300 twips wide, grid at the left edge: everything collapses to its floor.
        { { 300, 6165, 0, 90, 2758, 1200, 1200 }, { 0, 4965, 0, 5255, 1200, 200 } },
        // Too low for the grid: it keeps 10 twips.
        { { 4755, 900, 90, 90, 2758, 1200, 1200 }, { 4405, 10, 1307, 300, 3125, 1325 } },
    };
    // Compared with the first case, the third changes only the dialog height, and only GridHeight
    // and ButtonTop move (4965 to 10, 5255 to 300). The second changes the width and the third
    // input field, and its height-driven fields stay at their design values.
    for (const auto& c : cases) {
        const ResizeResult r = ResizeLayout(c.in);
        // The loop has no case index, so the dialog width or height is streamed into the failure
        // message to tell which case failed.
        EXPECT_EQ(r.GridWidth, c.out.GridWidth) << c.in.DialogWidth;
        EXPECT_EQ(r.GridHeight, c.out.GridHeight) << c.in.DialogHeight;
        EXPECT_EQ(r.ValueWidth, c.out.ValueWidth);
        EXPECT_EQ(r.ButtonTop, c.out.ButtonTop);
        EXPECT_EQ(r.CloseLeft, c.out.CloseLeft);
        EXPECT_EQ(r.SaveLeft, c.out.SaveLeft);
    }
}

TEST(PropertiesLayout, FitsTheValuesWithinTheRoomAndNeverBelowTheDesign)
{
    const struct {
        const char* what;
        int widestName, widestValue, rowsHeight, roomWidth, roomHeight;
        ContentFit fit;
    } cases[] = {
        { "short values keep the design size", 1500, 600, 4000, 19200, 15000, { 2758, 4755, 6165 } },
        { "a long path widens the value column", 1500, 6000, 4000, 19200, 15000, { 2758, 9448, 6165 } },
        { "many rows make it higher", 1500, 600, 8000, 19200, 15000, { 2758, 4755, 9200 } },
        { "a long name widens its column", 4000, 3000, 4000, 19200, 15000, { 4000, 7690, 6165 } },
        { "a name longer than half the room stops there", 12000, 3000, 4000, 19200, 15000,
            { 9600, 13290, 6165 } },
        { "a small screen wins over the content", 1500, 30000, 30000, 12000, 9000, { 2758, 12000, 9000 } },
        { "a screen below the design size too", 1500, 600, 4000, 4000, 5000, { 2758, 4000, 5000 } },
    };
    // In every uncapped case the expected width is the name width plus the widest value plus 690
    // twips, for example 2758 + 6000 + 690 = 9448. The name column is held to half the room (19200
    // / 2 = 9600). The room caps width and height even below the design size, so 4000 by 5000
    // stays 4000 by 5000.
    for (const auto& c : cases) {
        const ContentFit fit
            = FitToContent(2758, c.widestName, c.widestValue, c.rowsHeight, c.roomWidth, c.roomHeight);
        EXPECT_EQ(fit.NameWidth, c.fit.NameWidth) << c.what;
        EXPECT_EQ(fit.Width, c.fit.Width) << c.what;
        EXPECT_EQ(fit.Height, c.fit.Height) << c.what;
    }
}

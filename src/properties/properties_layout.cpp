/*
 * Plain twips arithmetic for the properties dialog: nothing here reads a window, so callers pass
 * the current sizes in and apply the results themselves.
 */
#include "properties/properties_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest whole twip, halves to the even neighbour.
int RoundTwips(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

DialogPlacement PlaceBesideOwner(int ownerLeft, int ownerTop, int ownerWidth)
{
    // Integer halving: an owner 4001 wide puts the dialog's left edge 2000 past the owner's.
    return { ownerLeft + ownerWidth / 2, ownerTop, DialogDesignWidth, DialogDesignHeight };
}

ContentFit FitToContent(
    int nameWidth, int widestName, int widestValue, int rowsHeight, int roomWidth, int roomHeight)
{
    ContentFit fit;
    // Example: nameWidth 1000, widestName 3000 and roomWidth 4000 give max(1000, min(3000, 2000))
    // = 2000.
    fit.NameWidth = std::max(nameWidth, std::min(widestName, roomWidth / 2));
    // The margins ResizeLayout leaves around the grid and beside the value
    // column, and above and below the grid.
    const int width = fit.NameWidth + widestValue + 350 + 340;
    const int height = rowsHeight + 1200;
    fit.Width = std::min(std::max(width, DialogDesignWidth), roomWidth);
    fit.Height = std::min(std::max(height, DialogDesignHeight), roomHeight);
    return fit;
}

InitialGridSize InitialGrid(int innerWidth, int dialogWidth)
{
    // Example: innerWidth 4500 gives columns of 2610 and 1350; dialogWidth 4755 gives 4659.9,
    // rounded to 4660.
    return { RoundTwips(0.58 * innerWidth), RoundTwips(0.30 * innerWidth), RoundTwips(0.98 * dialogWidth) };
}

ResizeResult ResizeLayout(const ResizeInput& in)
{
    ResizeResult out;
    // The clamps keep every size non-negative and the grid at least 10 high when the dialog
    // shrinks past its margins.
    out.GridWidth = std::max(in.DialogWidth - 350, 0);
    out.ValueWidth = std::max(out.GridWidth - in.NameWidth - 340, 0);
    out.GridHeight = std::max(in.DialogHeight - 1200, 10);
    out.ButtonTop = in.GridTop + out.GridHeight + 200;
    out.CloseLeft = std::max(in.GridLeft + out.GridWidth - in.CloseWidth - 170, in.CloseWidth);
    out.SaveLeft = std::max(out.CloseLeft - in.SaveWidth - 600, 200);
    return out;
}

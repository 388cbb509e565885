#include "display/main_layout.h"

#include <cmath>

namespace MainLayout {

namespace {
// The design's margins, in twips.
constexpr int LabelTop = 120;
constexpr int LabelLeft = 120;
constexpr int DesignRowHeight = 220;
constexpr int DesignButtonHeight = 375;
// Between the folder caption's right edge and the folder label.
constexpr int PathLabelGap = 165;
constexpr int ListLeft = 80;
constexpr int ListGap = 30;
constexpr int PreviewGap = 90;
constexpr int ButtonGap = 200;
// The close button's right edge keeps this much room to the window's edge.
constexpr int ButtonRightMargin = 305;
constexpr int MinimumListSize = 300;
// After a drag the preview is the window width less the list and this.
constexpr int DraggedPreviewWidthOffset = 450;
// ...which puts the preview's right edge this far from the window's edge.
constexpr int DraggedPreviewRightMargin = DraggedPreviewWidthOffset - ListLeft - ListGap - PreviewGap;
constexpr int MinimumDraggedPreview = 100;
constexpr int MinimumSplitterHeight = 1500;
} // namespace

std::int32_t MaxLong(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}

std::int32_t MinLong(std::int32_t a, std::int32_t b)
{
    return a <= b ? a : b;
}

std::int32_t Nearest(double value)
{
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

Geometry ArrangeControls(int width, int height, bool fullScreen, const Metrics& metrics)
{
    Geometry g;
    if (fullScreen) {
        g.Preview = { 0, 0, width, height };
        return g;
    }
    const int rowHeight = MaxLong(DesignRowHeight, metrics.PathRowHeight);
    const int buttonHeight = MaxLong(DesignButtonHeight, metrics.ButtonHeight);
    // Room the captions take beyond the design comes off the list and preview.
    const int extraHeight = (rowHeight - DesignRowHeight) + (buttonHeight - DesignButtonHeight);

    g.Pathlabel = { LabelLeft, LabelTop, MaxLong(1035, metrics.PathLabelWidth), metrics.LabelHeight };
    g.lblPath.Top = LabelTop;
    g.lblPath.Left = MaxLong(1320, g.Pathlabel.Left + g.Pathlabel.Width + PathLabelGap);
    g.lblPath.Width = MaxLong(width - g.lblPath.Left - 2 * LabelLeft, MinimumListSize);
    g.lblPath.Height = metrics.LabelHeight;

    g.imgSplitter.Top = g.lblPath.Top + rowHeight;
    g.lstImages.Top = g.imgSplitter.Top;
    g.Preview.Top = g.imgSplitter.Top;

    g.imgSplitter.Left = MaxLong(Nearest(width / 3.0), 1);
    g.picSplitter.Left = g.imgSplitter.Left;

    g.lstImages.Left = ListLeft;
    g.lstImages.Width = MaxLong(Nearest(g.imgSplitter.Left - g.lstImages.Left - ListGap), MinimumListSize);
    g.hsclImageSelection.Left = g.lstImages.Left;
    g.hsclImageSelection.Width = g.lstImages.Width;

    g.Preview.Left = g.imgSplitter.Left + PreviewGap;
    g.Preview.Width = MaxLong(Nearest(width * 2.0 / 3.0 - 300), MinimumListSize);

    // Right to left: close, reload, screen saver, wallpaper.
    constexpr std::array<int, 4> order { 0, 3, 1, 2 };
    int previousLeft = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Rect& button = g.cmdOperation[static_cast<std::size_t>(order[i])];
        button.Width = MaxLong(1695, metrics.ButtonWidth[static_cast<std::size_t>(order[i])]);
        button.Height = buttonHeight;
        button.Left = i == 0 ? MaxLong(Nearest(width - ButtonRightMargin - button.Width), 200)
                             : MaxLong(Nearest(previousLeft - button.Width - ButtonGap), 200);
        previousLeft = button.Left;
    }

    g.imgSplitter.Height = MaxLong(Nearest(height - 1550 - extraHeight), 300);
    g.picSplitter.Height = g.imgSplitter.Height;
    g.lstImages.Height = MaxLong(Nearest(g.picSplitter.Height - 300), 300);
    g.Preview.Height = g.picSplitter.Height;
    g.hsclImageSelection.Top = MaxLong(Nearest(g.lstImages.Height + g.lstImages.Top + 50), 100);
    g.hsclImageSelection.Height = metrics.ScrollBarHeight;
    for (Rect& button : g.cmdOperation)
        button.Top = g.Preview.Height + g.Preview.Top + 100;

    g.imgSplitter.Width = SplitterWidth;
    g.picSplitter.Top = g.imgSplitter.Top;
    g.picSplitter.Width = SplitterWidth;
    return g;
}

int ClampSplitterBar(int barLeft, int width)
{
    const int lowest = ListLeft + ListGap + MinimumListSize;
    const int highest = width - DraggedPreviewRightMargin - MinimumDraggedPreview - PreviewGap;
    return MaxLong(MinLong(barLeft, highest), lowest);
}

Geometry ApplySplitter(Geometry g, int barLeft, int width)
{
    g.picSplitter.Left = barLeft;
    g.imgSplitter.Top = g.picSplitter.Top;
    g.lstImages.Width = MaxLong(Nearest(barLeft - g.lstImages.Left - ListGap), MinimumListSize);
    g.hsclImageSelection.Width = g.lstImages.Width;
    g.Preview.Left = barLeft + PreviewGap;
    g.Preview.Width
        = MaxLong(Nearest(width - g.lstImages.Width - DraggedPreviewWidthOffset), MinimumDraggedPreview);
    g.imgSplitter.Left = barLeft;
    return g;
}

int MinimumWidth(const Metrics& metrics)
{
    int buttons = 0;
    for (int w : metrics.ButtonWidth)
        buttons += MaxLong(1695, w) + ButtonGap;
    // The three gaps between buttons, the left margin and the right margin.
    return buttons - ButtonGap + 200 + ButtonRightMargin;
}

int MinimumHeight(const Metrics& metrics)
{
    const int extraHeight = (MaxLong(DesignRowHeight, metrics.PathRowHeight) - DesignRowHeight)
        + (MaxLong(DesignButtonHeight, metrics.ButtonHeight) - DesignButtonHeight);
    return 1550 + extraHeight + MinimumSplitterHeight;
}

} // namespace MainLayout

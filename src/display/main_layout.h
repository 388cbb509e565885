// The main window's geometry in twips, worked out from the window's outer
// size alone so that every rule can be checked without a window.
#pragma once

#include <array>
#include <cstdint>

namespace MainLayout {

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Rect&) const = default;
};

// The larger of a and b (b when equal), the smaller (a when equal).
std::int32_t MaxLong(std::int32_t a, std::int32_t b);
std::int32_t MinLong(std::int32_t a, std::int32_t b);
// Nearest 32-bit integer, halves to the even neighbour.
std::int32_t Nearest(double value);

// The room the captions need at the screen's font, in twips. The design
// sizes are the least every control gets; a caption that needs more makes
// its control larger instead of being clipped.
struct Metrics {
    std::array<int, 4> ButtonWidth { 1695, 1695, 1695, 1695 };
    int ButtonHeight = 375;
    int PathLabelWidth = 1035;
    // From the top of the folder label to the top of the list.
    int PathRowHeight = 220;
    int LabelHeight = 195;
    int ScrollBarHeight = 255;
};

struct Geometry {
    Rect Pathlabel;
    Rect lblPath;
    Rect lstImages;
    Rect hsclImageSelection;
    Rect imgSplitter;
    Rect picSplitter;
    // Ps and Pd share this rectangle.
    Rect Preview;
    std::array<Rect, 4> cmdOperation {};
    bool operator==(const Geometry&) const = default;
};

constexpr int SplitterWidth = 60;

// The layout pass for a window of outer size width x height. In full screen
// (or a log-on run) the preview takes the whole window and nothing else is
// placed.
Geometry ArrangeControls(int width, int height, bool fullScreen, const Metrics& metrics = {});

// The splitter bar's left edge while it is dragged, kept where the list and
// the preview both stay on the window: a bar dragged past either edge would
// leave the handle where the user could no longer reach it.
int ClampSplitterBar(int barLeft, int width);

// The geometry after the splitter bar was released with its left edge at
// barLeft, in a window of the given outer width.
Geometry ApplySplitter(Geometry geometry, int barLeft, int width);

// The smallest outer size at which the four buttons stand side by side.
int MinimumWidth(const Metrics& metrics = {});
int MinimumHeight(const Metrics& metrics = {});

} // namespace MainLayout

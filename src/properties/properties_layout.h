// Geometry of the properties dialog in twips: where it opens, how the grid's
// columns start out, and how grid and buttons follow a resize.
#pragma once

// The dialog's size as designed: the least it opens at, and the size its
// columns are first laid out from.
constexpr int DialogDesignWidth = 4755;
constexpr int DialogDesignHeight = 6165;

struct DialogPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The dialog opens at the owner's top, its left edge at the owner's middle.
DialogPlacement PlaceBesideOwner(int ownerLeft, int ownerTop, int ownerWidth);

struct ContentFit {
    int NameWidth = 0; // column 0
    int Width = 0;
    int Height = 0;
};

// The size at which every value can be read: the value column as wide as the
// widest value, the name column widened to the widest name (up to half the
// room), the grid as high as its rows; never below the design size, never
// beyond the room the screen has (the room wins).
ContentFit FitToContent(
    int nameWidth, int widestName, int widestValue, int rowsHeight, int roomWidth, int roomHeight);

struct InitialGridSize {
    int NameWidth = 0; // column 0
    int ValueWidth = 0; // column 1
    int GridWidth = 0;
};

// Column widths from the dialog's inner width, grid width from its width.
InitialGridSize InitialGrid(int innerWidth, int dialogWidth);

struct ResizeInput {
    int DialogWidth = 0;
    int DialogHeight = 0;
    int GridLeft = 0;
    int GridTop = 0;
    int NameWidth = 0; // column 0 keeps its width
    int CloseWidth = 0;
    int SaveWidth = 0;
};

struct ResizeResult {
    int GridWidth = 0;
    int GridHeight = 0;
    int ValueWidth = 0;
    int ButtonTop = 0;
    int CloseLeft = 0;
    int SaveLeft = 0;
};

ResizeResult ResizeLayout(const ResizeInput& in);

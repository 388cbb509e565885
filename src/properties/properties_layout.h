// Geometry of the properties dialog in twips: where it opens, how the grid's
// columns start out, and how grid and buttons follow a resize.
#pragma once

// The dialog's size as designed; every showing starts from it.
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

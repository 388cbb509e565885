// What a screen reader reads of the inner grid: a table whose rows and
// columns are the grid's scrolling rows and columns, with the fixed rows as
// column headers and the fixed columns as row headers. Each cell's name is the
// text it shows; a row is described by its first column (the name of the
// setting in the properties dialog). The current cell is the focused and
// selected one, and moves and value changes are announced as they happen.
#pragma once

class GridView;

namespace GridAccessibility {

// Makes every GridView answer assistive technology as a table; once per
// process, called by the first grid.
void Install();
// The current cell moved or the grid took the focus: the screen reader
// follows to the current cell.
void CurrentCellMoved(GridView& view);
// Cells, their number or their texts changed.
void CellsChanged(GridView& view);

} // namespace GridAccessibility

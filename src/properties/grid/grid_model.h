// The cells of a flex grid without a window: texts, cell formats, row keys,
// sizes in twips, the current cell and the selection, sorting and the clip
// text. The edit grid widget draws this model and turns input into calls on it.
#pragma once

#include "properties/grid/ole_color.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

struct GridCellFormat {
    bool hasForeColor = false;
    OleColor foreColor = 0;
    bool strikeThrough = false;
};

class GridModel {
public:
    static constexpr int DefaultColWidth = 960;
    static constexpr int DefaultRowHeight = 240;

    // Fired around changes of the current cell, in the order a flex grid
    // raises them: leave (old cell still current), row/col change, enter,
    // then selection change. Changed() asks the view to repaint.
    struct Hooks {
        std::function<void()> LeaveCell;
        std::function<void()> RowColChange;
        std::function<void()> EnterCell;
        std::function<void()> SelChange;
        std::function<void()> Changed;
    };

    GridModel();

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Size. Growing keeps every cell; new rows and columns are blank.
    int Rows() const { return m_rows; }
    void SetRows(int rows);
    int Cols() const { return m_cols; }
    void SetCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);

    // Cell texts; out-of-range indexes read "" and write nothing.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The current cell's text.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void SetText(const QString& text);

    // Current cell and selection end. Setting Row or Col makes the current cell
    // the whole selection again and raises the cell-change hooks when it moves.
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);
    // Both at once, raising the hooks once (used for mouse and keyboard moves).
    void SetCurrentCell(int row, int col);
    int RowSel() const { return m_rowSel; }
    void SetRowSel(int row);
    int ColSel() const { return m_colSel; }
    void SetColSel(int col);
    int SelTop() const { return std::min(m_row, m_rowSel); }
    int SelBottom() const { return std::max(m_row, m_rowSel); }
    int SelLeft() const { return std::min(m_col, m_colSel); }
    int SelRight() const { return std::max(m_col, m_colSel); }
    bool IsSelected(int row, int col) const;

    // 0: cell formats apply to the current cell; 1: to every selected cell.
    int FillStyle() const { return m_fillStyle; }
    void SetFillStyle(int style) { m_fillStyle = style == 1 ? 1 : 0; }
    const GridCellFormat& CellFormat(int row, int col) const;
    OleColor CellForeColor() const;
    void SetCellForeColor(OleColor color);
    bool CellFontStrikeThrough() const;
    void SetCellFontStrikeThrough(bool on);

    // Per-row and per-column values.
    long RowData(int row) const;
    void SetRowData(int row, long value);
    long ColData(int col) const;
    void SetColData(int col, long value);
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    // The height rows get when they are added; an explicit height (0 hides a
    // row) is kept as set.
    int RowHeightMin() const { return m_rowHeightMin; }
    void SetRowHeightMin(int twips) { m_rowHeightMin = std::max(0, twips); }
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);

    // Scrolling: the first non-fixed row and column shown.
    int TopRow() const { return m_topRow; }
    void SetTopRow(int row);
    int LeftCol() const { return m_leftCol; }
    void SetLeftCol(int col);

    // Geometry of a cell within the grid, in twips, taking fixed rows and
    // columns and scrolling into account (a scrolled-away cell gets -1 left/top).
    int CellLeftOf(int row, int col) const;
    int CellTopOf(int row, int col) const;
    int CellLeft() const { return CellLeftOf(m_row, m_col); }
    int CellTop() const { return CellTopOf(m_row, m_col); }
    int CellWidth() const { return ColWidth(m_col); }
    int CellHeight() const { return RowHeight(m_row); }
    // The row and column at a point (twips, grid coordinates), or -1.
    int RowAt(int yTwips) const;
    int ColAt(int xTwips) const;

    // The selection as text: cells joined by Tab, rows by CR. Setting it
    // fills the selected range from such a text; missing cells stay as they
    // are, surplus cells are dropped.
    QString Clip() const;
    void SetClip(const QString& text);

    // Sorts whole rows (codes 0 to 9, 9 through compare(row1, row2) giving
    // -1, 0 or 1 for the rows' original numbers); key columns are Col to
    // ColSel; the rows are Row to RowSel, or every data row when those are equal.
    void Sort(int code, const std::function<int(int, int)>& compare = {});

    // Inserts a row at index (the end when index < 0 or past it) holding the
    // Tab-separated texts of item.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    // Moves a whole row or column (texts, formats, sizes, data) to a new index.
    void MoveRow(int from, int to);
    void MoveCol(int from, int to);
    // Clears every text and cell format, keeping sizes and row keys.
    void Clear();

private:
    struct RowRecord {
        std::vector<QString> texts;
        std::vector<GridCellFormat> formats;
        long data = 0;
        int height = DefaultRowHeight;
    };
    struct ColRecord {
        int width = DefaultColWidth;
        long data = 0;
        int alignment = 0;
        int fixedAlignment = 0;
    };

    void Notify() const;
    void MoveCurrent(int row, int col);
    void ClampSelection();
    void ApplyFormat(const std::function<void(GridCellFormat&)>& change);
    RowRecord NewRow() const;

    std::vector<RowRecord> m_rowsData;
    std::vector<ColRecord> m_colsData;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_fillStyle = 0;
    int m_rowHeightMin = 0;
    int m_topRow = 1;
    int m_leftCol = 1;
    Hooks m_hooks;
};

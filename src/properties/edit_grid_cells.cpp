/*
 * Forwards each cell query from the dialog's logic straight to the edit grid, so the grid's own
 * text, row count and current cell are always the answer; nothing is cached here.
 */
#include "properties/edit_grid_cells.h"

#include "properties/grid/ctl_edit_grid.h"

QString EditGridCells::Text(int row, int col) const
{
    return m_grid->TextMatrix(row, col);
}

void EditGridCells::SetText(int row, int col, const QString& text)
{
    m_grid->SetTextMatrix(row, col, text);
}

int EditGridCells::Rows() const
{
    return m_grid->Rows();
}

void EditGridCells::SetRows(int rows)
{
    m_grid->SetRows(rows);
}

int EditGridCells::CurrentRow() const
{
    return m_grid->Row();
}

int EditGridCells::CurrentCol() const
{
    return m_grid->Col();
}

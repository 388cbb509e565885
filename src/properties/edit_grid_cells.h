// The properties grid's cells as the dialog's logic sees them.
#pragma once

#include "properties/property_cells.h"

class ctlEditGrid;

// Adapts a ctlEditGrid to PropertyCells by forwarding every call. The grid pointer is neither
// owned nor deleted here, so the grid must outlive this object.
class EditGridCells : public PropertyCells {
public:
    explicit EditGridCells(ctlEditGrid* grid)
        : m_grid(grid)
    {
    }

    QString Text(int row, int col) const override;
    void SetText(int row, int col, const QString& text) override;
    int Rows() const override;
    void SetRows(int rows) override;
    int CurrentRow() const override;
    int CurrentCol() const override;

private:
    ctlEditGrid* m_grid;
};

// The cells of the properties grid as the dialog's logic sees them: the edit
// grid in the window, a plain table in tests.
#pragma once

#include <QString>

class PropertyCells {
public:
    virtual ~PropertyCells() = default;

    virtual QString Text(int row, int col) const = 0;
    virtual void SetText(int row, int col, const QString& text) = 0;
    virtual int Rows() const = 0;
    virtual void SetRows(int rows) = 0;
    virtual int CurrentRow() const = 0;
    virtual int CurrentCol() const = 0;
};

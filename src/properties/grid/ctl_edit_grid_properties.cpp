// ctlEditGrid's forwarded flex-grid properties and its saved design settings.
// A forwarded property reads the inner grid's value of the same name; writing
// sets it there and marks the saved settings as changed.
#include "core/screen_twips.h"
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/grid_view.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>

void ctlEditGrid::MarkChanged()
{
    m_propertiesChanged = true;
    ScheduleLayout();
}

bool ctlEditGrid::PropertiesChanged() const
{
    return m_propertiesChanged;
}

OleColor ctlEditGrid::CellForeColor() const
{
    return Model().CellForeColor();
}
void ctlEditGrid::SetCellForeColor(OleColor value)
{
    Model().SetCellForeColor(value);
    MarkChanged();
}
bool ctlEditGrid::CellFontStrikeThrough() const
{
    return Model().CellFontStrikeThrough();
}
void ctlEditGrid::SetCellFontStrikeThrough(bool value)
{
    Model().SetCellFontStrikeThrough(value);
    MarkChanged();
}

int ctlEditGrid::Cols() const
{
    return Model().Cols();
}
void ctlEditGrid::SetCols(int value)
{
    Model().SetCols(value);
    MarkChanged();
}
int ctlEditGrid::Col() const
{
    return Model().Col();
}
void ctlEditGrid::SetCol(int value)
{
    Model().SetCol(value);
    MarkChanged();
}
bool ctlEditGrid::Enabled() const
{
    return m_grid->isEnabled();
}
void ctlEditGrid::SetEnabled(bool value)
{
    m_grid->setEnabled(value);
    MarkChanged();
}
int ctlEditGrid::FillStyle() const
{
    return Model().FillStyle();
}
void ctlEditGrid::SetFillStyle(int value)
{
    Model().SetFillStyle(value);
    MarkChanged();
}
int ctlEditGrid::FixedCols() const
{
    return Model().FixedCols();
}
void ctlEditGrid::SetFixedCols(int value)
{
    Model().SetFixedCols(value);
    MarkChanged();
}
int ctlEditGrid::FixedRows() const
{
    return Model().FixedRows();
}
void ctlEditGrid::SetFixedRows(int value)
{
    Model().SetFixedRows(value);
    MarkChanged();
}
int ctlEditGrid::Row() const
{
    return Model().Row();
}
void ctlEditGrid::SetRow(int value)
{
    Model().SetRow(value);
    MarkChanged();
}
int ctlEditGrid::RowHeightMin() const
{
    return Model().RowHeightMin();
}
void ctlEditGrid::SetRowHeightMin(int value)
{
    Model().SetRowHeightMin(value);
    MarkChanged();
}
int ctlEditGrid::RowSel() const
{
    return Model().RowSel();
}
void ctlEditGrid::SetRowSel(int value)
{
    Model().SetRowSel(value);
    MarkChanged();
}
int ctlEditGrid::Rows() const
{
    return Model().Rows();
}
void ctlEditGrid::SetRows(int value)
{
    Model().SetRows(value);
    MarkChanged();
}
QString ctlEditGrid::ToolTipText() const
{
    return m_grid->toolTip();
}
void ctlEditGrid::SetToolTipText(const QString& value)
{
    m_grid->setToolTip(value);
    MarkChanged();
}
int ctlEditGrid::TopRow() const
{
    return Model().TopRow();
}
void ctlEditGrid::SetTopRow(int value)
{
    Model().SetTopRow(value);
    MarkChanged();
}

int ctlEditGrid::ColAlignment(int index) const
{
    return Model().ColAlignment(index);
}
void ctlEditGrid::SetColAlignment(int index, int value)
{
    Model().SetColAlignment(index, value);
    MarkChanged();
}
long ctlEditGrid::ColData(int index) const
{
    return Model().ColData(index);
}
void ctlEditGrid::SetColData(int index, long value)
{
    Model().SetColData(index, value);
    MarkChanged();
}
// Positions are set to move a column or row; reading gives the index itself.
int ctlEditGrid::ColPosition(int index) const
{
    return index;
}
void ctlEditGrid::SetColPosition(int index, int value)
{
    Model().MoveCol(index, value);
    MarkChanged();
}
int ctlEditGrid::ColWidth(int index) const
{
    return Model().ColWidth(index);
}
void ctlEditGrid::SetColWidth(int index, int value)
{
    Model().SetColWidth(index, value);
    MarkChanged();
}
int ctlEditGrid::FixedAlignment(int index) const
{
    return Model().FixedAlignment(index);
}
void ctlEditGrid::SetFixedAlignment(int index, int value)
{
    Model().SetFixedAlignment(index, value);
    MarkChanged();
}
bool ctlEditGrid::MergeCol(int index) const
{
    return m_grid->Look().mergeCol.value(index, false);
}
void ctlEditGrid::SetMergeCol(int index, bool value)
{
    m_grid->Look().mergeCol.insert(index, value);
    MarkChanged();
}
bool ctlEditGrid::MergeRow(int index) const
{
    return m_grid->Look().mergeRow.value(index, false);
}
void ctlEditGrid::SetMergeRow(int index, bool value)
{
    m_grid->Look().mergeRow.insert(index, value);
    MarkChanged();
}
long ctlEditGrid::RowData(int index) const
{
    return Model().RowData(index);
}
void ctlEditGrid::SetRowData(int index, long value)
{
    Model().SetRowData(index, value);
    MarkChanged();
}
int ctlEditGrid::RowHeight(int index) const
{
    return Model().RowHeight(index);
}
void ctlEditGrid::SetRowHeightOf(int index, int value)
{
    Model().SetRowHeight(index, value);
    MarkChanged();
}
int ctlEditGrid::RowPosition(int index) const
{
    return index;
}
void ctlEditGrid::SetRowPosition(int index, int value)
{
    Model().MoveRow(index, value);
    MarkChanged();
}
QString ctlEditGrid::TextArray(int index) const
{
    const int cols = std::max(1, Cols());
    return Model().TextMatrix(index / cols, index % cols);
}
void ctlEditGrid::SetTextArray(int index, const QString& value)
{
    const int cols = std::max(1, Cols());
    Model().SetTextMatrix(index / cols, index % cols, value);
    MarkChanged();
}
QString ctlEditGrid::TextMatrix(int row, int col) const
{
    return Model().TextMatrix(row, col);
}
void ctlEditGrid::SetTextMatrix(int row, int col, const QString& value)
{
    Model().SetTextMatrix(row, col, value);
    m_propertiesChanged = true;
}

QFont ctlEditGrid::Font() const
{
    return m_grid->font();
}
void ctlEditGrid::SetFont(const QFont& value)
{
    m_grid->setFont(value);
    MarkChanged();
}
QString ctlEditGrid::CellPicture() const
{
    return m_grid->Look().cellPicture;
}
void ctlEditGrid::SetCellPicture(const QString& value)
{
    m_grid->Look().cellPicture = value;
    MarkChanged();
}

void ctlEditGrid::SetLeftCol(int value)
{
    Model().SetLeftCol(value);
    MarkChanged();
}

int ctlEditGrid::BorderStyle() const
{
    return m_grid->Look().borderStyle;
}
int ctlEditGrid::CellHeight() const
{
    return Model().CellHeight();
}
int ctlEditGrid::CellLeft() const
{
    return Model().CellLeft();
}
int ctlEditGrid::CellTop() const
{
    return Model().CellTop();
}
int ctlEditGrid::CellWidth() const
{
    return Model().CellWidth();
}
int ctlEditGrid::ColSel() const
{
    return Model().ColSel();
}
void ctlEditGrid::SetColSel(int value)
{
    Model().SetColSel(value);
    MarkChanged();
}
int ctlEditGrid::Height() const
{
    return Twips::FromPixels(m_grid->height());
}
int ctlEditGrid::Width() const
{
    return Twips::FromPixels(m_grid->width());
}
int ctlEditGrid::Index() const
{
    return 0;
}
int ctlEditGrid::MouseCol() const
{
    return m_grid->MouseCol();
}
int ctlEditGrid::MouseRow() const
{
    return m_grid->MouseRow();
}
QString ctlEditGrid::Picture() const
{
    return m_grid->Look().picture;
}
int ctlEditGrid::Version() const
{
    return 1;
}
bool ctlEditGrid::ColIsVisible(int index) const
{
    return m_grid->ColIsVisible(index);
}
int ctlEditGrid::ColPos(int index) const
{
    return Model().CellLeftOf(0, index);
}
bool ctlEditGrid::RowIsVisible(int index) const
{
    return m_grid->RowIsVisible(index);
}
int ctlEditGrid::RowPos(int index) const
{
    return Model().CellTopOf(index, 0);
}

void ctlEditGrid::RemoveItem(int index)
{
    m_rows->RemoveItem(index);
}
void ctlEditGrid::AddItem(const QString& item, int index)
{
    m_rows->AddItem(item, index);
}

void ctlEditGrid::OLEDrag()
{
    // Drags the selected cells as text, the form a drop target understands.
    auto* drag = new QDrag(m_grid);
    auto* data = new QMimeData;
    data->setText(Model().Clip());
    drag->setMimeData(data);
    int effect = drag->exec(Qt::CopyAction) == Qt::CopyAction ? 1 : 0;
    emit OLECompleteDrag(effect);
}

long ctlEditGrid::Orientation() const
{
    return m_orientation;
}
void ctlEditGrid::SetOrientation(long value)
{
    m_orientation = value;
    m_propertiesChanged = true;
}

int ctlEditGrid::ControlLeft() const
{
    return Twips::FromPixels(x());
}
int ctlEditGrid::ControlTop() const
{
    return Twips::FromPixels(y());
}
int ctlEditGrid::ControlWidth() const
{
    return Twips::FromPixels(width());
}
int ctlEditGrid::ControlHeight() const
{
    return Twips::FromPixels(height());
}
void ctlEditGrid::SetControlGeometry(int left, int top, int width, int height)
{
    const int x = Twips::ToPixels(left);
    const int y = Twips::ToPixels(top);
    setGeometry(
        x, y, Twips::ToPixels(left + std::max(0, width)) - x, Twips::ToPixels(top + std::max(0, height)) - y);
}
void ctlEditGrid::SetControlWidth(int width)
{
    SetControlGeometry(ControlLeft(), ControlTop(), width, ControlHeight());
}
void ctlEditGrid::SetControlHeight(int height)
{
    SetControlGeometry(ControlLeft(), ControlTop(), ControlWidth(), height);
}

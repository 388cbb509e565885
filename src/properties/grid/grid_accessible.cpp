/*
 * Exposes the grid to Qt accessibility as a table. A factory, installed once per process, gives
 * each GridView a GridTableAccessible, which creates a GridCellAccessible per grid position on
 * first request, registers it with QAccessible and keeps its id in a hash. A cell holds only a
 * guarded pointer to the view and its position, so text, state and geometry are read from the
 * model each time they are asked for. The view calls CurrentCellMoved and CellsChanged; both act
 * only while accessibility is active, compare against the values last announced on the table and
 * send Qt events, and cells outside a shrunken grid are unregistered.
 */
#include "properties/grid/grid_accessible.h"

#include "core/screen_twips.h"
#include "properties/grid/grid_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace {

class GridTableAccessible;

// One cell of the grid, header cells included. Cells have no object of their
// own; the table makes them on demand, keeps them by position and registers
// them, so that a screen reader holding one gets the same one back.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // No range check here: positions come from GridCell, which rejects them, and isValid rechecks
    // on every call because the grid can shrink later.
    GridCellAccessible(GridView* view, int row, int col)
        : m_view(view)
        , m_row(row)
        , m_col(col)
    {
    }

    int GridRow() const { return m_row; }
    int GridCol() const { return m_col; }

    bool isValid() const override
    {
        // No lower bound is needed since negative positions never reach a cell; m_view turns null
        // once the view is destroyed, which makes every answer empty.
        return m_view && m_row < m_view->Model().Rows() && m_col < m_view->Model().Cols();
    }
    // A cell has no QObject of its own, so its registered id is what identifies it to the
    // accessibility framework.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        // For a GridView this yields the table made by Factory, which is what indexOfChild
        // compares against.
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is answered, and it is the cell's displayed text; description and value
        // stay empty.
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return m_view->Model().TextMatrix(m_row, m_col);
    }
    // Writing through accessibility is ignored; values change only through the grid's own editing.
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::Role role() const override
    {
        // Fixed rows are tested first, so a corner cell that is both in a fixed row and a fixed
        // column reports ColumnHeader.
        if (IsColumnHeader())
            return QAccessible::ColumnHeader;
        if (IsRowHeader())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const GridModel& model = m_view->Model();
        // Header cells are never focusable or selected.
        if (IsColumnHeader() || IsRowHeader()) {
            state.readOnly = true;
        } else {
            state.focusable = true;
            state.selectable = true;
            // The current cell counts as selected even when the model's selection range does not
            // contain it.
            const bool current = m_row == model.Row() && m_col == model.Col();
            state.focused = current && m_view->hasFocus();
            state.selected = current || model.IsSelected(m_row, m_col);
        }
        // Scrolling either the row or the column out of view marks the cell offscreen.
        if (!m_view->RowIsVisible(m_row) || !m_view->ColIsVisible(m_col))
            state.offscreen = true;
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const GridModel& model = m_view->Model();
        const int left = model.CellLeftOf(m_row, m_col);
        const int top = model.CellTopOf(m_row, m_col);
        // A negative left or top from the model gives an empty rectangle.
        if (left < 0 || top < 0)
            return QRect();
        // Positions are twips in view coordinates, converted to pixels and then to screen
        // coordinates.
        const QPoint topLeft(Twips::ToPixels(left), Twips::ToPixels(top));
        const QPoint bottomRight(
            Twips::ToPixels(left + model.ColWidth(m_col)), Twips::ToPixels(top + model.RowHeight(m_row)));
        // QRect built from two points includes both corners, so one pixel is taken off; if the
        // corners map to pixels 0 and 100, the cell covers pixels 0 to 99, a width of 100.
        return QRect(m_view->mapToGlobal(topLeft), m_view->mapToGlobal(bottomRight) - QPoint(1, 1));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // Table positions count the scrolling rows and columns only; a header
    // cell's position is negative.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // With one fixed column, grid column 3 is table column 2 and the row header column 0 is -1.
    int columnIndex() const override { return m_view ? m_col - m_view->Model().FixedCols() : -1; }
    int rowIndex() const override { return m_view ? m_row - m_view->Model().FixedRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsColumnHeader() const { return m_view && m_row < m_view->Model().FixedRows(); }
    bool IsRowHeader() const { return m_view && m_col < m_view->Model().FixedCols(); }

    // Guarded pointer: a cell the screen reader still holds after the view is gone reports invalid
    // instead of touching freed memory.
    QPointer<GridView> m_view;
    int m_row;
    int m_col;
};

// The grid as a table.
class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(GridView* view)
        : QAccessibleWidget(view, QAccessible::Table)
    {
    }
    // The grid may be gone already: only the cells' registrations are dropped.
    ~GridTableAccessible() override
    {
        // Deleting by id removes each registered cell object as well.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    GridView* View() const { return static_cast<GridView*>(widget()); }
    const GridModel& Model() const { return View()->Model(); }

    // The interface of a grid cell by its grid position, made on first use.
    QAccessibleInterface* GridCell(int row, int col) const
    {
        // Out-of-range positions, including the -1 start of the announced position, give null.
        if (row < 0 || col < 0 || row >= Model().Rows() || col >= Model().Cols())
            return nullptr;
        const std::pair<int, int> key(row, col);
        // A cached id is used only if the registry still knows it; otherwise a new cell is made
        // and its id overwrites the entry.
        if (const auto it = m_cells.constFind(key); it != m_cells.constEnd())
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*it))
                return cell;
        // The registry owns the new cell from here on; the hash keeps only its id.
        auto* cell = new GridCellAccessible(View(), row, col);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // Forgets the cells that are no longer in the grid. The others stay: a
    // cell is a position, and shows whatever text is there now.
    void DropCellsOutside()
    {
        // Erasing returns the next iterator, so the loop advances only when a cell is kept.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (it.key().first < Model().Rows() && it.key().second < Model().Cols()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = m_cells.erase(it);
        }
    }

    // Every cell of the grid is a child, row by row, the fixed ones included.
    int childCount() const override { return Model().Rows() * Model().Cols(); }
    // Children are numbered row by row: with 4 columns, index 9 is row 2, column 1.
    QAccessibleInterface* child(int index) const override
    {
        const int cols = Model().Cols();
        // A grid with no columns has no children and avoids a division by zero.
        return index < 0 || cols == 0 ? nullptr : GridCell(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = child ? dynamic_cast<const GridCellAccessible*>(child) : nullptr;
        // A cell of another grid has a different parent, so it is not counted as a child of this
        // table.
        if (!cell || !cell->isValid() || cell->parent() != this)
            return -1;
        return cell->GridRow() * Model().Cols() + cell->GridCol();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Screen point to view pixels to twips to row and column; GridCell's range check turns a
        // point outside the cells into null.
        const QPoint local = View()->mapFromGlobal(QPoint(x, y));
        return GridCell(
            Model().RowAt(Twips::FromPixels(local.y())), Model().ColAt(Twips::FromPixels(local.x())));
    }
    QAccessibleInterface* focusChild() const override
    {
        // Without focus the grid reports no focused child, even though a current cell exists.
        return View()->hasFocus() ? GridCell(Model().Row(), Model().Col()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0)
            return nullptr;
        // Table coordinates skip the fixed rows and columns, so they are added back here.
        return GridCell(row + Model().FixedRows(), column + Model().FixedCols());
    }
    // max keeps the count at zero when the fixed rows are all there is.
    int rowCount() const override { return std::max(0, Model().Rows() - Model().FixedRows()); }
    int columnCount() const override { return std::max(0, Model().Cols() - Model().FixedCols()); }
    // A column is described by its header, a row by its first column: the
    // row header when there is one, else the first cell (a setting's name).
    QString columnDescription(int column) const override
    {
        const int fixedRows = Model().FixedRows();
        // Headers come from the last fixed row, the one next to the data; with no fixed rows a
        // column has no description.
        return fixedRows > 0 ? Model().TextMatrix(fixedRows - 1, column + Model().FixedCols()) : QString();
    }
    QString rowDescription(int row) const override
    {
        const int fixedCols = Model().FixedCols();
        // The last fixed column serves as row header; without fixed columns column 0 is used.
        return Model().TextMatrix(row + Model().FixedRows(), fixedCols > 0 ? fixedCols - 1 : 0);
    }

    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const GridModel& model = Model();
        // Only the part of the inclusive selection range that lies outside the fixed rows and
        // columns is listed.
        for (int r = std::max(model.SelTop(), model.FixedRows()); r <= model.SelBottom(); ++r)
            for (int c = std::max(model.SelLeft(), model.FixedCols()); c <= model.SelRight(); ++c)
                cells << GridCell(r, c);
        return cells;
    }
    int selectedCellCount() const override
    {
        const GridModel& model = Model();
        // For SelTop 0, FixedRows 1 and SelBottom 3 this gives 3 rows; a range lying inside the
        // fixed part yields a non-positive count, clamped to 0.
        const int rows = model.SelBottom() - std::max(model.SelTop(), model.FixedRows()) + 1;
        const int cols = model.SelRight() - std::max(model.SelLeft(), model.FixedCols()) + 1;
        return std::max(0, rows) * std::max(0, cols);
    }
    // A row is selected when the selection spans all its columns, and a
    // column when it spans all rows.
    bool isRowSelected(int row) const override
    {
        const GridModel& model = Model();
        const int r = row + model.FixedRows();
        // SelLeft at or before the first scrolling column and SelRight on the last column means
        // the whole row is covered.
        return r >= model.SelTop() && r <= model.SelBottom() && model.SelLeft() <= model.FixedCols()
            && model.SelRight() == model.Cols() - 1;
    }
    bool isColumnSelected(int column) const override
    {
        const GridModel& model = Model();
        const int c = column + model.FixedCols();
        return c >= model.SelLeft() && c <= model.SelRight() && model.SelTop() <= model.FixedRows()
            && model.SelBottom() == model.Rows() - 1;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int r = 0; r < rowCount(); ++r)
            if (isRowSelected(r))
                rows << r;
        return rows;
    }
    QList<int> selectedColumns() const override
    {
        QList<int> cols;
        for (int c = 0; c < columnCount(); ++c)
            if (isColumnSelected(c))
                cols << c;
        return cols;
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    // Selecting moves the current cell, as a click on a row or column header does.
    bool selectRow(int row) override
    {
        GridModel& model = View()->Model();
        if (row < 0 || row >= rowCount() || columnCount() == 0)
            return false;
        // Moves the current cell to the row's first scrolling column, then stretches the selection
        // to the last column, which is the span isRowSelected checks.
        model.SetCurrentCell(row + model.FixedRows(), model.FixedCols());
        model.SetColSel(model.Cols() - 1);
        return true;
    }
    bool selectColumn(int column) override
    {
        GridModel& model = View()->Model();
        if (column < 0 || column >= columnCount() || rowCount() == 0)
            return false;
        // The same for a column: current cell in the first scrolling row, selection stretched to
        // the last row.
        model.SetCurrentCell(model.FixedRows(), column + model.FixedCols());
        model.SetRowSel(model.Rows() - 1);
        return true;
    }
    // The current cell is always selected; nothing is taken out on its own.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Qt reports a model change: cells now outside the grid are unregistered.
    void modelChange(QAccessibleTableModelChangeEvent*) override { DropCellsOutside(); }

    // What was last announced, so that only changes are announced.
    int announcedRows = -1;
    // -1 matches no real position or count, so the first calls always see a change.
    int announcedCols = -1;
    int announcedRow = -1;
    int announcedCol = -1;
    QString announcedText;

private:
    // mutable because const lookups such as child and cellAt create and cache cells.
    mutable QHash<std::pair<int, int>, QAccessible::Id> m_cells;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The widget check comes before the static_cast, so only a widget whose class name is GridView
    // is treated as one.
    if (className == QLatin1String("GridView") && object && object->isWidgetType())
        return new GridTableAccessible(static_cast<GridView*>(object));
    return nullptr;
}

// The grid's table while an assistive technology listens; nothing is
// announced, and no table made, while none does.
GridTableAccessible* TableOf(GridView& view)
{
    // Without a listener no interface is even asked for, so no table or cells are created.
    if (!QAccessible::isActive())
        return nullptr;
    // Null if the interface for the view was made by something other than Factory.
    return dynamic_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

} // namespace

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    const auto* table = m_view ? dynamic_cast<GridTableAccessible*>(parent()) : nullptr;
    const int fixedRows = m_view ? m_view->Model().FixedRows() : 0;
    // Header cells and grids without fixed rows have no column header.
    if (!table || fixedRows == 0 || m_row < fixedRows)
        return {};
    // The last fixed row, as in columnDescription.
    return { table->GridCell(fixedRows - 1, m_col) };
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    const auto* table = m_view ? dynamic_cast<GridTableAccessible*>(parent()) : nullptr;
    const int fixedCols = m_view ? m_view->Model().FixedCols() : 0;
    if (!table || fixedCols == 0 || m_col < fixedCols)
        return {};
    // The last fixed column, as in rowDescription.
    return { table->GridCell(m_row, fixedCols - 1) };
}

namespace GridAccessibility {

void Install()
{
    // A function-local static runs its initializer once, even when several grids call Install.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void CurrentCellMoved(GridView& view)
{
    GridTableAccessible* table = TableOf(view);
    if (!table)
        return;
    const GridModel& model = view.Model();
    // Before the first move the announced position is -1, -1, so before is null and no leave event
    // is sent.
    QAccessibleInterface* before = table->GridCell(table->announcedRow, table->announcedCol);
    QAccessibleInterface* now = table->GridCell(model.Row(), model.Col());
    table->announcedRow = model.Row();
    table->announcedCol = model.Col();
    // The text is recorded now so that CellsChanged reads out only later changes of this cell's
    // value.
    table->announcedText = model.Text();
    if (!now)
        return;
    QAccessible::State changed;
    changed.selected = true;
    // Regaining focus on the same cell sends no leave event, only the enter and focus events.
    if (before && before != now) {
        QAccessibleStateChangeEvent left(before, changed);
        QAccessible::updateAccessibility(&left);
    }
    QAccessibleStateChangeEvent entered(now, changed);
    QAccessible::updateAccessibility(&entered);
    // The focus event is sent only when the grid has focus; selection moves are still reported
    // without it.
    if (view.hasFocus()) {
        QAccessibleEvent focus(now, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CellsChanged(GridView& view)
{
    GridTableAccessible* table = TableOf(view);
    if (!table)
        return;
    const GridModel& model = view.Model();
    // A change in the row or column count, or the first call, is sent as a reset; otherwise only
    // data changed.
    const bool resized = model.Rows() != table->announcedRows || model.Cols() != table->announcedCols;
    table->announcedRows = model.Rows();
    table->announcedCols = model.Cols();
    // Stale cells are dropped before the event, so a listener that queries right away never gets a
    // cell beyond the new size.
    table->DropCellsOutside();
    QAccessibleTableModelChangeEvent change(&view,
        resized ? QAccessibleTableModelChangeEvent::ModelReset
                : QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(0);
    change.setFirstColumn(0);
    // With no scrolling rows or columns the last index is -1.
    change.setLastRow(table->rowCount() - 1);
    change.setLastColumn(table->columnCount() - 1);
    QAccessible::updateAccessibility(&change);
    // The current cell's name is its value: a changed value is read out.
    if (model.Row() == table->announcedRow && model.Col() == table->announcedCol
        && model.Text() != table->announcedText) {
        table->announcedText = model.Text();
        if (QAccessibleInterface* cell = table->GridCell(model.Row(), model.Col())) {
            QAccessibleEvent renamed(cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

} // namespace GridAccessibility

/*
 * Keeps a flex grid's cells as one RowRecord per row, holding that row's texts, formats, height
 * and data, plus one ColRecord per column for width, alignments and data. SetRows and SetCols
 * resize these vectors together, and ClampSelection then pulls the current cell, the selection end
 * and the scroll origin back into range. Most setters end in Notify, which calls the Changed hook.
 * Current-cell moves all go through MoveCurrent, which raises the cell hooks around the change.
 * Geometry queries walk the fixed rows or columns first, then the scrolled ones from TopRow or
 * LeftCol.
 */
#include "properties/grid/grid_model.h"

#include "properties/grid/grid_sort.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {
// CellFormat returns this by reference for out-of-range cells, so it must outlive every call.
const GridCellFormat BlankFormat {};
} // namespace

GridModel::GridModel()
{
    // With no rows yet, SetCols only sizes m_colsData. SetRows then builds each row through
    // NewRow, which already has two columns.
    SetCols(2);
    SetRows(2);
    // The clamps inside SetRows and SetCols have already run. This puts the current cell on (1,1),
    // the first cell outside the default one fixed row and one fixed column.
    m_row = m_col = m_rowSel = m_colSel = 1;
    m_topRow = m_leftCol = 1;
}

GridModel::RowRecord GridModel::NewRow() const
{
    RowRecord record;
    record.texts.resize(static_cast<std::size_t>(m_cols));
    record.formats.resize(static_cast<std::size_t>(m_cols));
    // A row gets the larger of the default and RowHeightMin. For example, min 285 gives 285 and
    // min 0 gives 240.
    record.height = std::max(DefaultRowHeight, m_rowHeightMin);
    return record;
}

void GridModel::Notify() const
{
    if (m_hooks.Changed)
        m_hooks.Changed();
}

void GridModel::SetRows(int rows)
{
    rows = std::max(0, rows);
    // Shrinking drops rows from the end. Growing appends copies of one blank row that already
    // holds m_cols cells.
    m_rowsData.resize(static_cast<std::size_t>(rows), NewRow());
    m_rows = rows;
    m_fixedRows = std::min(m_fixedRows, rows);
    ClampSelection();
    Notify();
}

void GridModel::SetCols(int cols)
{
    cols = std::max(0, cols);
    // Every row's texts and formats must keep exactly m_cols entries, because cell access indexes
    // them by column without a size check.
    for (RowRecord& record : m_rowsData) {
        record.texts.resize(static_cast<std::size_t>(cols));
        record.formats.resize(static_cast<std::size_t>(cols));
    }
    m_colsData.resize(static_cast<std::size_t>(cols));
    m_cols = cols;
    m_fixedCols = std::min(m_fixedCols, cols);
    ClampSelection();
    Notify();
}

void GridModel::SetFixedRows(int n)
{
    m_fixedRows = std::clamp(n, 0, m_rows);
    // The current cell and the first scrolled row stay outside the fixed rows
    // when there is a row to go to.
    if (m_row < m_fixedRows && m_fixedRows < m_rows)
        m_row = m_rowSel = m_fixedRows;
    // The scrolled area starts right after the fixed rows again.
    m_topRow = m_fixedRows;
    ClampSelection();
    Notify();
}

void GridModel::SetFixedCols(int n)
{
    m_fixedCols = std::clamp(n, 0, m_cols);
    // As with rows, the current column leaves the fixed area only when a non-fixed column exists.
    // With 3 columns all fixed, m_col stays and is left to ClampSelection.
    if (m_col < m_fixedCols && m_fixedCols < m_cols)
        m_col = m_colSel = m_fixedCols;
    m_leftCol = m_fixedCols;
    ClampSelection();
    Notify();
}

void GridModel::ClampSelection()
{
    // With zero rows or columns, lastRow or lastCol is 0, so every index clamps to 0.
    const int lastRow = std::max(0, m_rows - 1);
    const int lastCol = std::max(0, m_cols - 1);
    m_row = std::clamp(m_row, 0, lastRow);
    m_rowSel = std::clamp(m_rowSel, 0, lastRow);
    m_col = std::clamp(m_col, 0, lastCol);
    m_colSel = std::clamp(m_colSel, 0, lastCol);
    // The lower bound uses min(fixed, last) so that clamp's low end never exceeds its high end.
    // For example, with 3 rows all fixed, TopRow is clamped to row 2.
    m_topRow = std::clamp(m_topRow, std::min(m_fixedRows, lastRow), lastRow);
    m_leftCol = std::clamp(m_leftCol, std::min(m_fixedCols, lastCol), lastCol);
}

QString GridModel::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return QString();
    return m_rowsData[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(col)];
}

void GridModel::SetTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    m_rowsData[static_cast<std::size_t>(row)].texts[static_cast<std::size_t>(col)] = text;
    Notify();
}

void GridModel::SetText(const QString& text)
{
    if (m_rows == 0 || m_cols == 0)
        return;
    // FillStyle 1 writes the text into every cell of the selection rectangle and notifies once;
    // otherwise only the current cell changes.
    if (m_fillStyle == 1) {
        for (int r = SelTop(); r <= SelBottom(); ++r)
            for (int c = SelLeft(); c <= SelRight(); ++c)
                m_rowsData[static_cast<std::size_t>(r)].texts[static_cast<std::size_t>(c)] = text;
        Notify();
    } else {
        SetTextMatrix(m_row, m_col, text);
    }
}

void GridModel::MoveCurrent(int row, int col)
{
    // An out-of-range target is ignored without raising any hook.
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return;
    const bool moves = row != m_row || col != m_col;
    const bool selMoves = row != m_rowSel || col != m_colSel;
    if (moves && m_hooks.LeaveCell)
        m_hooks.LeaveCell();
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    Notify();
    if (moves && m_hooks.RowColChange)
        m_hooks.RowColChange();
    if (moves && m_hooks.EnterCell)
        m_hooks.EnterCell();
    // SelChange also fires when the current cell stays put but a stretched selection collapses.
    // For example, at (2,1) with RowSel 5, SetRow(2) does not move the cell but raises SelChange.
    if ((moves || selMoves) && m_hooks.SelChange)
        m_hooks.SelChange();
}

// Moving the current cell makes it the whole selection again.
void GridModel::SetRow(int row)
{
    MoveCurrent(row, m_col);
}

void GridModel::SetCol(int col)
{
    MoveCurrent(m_row, col);
}

void GridModel::SetCurrentCell(int row, int col)
{
    MoveCurrent(row, col);
}

void GridModel::SetRowSel(int row)
{
    // Only the far corner of the selection moves; the current cell and its hooks are untouched.
    // Setting the same value raises nothing.
    if (row < 0 || row >= m_rows || row == m_rowSel)
        return;
    m_rowSel = row;
    Notify();
    if (m_hooks.SelChange)
        m_hooks.SelChange();
}

void GridModel::SetColSel(int col)
{
    if (col < 0 || col >= m_cols || col == m_colSel)
        return;
    m_colSel = col;
    Notify();
    if (m_hooks.SelChange)
        m_hooks.SelChange();
}

bool GridModel::IsSelected(int row, int col) const
{
    // The rectangle spans from the current cell to the RowSel/ColSel corner, whichever side each
    // lies on.
    return row >= SelTop() && row <= SelBottom() && col >= SelLeft() && col <= SelRight();
}

const GridCellFormat& GridModel::CellFormat(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return BlankFormat;
    return m_rowsData[static_cast<std::size_t>(row)].formats[static_cast<std::size_t>(col)];
}

// Shared by the cell-format setters: change edits each target format in place, following the same
// FillStyle rule as SetText.
void GridModel::ApplyFormat(const std::function<void(GridCellFormat&)>& change)
{
    if (m_rows == 0 || m_cols == 0)
        return;
    if (m_fillStyle == 1) {
        for (int r = SelTop(); r <= SelBottom(); ++r)
            for (int c = SelLeft(); c <= SelRight(); ++c)
                change(m_rowsData[static_cast<std::size_t>(r)].formats[static_cast<std::size_t>(c)]);
    } else {
        change(m_rowsData[static_cast<std::size_t>(m_row)].formats[static_cast<std::size_t>(m_col)]);
    }
    Notify();
}

OleColor GridModel::CellForeColor() const
{
    return CellFormat(m_row, m_col).foreColor;
}

void GridModel::SetCellForeColor(OleColor color)
{
    ApplyFormat([color](GridCellFormat& f) {
        // The flag marks the cell as having its own colour; Clear resets it with the rest of the
        // format.
        f.hasForeColor = true;
        f.foreColor = color;
    });
}

bool GridModel::CellFontStrikeThrough() const
{
    return CellFormat(m_row, m_col).strikeThrough;
}

void GridModel::SetCellFontStrikeThrough(bool on)
{
    ApplyFormat([on](GridCellFormat& f) { f.strikeThrough = on; });
}

long GridModel::RowData(int row) const
{
    // Out-of-range rows read 0. SetRowData and SetColData do not call Notify.
    return row >= 0 && row < m_rows ? m_rowsData[static_cast<std::size_t>(row)].data : 0;
}

void GridModel::SetRowData(int row, long value)
{
    if (row >= 0 && row < m_rows)
        m_rowsData[static_cast<std::size_t>(row)].data = value;
}

long GridModel::ColData(int col) const
{
    return col >= 0 && col < m_cols ? m_colsData[static_cast<std::size_t>(col)].data : 0;
}

void GridModel::SetColData(int col, long value)
{
    if (col >= 0 && col < m_cols)
        m_colsData[static_cast<std::size_t>(col)].data = value;
}

int GridModel::ColWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colsData[static_cast<std::size_t>(col)].width : 0;
}

void GridModel::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    // Negative widths are stored as 0.
    m_colsData[static_cast<std::size_t>(col)].width = std::max(0, twips);
    Notify();
}

int GridModel::RowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    return m_rowsData[static_cast<std::size_t>(row)].height;
}

void GridModel::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rows)
        return;
    m_rowsData[static_cast<std::size_t>(row)].height = std::max(0, twips);
    Notify();
}

int GridModel::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colsData[static_cast<std::size_t>(col)].alignment : 0;
}

void GridModel::SetColAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colsData[static_cast<std::size_t>(col)].alignment = alignment;
    Notify();
}

int GridModel::FixedAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colsData[static_cast<std::size_t>(col)].fixedAlignment : 0;
}

void GridModel::SetFixedAlignment(int col, int alignment)
{
    if (col >= 0 && col < m_cols)
        m_colsData[static_cast<std::size_t>(col)].fixedAlignment = alignment;
    Notify();
}

void GridModel::SetTopRow(int row)
{
    if (m_rows == 0)
        return;
    // The scroll origin stays on or after the first non-fixed row. For example, with 10 rows and 1
    // fixed, 0 becomes 1 and 50 becomes 9.
    m_topRow = std::clamp(row, std::min(m_fixedRows, m_rows - 1), m_rows - 1);
    Notify();
}

void GridModel::SetLeftCol(int col)
{
    if (m_cols == 0)
        return;
    m_leftCol = std::clamp(col, std::min(m_fixedCols, m_cols - 1), m_cols - 1);
    Notify();
}

int GridModel::CellLeftOf(int row, int col) const
{
    Q_UNUSED(row);
    if (col < 0 || col >= m_cols)
        return -1;
    // Fixed columns are always counted from 0. A non-fixed column left of LeftCol is scrolled away
    // and gives -1. Otherwise the widths from LeftCol up to col are added. For example, with one
    // fixed column of 960, LeftCol 3 and col 5 at 960 each, the result is 960 + 1920 = 2880.
    int x = 0;
    for (int c = 0; c < std::min(col, m_fixedCols); ++c)
        x += ColWidth(c);
    if (col < m_fixedCols)
        return x;
    if (col < m_leftCol)
        return -1;
    for (int c = m_leftCol; c < col; ++c)
        x += ColWidth(c);
    return x;
}

int GridModel::CellTopOf(int row, int col) const
{
    Q_UNUSED(col);
    if (row < 0 || row >= m_rows)
        return -1;
    int y = 0;
    for (int r = 0; r < std::min(row, m_fixedRows); ++r)
        y += RowHeight(r);
    if (row < m_fixedRows)
        return y;
    if (row < m_topRow)
        return -1;
    // Visible rows are summed from TopRow up to the row, as in CellLeftOf.
    for (int r = m_topRow; r < row; ++r)
        y += RowHeight(r);
    return y;
}

int GridModel::RowAt(int yTwips) const
{
    if (yTwips < 0)
        return -1;
    int y = 0;
    for (int r = 0; r < m_fixedRows; ++r) {
        y += RowHeight(r);
        if (yTwips < y)
            return r;
    }
    for (int r = m_topRow; r < m_rows; ++r) {
        y += RowHeight(r);
        if (yTwips < y)
            return r;
    }
    return -1;
}

int GridModel::ColAt(int xTwips) const
{
    if (xTwips < 0)
        return -1;
    int x = 0;
    for (int c = 0; c < m_fixedCols; ++c) {
        x += ColWidth(c);
        if (xTwips < x)
            return c;
    }
    for (int c = m_leftCol; c < m_cols; ++c) {
        x += ColWidth(c);
        if (xTwips < x)
            return c;
    }
    return -1;
}

QString GridModel::Clip() const
{
    if (m_rows == 0 || m_cols == 0)
        return QString();
    QString out;
    // Separators go only between rows and cells, never after the last. For example, a 2x2
    // selection gives "a\tb\rc\td".
    for (int r = SelTop(); r <= SelBottom(); ++r) {
        if (r > SelTop())
            out += QLatin1Char('\r');
        for (int c = SelLeft(); c <= SelRight(); ++c) {
            if (c > SelLeft())
                out += QLatin1Char('\t');
            out += TextMatrix(r, c);
        }
    }
    return out;
}

void GridModel::SetClip(const QString& text)
{
    if (m_rows == 0 || m_cols == 0)
        return;
    // CR ends a row; a CR LF pair counts as one row end.
    QString normal = text;
    // After this, a lone LF is not a row end and stays inside a cell text.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    const QStringList lines = normal.split(QLatin1Char('\r'));
    // Both loops stop at the selection's edges: surplus lines and cells are dropped, and selected
    // cells with no text left keep their old text.
    for (int i = 0; i < lines.size() && SelTop() + i <= SelBottom(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && SelLeft() + j <= SelRight(); ++j)
            m_rowsData[static_cast<std::size_t>(SelTop() + i)].texts[static_cast<std::size_t>(SelLeft() + j)]
                = cells[j];
    }
    Notify();
}

void GridModel::Sort(int code, const std::function<int(int, int)>& compare)
{
    // Only codes 1 to 9 sort, and nothing happens without at least one non-fixed row.
    if (code < 1 || code > 9 || m_rows <= m_fixedRows || m_cols == 0)
        return;
    int first = SelTop();
    int last = SelBottom();
    // A selection one row high widens to every non-fixed row.
    if (first == last) {
        first = m_fixedRows;
        last = m_rows - 1;
    }
    if (last <= first)
        return;
    // order starts as the absolute row numbers first..last, and keys[i] holds the key-column texts
    // of row first+i.
    std::vector<int> order(static_cast<std::size_t>(last - first + 1));
    std::iota(order.begin(), order.end(), first);
    std::vector<std::vector<QString>> keys;
    keys.reserve(order.size());
    for (int r : order) {
        std::vector<QString> rowKeys;
        for (int c = SelLeft(); c <= SelRight(); ++c)
            rowKeys.push_back(TextMatrix(r, c));
        keys.push_back(std::move(rowKeys));
    }
    GridSort::SortRows(order, first, keys, code, compare);

    // After SortRows, order is read as the row number to place at each position from first on. The
    // records are moved out into a temporary first, because writing in place would overwrite rows
    // not yet read.
    std::vector<RowRecord> moved;
    moved.reserve(order.size());
    for (int r : order)
        moved.push_back(std::move(m_rowsData[static_cast<std::size_t>(r)]));
    for (std::size_t i = 0; i < moved.size(); ++i)
        m_rowsData[static_cast<std::size_t>(first) + i] = std::move(moved[i]);
    Notify();
}

void GridModel::AddItem(const QString& item, int index)
{
    // An out-of-range index appends. Texts beyond m_cols are dropped, and missing cells stay
    // blank.
    if (index < 0 || index > m_rows)
        index = m_rows;
    RowRecord record = NewRow();
    const QStringList cells = item.split(QLatin1Char('\t'));
    for (int c = 0; c < cells.size() && c < m_cols; ++c)
        record.texts[static_cast<std::size_t>(c)] = cells[c];
    m_rowsData.insert(m_rowsData.begin() + index, std::move(record));
    // m_rows must keep matching m_rowsData.size(), because the range checks use m_rows.
    ++m_rows;
    Notify();
}

void GridModel::RemoveItem(int index)
{
    // Fixed rows are never removed.
    if (index < m_fixedRows || index >= m_rows)
        return;
    m_rowsData.erase(m_rowsData.begin() + index);
    --m_rows;
    // Removing the last row can leave the current cell or TopRow past the end, so the clamp pulls
    // them back.
    ClampSelection();
    Notify();
}

void GridModel::MoveRow(int from, int to)
{
    if (from < 0 || from >= m_rows || to < 0 || to >= m_rows || from == to)
        return;
    RowRecord record = std::move(m_rowsData[static_cast<std::size_t>(from)]);
    // Erasing before inserting makes to the row's final index. For example, with rows A B C D,
    // MoveRow(0, 2) gives B C A D.
    m_rowsData.erase(m_rowsData.begin() + from);
    m_rowsData.insert(m_rowsData.begin() + to, std::move(record));
    Notify();
}

void GridModel::MoveCol(int from, int to)
{
    if (from < 0 || from >= m_cols || to < 0 || to >= m_cols || from == to)
        return;
    // The same move is applied to the column records and to every row's texts and formats, so
    // column c of each stays aligned.
    auto move = [from, to](auto& list) {
        auto item = std::move(list[static_cast<std::size_t>(from)]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(item));
    };
    move(m_colsData);
    for (RowRecord& record : m_rowsData) {
        move(record.texts);
        move(record.formats);
    }
    Notify();
}

void GridModel::Clear()
{
    // Heights, widths, row and column data, fixed counts and the selection are kept.
    for (RowRecord& record : m_rowsData) {
        std::fill(record.texts.begin(), record.texts.end(), QString());
        std::fill(record.formats.begin(), record.formats.end(), GridCellFormat());
    }
    Notify();
}

/*
 * Row-level work on the grid's cell model: line numbering, adding, copying, clearing, removing and
 * moving rows, searches and column totals, strike-through, selection, sorting, and converting rows
 * to text. Row 0 is the header and column 0 holds line numbers, so nearly every loop starts at 1.
 * EditGridState carries what outlives a call: the last edited row, the longest text per column,
 * and the cut or copied row text and key. RowOperation 1 or 4 must run before 5, because paste
 * uses the saved text and cut row they record. Hooks let the owner close editors, clear cell
 * controls, compare for sorting and set the highlight.
 */
#include "properties/grid/edit_grid_rows.h"

#include "properties/grid/grid_numbers.h"

namespace {
// Whitespace-only text counts as blank.
bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}
} // namespace

EditGridRows::EditGridRows(GridModel& model, EditGridState& state)
    : m_model(model)
    , m_state(state)
{
}

// Column 0 is ignored, so a row holding only a line number is not filled.
bool EditGridRows::IsFilled(int row) const
{
    for (int c = 1; c < m_model.Cols(); ++c)
        if (!IsBlank(m_model.TextMatrix(row, c)))
            return true;
    return false;
}

void EditGridRows::GrowRows(int count)
{
    const int old = m_model.Rows();
    m_model.SetRows(old + count);
    for (int r = old; r < m_model.Rows(); ++r)
        m_model.SetRowHeight(r, NewRowHeight);
}

// Besides returning the row before the first unfilled one, this writes each filled row's index
// into column 0. With rows 1 and 2 filled and row 3 blank it returns 2; if every row is filled it
// returns Rows() - 1, floored at 0.
int EditGridRows::LastEditRow()
{
    for (int i = 1; i < m_model.Rows(); ++i) {
        bool filled = false;
        for (int c = 1; c < m_model.Cols(); ++c) {
            if (!IsBlank(m_model.TextMatrix(i, c))) {
                m_model.SetTextMatrix(i, 0, QString::number(i));
                filled = true;
            }
        }
        if (!filled)
            return i - 1;
    }
    return std::max(0, m_model.Rows() - 1);
}

// Numbers the filled rows from 1 in a run and stops at the first unfilled row, so rows after a gap
// keep their old numbers. Returns how many rows were numbered.
int EditGridRows::RefreshItemNumber()
{
    int count = 0;
    for (int i = 1; i < m_model.Rows() && IsFilled(i); ++i) {
        SetLineNumber(i, i);
        ++count;
    }
    return count;
}

void EditGridRows::SetLineNumber(int lCurLine, int lLineNo)
{
    m_model.SetTextMatrix(lCurLine, 0, QString::number(lLineNo));
}

void EditGridRows::SetLastLineNumber(int lLineNo)
{
    SetLineNumber(m_state.lastEditRow, lLineNo);
}

// Zero is taken as unset and becomes 1, so the header row is never returned.
int EditGridRows::GetLastEditRow()
{
    if (m_state.lastEditRow == 0)
        m_state.lastEditRow = 1;
    return m_state.lastEditRow;
}

// The current row is kept only if it lies within the filled rows or directly after them. With rows
// 1 to 4 filled, row 5 is accepted and row 7 is ignored.
void EditGridRows::SetLastEditRow()
{
    if (m_model.Row() <= LastEditRow() + 1)
        m_state.lastEditRow = m_model.Row();
}

bool EditGridRows::RowChanges() const
{
    return m_model.Row() != m_state.lastEditRow;
}

// Editors are closed before any cell changes. Without LineNo the row goes after the last filled
// one. textLengths keeps the longest text seen in each column, and AutoColFit reads it.
void EditGridRows::AddRowDetail(const QStringList& sContents, long lRowKey, bool iSetRowNum, int LineNo)
{
    Call(m_hooks.CloseEditors);
    const int target = LineNo > 0 ? LineNo : LastEditRow() + 1;
    m_state.lastEditRow = target;
    // A line number past the end grows the grid instead of losing the row.
    if (target >= m_model.Rows())
        GrowRows(target + 1 - m_model.Rows());
    // Keeps spare rows below the target. If Rows() is 6 and LineNo is 9, the grid first grows to
    // 10, and then this adds 20 more, for 30.
    if (m_model.Rows() == target + 1)
        GrowRows(20);
    m_model.SetRowData(target, lRowKey);
    if (iSetRowNum)
        SetLastLineNumber(target);
    for (int i = 1; i < sContents.size() && i < m_model.Cols(); ++i) {
        m_model.SetTextMatrix(target, i, sContents[i]);
        if (i >= static_cast<int>(m_state.textLengths.size()))
            m_state.textLengths.resize(static_cast<std::size_t>(i) + 1, 0);
        int& length = m_state.textLengths[static_cast<std::size_t>(i)];
        length = std::max(length, static_cast<int>(sContents[i].size()));
    }
}

void EditGridRows::AddItem(const QString& item, int index)
{
    m_model.AddItem(item, index);
    // A negative or out-of-range index gives its height to the last row.
    const int row = index < 0 || index >= m_model.Rows() ? m_model.Rows() - 1 : index;
    m_model.SetRowHeight(row, NewRowHeight);
}

// Walks up from the bottom, moving each row with a number or a first column down by one, until it
// reaches the current row. That row is cleared unless iKeepOldLine is set. The return value is
// always 0.
int EditGridRows::InsertOneLine(bool iKeepOldLine)
{
    for (int r = m_model.Rows() - 1; r >= 1; --r) {
        if (!IsBlank(m_model.TextMatrix(r, 0)) || !IsBlank(m_model.TextMatrix(r, 1)))
            CopyRow(r, r + 1);
        if (r == m_model.Row()) {
            if (!iKeepOldLine)
                ClearRow(r);
            break;
        }
    }
    return 0;
}

// An invalid source or a negative destination is ignored. A destination past the end grows the
// grid 20 rows at a time. A numeric line number is carried over plus one ("3" becomes "4"), which
// suits the shift in InsertOneLine; otherwise column 0 of the destination stays as it was.
void EditGridRows::CopyRow(int lFrom, int lTo)
{
    if (lFrom < 0 || lFrom >= m_model.Rows() || lTo < 0)
        return;
    while (lTo >= m_model.Rows())
        GrowRows(20);
    for (int c = 1; c < m_model.Cols(); ++c)
        m_model.SetTextMatrix(lTo, c, m_model.TextMatrix(lFrom, c));
    double number = 0.0;
    if (GridNumbers::IsNumeric(m_model.TextMatrix(lFrom, 0), &number))
        m_model.SetTextMatrix(lTo, 0, GridNumbers::SignedText(number + 1).trimmed());
    m_model.SetRowData(lTo, m_model.RowData(lFrom));
}

// Clears the data columns and the row key but keeps the line number in column 0.
void EditGridRows::ClearRow(int iRow)
{
    Call(m_hooks.ClearCellCtl);
    for (int c = 1; c < m_model.Cols(); ++c)
        m_model.SetTextMatrix(iRow, c, QString());
    m_model.SetRowData(iRow, 0);
}

void EditGridRows::RemoveItem(int index)
{
    m_model.RemoveItem(index);
    Call(m_hooks.ClearCellCtl);
}

// Only the first row whose column 1 matches exactly is removed.
void EditGridRows::RemoveItemByName(const QString& sItemName)
{
    for (int r = 1; r < m_model.Rows(); ++r) {
        if (m_model.TextMatrix(r, 1) == sItemName) {
            RemoveItem(r);
            return;
        }
    }
}

// Each removal uses index top, because the rows below move up. Blank rows are then appended so the
// count is unchanged: with 10 rows and rows 3 to 5 selected, row 3 is removed three times and
// three rows are added.
void EditGridRows::DeleteGridRows()
{
    const int n = m_model.Rows();
    const int top = m_model.SelTop();
    const int bottom = m_model.SelBottom();
    for (int i = top; i <= bottom; ++i)
        m_model.RemoveItem(top);
    if (m_model.Rows() < n)
        GrowRows(n - m_model.Rows());
}

short EditGridRows::RowOperation(int iOperation)
{
    switch (iOperation) {
    // Cut (1) remembers the row and copy (4) sets cutRow to -1. Both save the text of the current
    // selection and the row key.
    case 1:
    case 4:
        m_state.cutRow = iOperation == 1 ? m_model.Row() : -1;
        m_state.savedText = m_model.Clip();
        m_state.savedKey = m_model.RowData(m_model.Row());
        return 0;
    case 5:
        Paste();
        return 0;
    case 6: {
        // A header row is never deleted, and then no blank row is added either.
        const int before = m_model.Rows();
        m_model.RemoveItem(m_model.Row());
        if (m_model.Rows() < before)
            GrowRows(1);
        m_state.cutRow = -1;
        return 0;
    }
    // Returns -1 when text is saved and 0 otherwise; 11 discards the text and returns -1.
    case 9:
        return m_state.savedText.isEmpty() ? 0 : -1;
    case 11:
        m_state.savedText.clear();
        return -1;
    default:
        return 0;
    }
}

void EditGridRows::Paste()
{
    // A cutRow below 1 means a copy, or no cut at all. The saved text is laid over the selection,
    // and the row key becomes -1, not the saved key.
    if (m_state.cutRow < 1) {
        if (!m_state.savedText.isEmpty()) {
            m_model.SetClip(m_state.savedText);
            m_model.SetRowData(m_model.Row(), -1);
        }
        m_state.cutRow = -1;
        return;
    }
    // For a cut, the source row is removed, a line is opened at the current row and overwritten
    // with the saved text and key, the rows are renumbered, and one row is appended to replace the
    // removed one.
    m_model.RemoveItem(m_state.cutRow);
    InsertOneLine(true);
    m_model.SetClip(m_state.savedText);
    m_model.SetRowData(m_model.Row(), m_state.savedKey);
    RefreshItemNumber();
    GrowRows(1);
    m_state.cutRow = -1;
}

// Returns 0 when no other row matches; row 0 is never searched, so 0 is free to mean that.
int EditGridRows::Duplicate(const QString& sText, int iCol, int lCurrLineNo) const
{
    for (int r = 1; r < m_model.Rows(); ++r)
        if (r != lCurrLineNo && m_model.TextMatrix(r, iCol) == sText)
            return r;
    return 0;
}

// When nothing matches, the result is Rows(), one past the last row.
int EditGridRows::GetSelRow(const QString& sValue, int iCol) const
{
    for (int r = 1; r < m_model.Rows(); ++r)
        if (m_model.TextMatrix(r, iCol) == sValue)
            return r;
    return m_model.Rows();
}

QString EditGridRows::GetHightLightValue() const
{
    // Reads the cell at the selection's far corner.
    return m_model.TextMatrix(m_model.RowSel(), m_model.ColSel());
}

double EditGridRows::ColTotal(int iCol) const
{
    double total = 0.0;
    // Empty and non-numeric cells are skipped, and the header row is never added.
    for (int r = 1; r < m_model.Rows(); ++r) {
        const QString text = m_model.TextMatrix(r, iCol);
        if (!text.isEmpty() && GridNumbers::IsNumeric(text))
            total += GridNumbers::LeadingNumber(text);
    }
    return total;
}

void EditGridRows::SetRowStrikeThrough(bool iFlag)
{
    SelectOneRow();
    // Strike-through is set only while the fill style is 1, over the row SelectOneRow just
    // selected, and the fill style is returned to 0 after.
    m_model.SetFillStyle(1);
    m_model.SetCellFontStrikeThrough(iFlag);
    m_model.SetFillStyle(0);
}

void EditGridRows::ToggleRowStrikeThrough()
{
    Call(m_hooks.CloseEditors);
    SelectOneRow();
    // The new state is the opposite of the current cell's and is applied to the whole row.
    const bool struck = m_model.CellFontStrikeThrough();
    m_model.SetFillStyle(1);
    m_model.SetCellFontStrikeThrough(!struck);
    m_model.SetFillStyle(0);
}

bool EditGridRows::IsRowStrikeThrough() const
{
    return m_model.CellFontStrikeThrough();
}

// Keeps the current row and selects from column 0 to the last column.
void EditGridRows::SelectOneRow()
{
    m_model.SetCol(0);
    m_model.SetColSel(m_model.Cols() - 1);
}

void EditGridRows::SelectGridAll()
{
    // The selection starts at row 1, so the header is left out.
    m_model.SetCurrentCell(1, 0);
    m_model.SetRowSel(m_model.Rows() - 1);
    m_model.SetColSel(m_model.Cols() - 1);
}

void EditGridRows::SelectGridNone()
{
    m_model.SetRowSel(0);
    m_model.SetColSel(0);
    m_model.SetCurrentCell(0, 0);
}

void EditGridRows::Sort(int SortID)
{
    m_model.Sort(SortID, m_hooks.Compare);
    // After the Compare hook has ordered the rows, rows that are blank in the current column are
    // closed up.
    CompactBlankRows(m_model.Col());
}

// Each row blank in col takes the next non-blank row below it, every column included, and that
// source row is then cleared. next is where the search resumes. For A, "", "", B, C in rows 1 to
// 5: row 2 takes B and row 4 is cleared, row 3 takes C and row 5 is cleared, giving A, B, C, "",
// "".
void EditGridRows::CompactBlankRows(int col)
{
    const int rows = m_model.Rows();
    const int cols = m_model.Cols();
    int next = 0;
    for (int i = 1; i < rows; ++i) {
        if (!IsBlank(m_model.TextMatrix(i, col)))
            continue;
        if (next == 0)
            next = i + 1;
        for (int j = next; j < rows; ++j) {
            if (IsBlank(m_model.TextMatrix(j, col)))
                continue;
            for (int c = 0; c < cols; ++c) {
                m_model.SetTextMatrix(i, c, m_model.TextMatrix(j, c));
                m_model.SetTextMatrix(j, c, QString());
            }
            next = j + 1;
            break;
        }
    }
}

void EditGridRows::AutoColFit()
{
    // Columns Col to ColSel get 100 per character of the stored text length, so 12 gives 1200. A
    // length below 1 gives a width of 0.
    for (int c = m_model.Col(); c <= m_model.ColSel(); ++c) {
        const int length = m_state.TextLength(c);
        m_model.SetColWidth(c, length < 1 ? 0 : length * 100);
    }
}

// The highlight hook is set to 0 while rows are selected one by one and to 2 at the end. This
// changes the current row. A blank separator becomes CRLF. The first row with an empty column 1 is
// still output, and then the loop stops.
QString EditGridRows::Grid2Str(QString& sSaparator)
{
    if (m_hooks.SetHighLight)
        m_hooks.SetHighLight(0);
    QString result;
    for (int i = 1; i < m_model.Rows(); ++i) {
        m_model.SetRow(i);
        m_model.SetCol(0);
        m_model.SetColSel(m_model.Cols() - 1);
        sSaparator = sSaparator.trimmed();
        result += m_model.Clip();
        result += sSaparator.isEmpty() ? QStringLiteral("\r\n") : sSaparator;
        if (m_model.TextMatrix(i, 1).isEmpty())
            break;
    }
    if (m_hooks.SetHighLight)
        m_hooks.SetHighLight(2);
    return result;
}

void EditGridRows::Str2Gird(const QString& sText)
{
    // Text is written at the current selection.
    m_model.SetClip(sText);
}

QString EditGridRows::CurrentRowStr()
{
    SelectOneRow();
    return m_model.Clip();
}

QString EditGridRows::RowToStr(int lRow, const QString& iEndCol) const
{
    // A column limit that is not a number counts as none: the whole row.
    const int endCol = static_cast<int>(GridNumbers::LeadingNumber(iEndCol));
    QString result = m_model.TextMatrix(lRow, 0);
    for (int i = 1; i < m_model.Cols(); ++i) {
        if (endCol > 0 && endCol == i)
            break;
        result += QLatin1Char(',') + m_model.TextMatrix(lRow, i);
    }
    return result;
}

void EditGridRows::StrToRow(const QString& sStr, int lLine)
{
    // parts[0] is skipped, so the row's line number is kept.
    const QStringList parts = sStr.split(QLatin1Char(','));
    // A text with fewer parts than columns fills what it has and stops there.
    for (int i = 1; i < m_model.Cols() && i < parts.size(); ++i)
        m_model.SetTextMatrix(lLine, i, parts[i]);
}

QString EditGridRows::GetGridClip() const
{
    return m_model.Clip();
}

void EditGridRows::SetGridClip(const QString& sText)
{
    // The grid is selected from row 1, so the header is never overwritten, and the selection is
    // cleared afterwards.
    SelectGridAll();
    m_model.SetClip(sText);
    SelectGridNone();
}

void EditGridRows::GridClear()
{
    // The header row's text is saved through the clip and written back after Clear, so only the
    // data rows are emptied. The cursor is left on row 1.
    m_model.SetCurrentCell(0, 0);
    m_model.SetColSel(m_model.Cols() - 1);
    const QString header = m_model.Clip();
    m_model.Clear();
    m_model.SetClip(header);
    m_model.SetRow(1);
    m_model.SetColSel(1);
}

// ctlEditGrid's row operations and text forms, carried out by EditGridRows.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"

// Like every row method down to GridClear, this passes straight to m_rows, the EditGridRows object
// that shares the grid's model and edit state, so the behaviour lives there.
int ctlEditGrid::LastEditRow()
{
    return m_rows->LastEditRow();
}
int ctlEditGrid::RefreshItemNumber()
{
    return m_rows->RefreshItemNumber();
}
void ctlEditGrid::SetLineNumber(int lCurLine, int lLineNo)
{
    m_rows->SetLineNumber(lCurLine, lLineNo);
}
void ctlEditGrid::SetLastLineNumber(int lLineNo)
{
    m_rows->SetLastLineNumber(lLineNo);
}
int ctlEditGrid::GetLastEditRow()
{
    return m_rows->GetLastEditRow();
}
void ctlEditGrid::SetLastEditRow()
{
    m_rows->SetLastEditRow();
}
bool ctlEditGrid::RowChanges() const
{
    return m_rows->RowChanges();
}
// Element 0 of sContents is skipped; column 0 only receives a line number, and only when
// iSetRowNum is true.
void ctlEditGrid::AddRowDetail(const QStringList& sContents, long lRowKey, bool iSetRowNum, int LineNo)
{
    m_rows->AddRowDetail(sContents, lRowKey, iSetRowNum, LineNo);
}
int ctlEditGrid::InsertOneLine(bool iKeepOldLine)
{
    return m_rows->InsertOneLine(iKeepOldLine);
}
void ctlEditGrid::CopyRow(int lFrom, int lTo)
{
    m_rows->CopyRow(lFrom, lTo);
}
void ctlEditGrid::ClearRow(int iRow)
{
    m_rows->ClearRow(iRow);
}
void ctlEditGrid::RemoveItemByName(const QString& sItemName)
{
    m_rows->RemoveItemByName(sItemName);
}
void ctlEditGrid::DeleteGridRows()
{
    m_rows->DeleteGridRows();
}
// The codes are those EditGridRows::RowOperation handles: 1 cut, 4 copy, 5 paste, 6 delete, 9 asks
// whether text is saved, 11 discards it; any other code returns 0.
short ctlEditGrid::RowOperation(int iOperation)
{
    return m_rows->RowOperation(iOperation);
}
int ctlEditGrid::Duplicate(const QString& sText, int iCol, int lCurrLineNo) const
{
    return m_rows->Duplicate(sText, iCol, lCurrLineNo);
}
int ctlEditGrid::GetSelRow(const QString& sValue, int iCol) const
{
    return m_rows->GetSelRow(sValue, iCol);
}
QString ctlEditGrid::GetHightLightValue() const
{
    return m_rows->GetHightLightValue();
}
double ctlEditGrid::ColTotal(int iCol) const
{
    return m_rows->ColTotal(iCol);
}
void ctlEditGrid::SetRowStrikeThrough(bool iFlag)
{
    m_rows->SetRowStrikeThrough(iFlag);
}
void ctlEditGrid::ToggleRowStrikeThrough()
{
    m_rows->ToggleRowStrikeThrough();
}
bool ctlEditGrid::IsRowStrikeThrough() const
{
    return m_rows->IsRowStrikeThrough();
}
void ctlEditGrid::SelectOneRow()
{
    m_rows->SelectOneRow();
}
void ctlEditGrid::SelectGridAll()
{
    m_rows->SelectGridAll();
}
void ctlEditGrid::SelectGridNone()
{
    m_rows->SelectGridNone();
}
void ctlEditGrid::Sort(int SortID)
{
    m_rows->Sort(SortID);
}
void ctlEditGrid::AutoColFit()
{
    m_rows->AutoColFit();
}
// The caller's string is passed on as it is, and Grid2Str trims it in place, so the caller sees
// the trimmed separator afterwards.
QString ctlEditGrid::Grid2Str(QString& sSaparator)
{
    return m_rows->Grid2Str(sSaparator);
}
// Works on a copy, so the trimming Grid2Str does to its separator never reaches a constant
// argument.
QString ctlEditGrid::Grid2Str(const QString& sSaparator)
{
    QString separator = sSaparator;
    return m_rows->Grid2Str(separator);
}
void ctlEditGrid::Str2Gird(const QString& sText)
{
    m_rows->Str2Gird(sText);
}
QString ctlEditGrid::CurrentRowStr()
{
    return m_rows->CurrentRowStr();
}
QString ctlEditGrid::RowToStr(int lRow, const QString& iEndCol) const
{
    return m_rows->RowToStr(lRow, iEndCol);
}
void ctlEditGrid::StrToRow(const QString& sStr, int lLine)
{
    m_rows->StrToRow(sStr, lLine);
}
QString ctlEditGrid::GetGridClip() const
{
    return m_rows->GetGridClip();
}
void ctlEditGrid::SetGridClip(const QString& sText)
{
    m_rows->SetGridClip(sText);
}
void ctlEditGrid::GridClear()
{
    m_rows->GridClear();
}
// Reads the model's clip over whatever is selected now; GetGridClip returns the same text through
// EditGridRows.
QString ctlEditGrid::Clip() const
{
    return Model().Clip();
}
// Unlike SetGridClip, which selects every row below the header first and clears the selection
// after, this writes over the current selection and leaves it as it is.
void ctlEditGrid::SetClip(const QString& text)
{
    Model().SetClip(text);
}

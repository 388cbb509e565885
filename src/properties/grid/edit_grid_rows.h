// Row-level and whole-grid operations of the edit grid: line numbers, adding,
// inserting, copying, clearing and deleting rows, the one-row clipboard,
// struck-through rows, searches, totals, sorting with blank rows moved to the
// bottom, column fitting and the text forms of a row and of the grid. Plain
// logic over the model and the grid state; the widget supplies the hooks.
#pragma once

#include "properties/grid/edit_grid_state.h"
#include "properties/grid/grid_model.h"

#include <QStringList>
#include <functional>

class EditGridRows {
public:
    struct Hooks {
        std::function<void()> CloseEditors;
        std::function<void()> ClearCellCtl;
        // Asked for sort code 9: negative, 0 or positive for two row numbers.
        std::function<int(int, int)> Compare;
        // Switches the grid's selection highlighting (0 never, 2 with focus).
        std::function<void(int)> SetHighLight;
    };

    // Rows added by the operations get this height.
    static constexpr int NewRowHeight = 285;

    EditGridRows(GridModel& model, EditGridState& state);
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // A row is filled when one of its columns 1 to Cols - 1 is not blank.
    bool IsFilled(int row) const;

    int LastEditRow();
    int RefreshItemNumber();
    void SetLineNumber(int lCurLine, int lLineNo);
    void SetLastLineNumber(int lLineNo);
    int GetLastEditRow();
    void SetLastEditRow();
    bool RowChanges() const;
    void AddRowDetail(const QStringList& sContents, long lRowKey, bool iSetRowNum, int LineNo);
    void AddItem(const QString& item, int index);
    int InsertOneLine(bool iKeepOldLine);
    void CopyRow(int lFrom, int lTo);
    void ClearRow(int iRow);
    void RemoveItem(int index);
    void RemoveItemByName(const QString& sItemName);
    void DeleteGridRows();
    short RowOperation(int iOperation);
    int Duplicate(const QString& sText, int iCol, int lCurrLineNo) const;
    int GetSelRow(const QString& sValue, int iCol) const;
    QString GetHightLightValue() const;
    double ColTotal(int iCol) const;
    void SetRowStrikeThrough(bool iFlag);
    void ToggleRowStrikeThrough();
    bool IsRowStrikeThrough() const;
    void SelectOneRow();
    void SelectGridAll();
    void SelectGridNone();
    void Sort(int SortID);
    void CompactBlankRows(int col);
    void AutoColFit();
    QString Grid2Str(QString& sSaparator);
    void Str2Gird(const QString& sText);
    QString CurrentRowStr();
    QString RowToStr(int lRow, const QString& iEndCol) const;
    void StrToRow(const QString& sStr, int lLine);
    QString GetGridClip() const;
    void SetGridClip(const QString& sText);
    void GridClear();

private:
    void Call(const std::function<void()>& hook) const
    {
        if (hook)
            hook();
    }
    void GrowRows(int count);
    void Paste();

    GridModel& m_model;
    EditGridState& m_state;
    Hooks m_hooks;
};

// ctlEditGrid: a flex grid with in-cell editors. A text box, a drop-down
// list, an editable combo with type-ahead, or a text box with spin buttons is
// laid over the current cell while it is edited; the text goes back into the
// cell when the cell is left. The grid's events are re-raised as signals
// before the control's own handling, with arguments the container may change.
// All positions and sizes are twips; booleans that come back as numbers are
// -1 (true) and 0 (false).
#pragma once

#include "properties/grid/edit_grid_properties.h"
#include "properties/grid/grid_model.h"
#include "properties/grid/grid_property_bag.h"
#include "properties/grid/ole_color.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTimer;
class GridView;
class GridSpinButtons;
class EditGridRows;
struct EditGridState;

class ctlEditGrid : public QWidget {
    Q_OBJECT
public:
    explicit ctlEditGrid(QWidget* parent = nullptr);
    ~ctlEditGrid() override;

    // The cells, for callers and tests that work on the model directly.
    GridModel& Model();
    const GridModel& Model() const;
    // The inner grid widget (ctlGrid).
    QWidget* InnerGrid() const;

    // ---- Forwarded flex-grid properties ----
    // One accessor pair per row of the property table (edit_grid_properties.h):
    // Name() and, unless read only, SetName(value); indexed ones take the
    // index first. Writing a forwarded property marks the saved settings as
    // changed.
    BDC_EDIT_GRID_PROPERTIES(BDC_GRID_DECLARE_LOOK, BDC_GRID_DECLARE_MODEL, BDC_GRID_DECLARE_AT,
        BDC_GRID_DECLARE_OWN, BDC_GRID_DECLARE_AT)

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& value);
    void SetLeftCol(int value); // write only
    int Height() const; // the inner grid's height
    int Width() const; // the inner grid's width
    int Index() const;
    int MouseCol() const;
    int MouseRow() const;
    int Version() const;
    bool ColIsVisible(int index) const;
    int ColPos(int index) const;
    bool RowIsVisible(int index) const;
    int RowPos(int index) const;

    // Forwarded methods.
    void Clear();
    void Refresh();
    void RemoveItem(int index);
    void AddItem(const QString& item, int index = -1);
    void OLEDrag();

    // The control's own place in its container, in twips.
    int ControlLeft() const;
    int ControlTop() const;
    int ControlWidth() const;
    int ControlHeight() const;
    void SetControlGeometry(int left, int top, int width, int height);
    void SetControlWidth(int width);
    void SetControlHeight(int height);

    // ---- Saved design settings ----
    // Applies stored settings (missing ones get their read defaults).
    void ReadProperties(const GridPropertyBag& bag);
    // Stores every setting that differs from its write default.
    void WriteProperties(GridPropertyBag& bag) const;
    // True once a forwarded property was written since the last read/write.
    bool PropertiesChanged() const;

    // ---- Set-up and layout ----
    void Setup();
    void SetColFormat(const QString& sInColFormat);
    QString ColFormat(int col) const;
    void SetCellCtl(int iCol, int iCtrType);
    void SetCellCtlID(int iCol, int iCtrType);
    void SetCellCtlVisible(int iCol, bool iFlag);
    int CellCtlKind(int iCol) const;
    bool CellCtlEnabled(int iCol) const;
    void SetCellColMove(bool iFlag);
    void SetEditableRow(bool iEditable);
    void SetTypeCheckingTime(int iValue);
    void SetGridSize();
    void SetGridWidthByCaller(int iWidth);
    // Rows iStart to Rows - 1 get Height; a height below 1 means 285.
    void SetRowHeight(int Height, int iStart);
    void SetupColHeaders(const QStringList& sGridColNames, const QStringList& sColHeaders);
    void SetCellForeColor(int lRow, int lCol, OleColor lColor);
    void SetRowForeColor(int lRow, OleColor lColor);

    // ---- Editors ----
    QComboBox* GetCellCombo(int iCol) const;
    QComboBox* GetComboCtl(int index) const;
    QComboBox* GetCellComboEdit(int iCol) const;
    QComboBox* GetComboEditCtl(int index) const;
    // Only element 0 exists; any other index gives nullptr.
    QLineEdit* GetCellTextBox(int iCol) const;
    QWidget* GetUpDownCtl() const;
    QComboBox* GetColCombo() const;
    QLineEdit* GetInfoBox() const;
    QTimer* GetTypeaheadTimer() const;
    void ClearCellCombo(int iCol);
    void ClearCellComboEdit(int iCol);
    void AddCellComboItem(int index, const QString& sItem);
    void AddCellComboEditItem(int index, const QString& sItem);
    QString SetCellDefault(int iCol) const;
    QString GetComboEditText() const;
    void AddComboEditItem(const QString& sItem);
    void RemoveComboEditItem(const QString& sItem);
    void SetComboEditText(const QString& sText);
    void ClearCellCtl();
    void ShowInfo(int X, int Y, const QString& sInfo);
    void HideInfo();
    void SetColComboOption(const QString& sOption);

    void BeginEdit(int keyCode);
    void CommitEditor();
    void CloseEditors();
    void MoveNextCell();
    void MoveNextRow();
    // Spin buttons of kind 2: +1 (up) or -1 (down) on the text box's text.
    void SpinUp();
    void SpinDown();

    // ---- Row operations and text forms ----
    // Line numbers, adding, copying and deleting rows, sorting, the text forms
    // of a row and of the grid: grid.RowOps().Sort(1) and so on.
    EditGridRows& RowOps();
    const EditGridRows& RowOps() const;

signals:
    // The 22 events, in declaration order. Reference arguments may be changed
    // by the receiver (connect directly).
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void Validate(bool& Cancel);
    void SelChange();
    void Scroll();
    void RowColChange();
    void OLEStartDrag();
    void OLESetData();
    void OLEGiveFeedback();
    void OLEDragOver();
    void OLEDragDrop();
    void OLECompleteDrag(int& Effect);
    void LeaveCell();
    void EnterCell();
    void DropDown();
    void Compare(int Row1, int Row2, int& Cmp);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class InputAdapter;
    friend class InputAdapter;

    // One row of the property table as the settings reader and writer use it.
    struct SavedSetting;
    static const std::vector<SavedSetting>& SavedSettings();

    void MarkChanged();
    void HookModel();
    void ScheduleLayout();
    void OnGridMouseDown();
    void OnGridLeaveCell();
    void OnHeaderCommand(int listIndex);
    void OnTypeaheadTick();
    bool EditorKeyPress(QWidget* editor, int keyCode);
    void EditorKeyRelease(QWidget* editor, int keyCode);
    void EditorFocusLost(QWidget* editor);
    void EditorKey(int keyCode);
    void CancelEdit();
    void ShowEditor(int keyCode);
    void KeyRule(int keyCode);
    void SelectOrAddListItem(QComboBox* combo, const QString& text);
    void CompleteComboText(QComboBox* combo);
    void ShowHeaderCommands();
    void PlaceEditor(QWidget* editor, int shape);
    void HideEditor(QWidget* editor);
    QComboBox* EnsureCombo(std::vector<QComboBox*>& list, int iCol, bool editable);
    QComboBox* ComboOf(const std::vector<QComboBox*>& list, int iCol) const;
    QComboBox* OwningCombo(QObject* watched) const;
    bool EditRefused() const;
    int CurrentKind() const;
    QString CellText() const;
    void SetCellText(const QString& text);

    GridView* m_grid = nullptr;
    std::unique_ptr<InputAdapter> m_input;
    std::unique_ptr<EditGridState> m_state;
    std::unique_ptr<EditGridRows> m_rows;
    QLineEdit* m_text = nullptr; // ctlText(0)
    GridSpinButtons* m_upDown = nullptr; // ctlUpDown(0)
    std::vector<QComboBox*> m_combo; // ctlCombo(i)
    std::vector<QComboBox*> m_comboEdit; // ctlComboEdit(i)
    QComboBox* m_colCombo = nullptr; // ctlColCombo
    QLineEdit* m_info = nullptr; // txtInfo
    QListWidget* m_list = nullptr; // ctlList, placed but unused
    QTimer* m_typeahead = nullptr; // TimerTypeahead
    bool m_typeaheadPending = false;
    QComboBox* m_typeaheadCombo = nullptr;
    long m_orientation = 0;
    mutable bool m_propertiesChanged = false;
    bool m_gridSized = false;
    bool m_layoutPending = false;
    // Set while the control hides or moves editors itself, so that the focus
    // leaving an editor then does not write its text into the cell.
    int m_quiet = 0;
};

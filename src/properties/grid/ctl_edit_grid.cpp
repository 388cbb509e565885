/*
 * Wires the inner grid view to the control. An input adapter turns the grid's key, mouse, scroll
 * and validate callbacks into the control's signals, raising each to the container before the
 * control reacts. Model hooks forward cell moves and changes in the same way. The constructor
 * builds the shared state, the row operations object and the editor widgets, and leaves every
 * editor hidden until a cell is edited. Model changes repaint at once but share one queued layout
 * pass. The set-up methods size the per-column editor slots from Cols(), fit the grid to the
 * control, and write headers, heights and colours through the model's current cell.
 */
#include "properties/grid/ctl_edit_grid.h"

#include "core/screen_twips.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/edit_grid_state.h"
#include "properties/grid/grid_accessible.h"
#include "properties/grid/grid_editing.h"
#include "properties/grid/grid_editors.h"
#include "properties/grid/grid_view.h"
#include "properties/grid/key_codes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

// Turns the inner grid's input into the control's events: each event is
// raised to the container first, then the control does its own part.
class ctlEditGrid::InputAdapter : public GridView::Handler {
public:
    explicit InputAdapter(ctlEditGrid* owner)
        : m_owner(owner)
    {
    }

    // Reads the key as a code, and keys with no code are ignored. The container sees KeyDown first
    // and may rewrite keyCode through the reference, so the checks below test its value after the
    // signal.
    void GridKeyDown(QKeyEvent* event, bool* handled) override
    {
        const std::optional<int> code = KeyCodes::KeyCode(event);
        if (!code)
            return;
        int keyCode = *code;
        int shift = KeyCodes::ShiftMask(event->modifiers());
        emit m_owner->KeyDown(keyCode, shift);
        // A container that clears the key code has taken the key.
        if (keyCode == 0)
            *handled = true;
        else if (keyCode == KeyCodes::Tab)
            m_owner->EditorKey(keyCode);
    }

    // Any character the container leaves non-zero starts editing the current cell with it; a
    // receiver that zeroes KeyAscii swallows the keystroke.
    void GridKeyPress(QKeyEvent* event) override
    {
        int keyAscii = KeyCodes::KeyAscii(event);
        emit m_owner->KeyPress(keyAscii);
        if (keyAscii != 0)
            m_owner->BeginEdit(keyAscii);
    }

    void GridKeyUp(QKeyEvent* event) override
    {
        const std::optional<int> code = KeyCodes::KeyCode(event);
        if (!code)
            return;
        int keyCode = *code;
        int shift = KeyCodes::ShiftMask(event->modifiers());
        emit m_owner->KeyUp(keyCode, shift);
    }

    // kind 0 is a press, 1 a move, and anything else a release. A move reports every held button,
    // while a press or release reports only the button that changed. The bits are left 1, right 2
    // and middle 4, so left and right held during a move give 3.
    void GridMouse(int kind, QMouseEvent* event) override
    {
        int button = 0;
        const Qt::MouseButtons buttons = kind == 1 ? event->buttons() : Qt::MouseButtons(event->button());
        if (buttons & Qt::LeftButton)
            button |= 1;
        if (buttons & Qt::RightButton)
            button |= 2;
        if (buttons & Qt::MiddleButton)
            button |= 4;
        int shift = KeyCodes::ShiftMask(event->modifiers());
        // Positions reach the container in twips, as float arguments that it may change.
        float x = static_cast<float>(Twips::FromPixels(event->position().toPoint().x()));
        float y = static_cast<float>(Twips::FromPixels(event->position().toPoint().y()));
        if (kind == 0) {
            emit m_owner->MouseDown(button, shift, x, y);
            // The control does its own part of a press only after MouseDown has been raised.
            m_owner->OnGridMouseDown();
        } else if (kind == 1) {
            emit m_owner->MouseMove(button, shift, x, y);
        } else {
            emit m_owner->MouseUp(button, shift, x, y);
        }
    }

    void GridClick() override { emit m_owner->Click(); }
    void GridDblClick() override { emit m_owner->DblClick(); }

    // Open editors lie over the place the current cell had, so they are closed once the cells have
    // scrolled under them.
    void GridScrolled() override
    {
        emit m_owner->Scroll();
        m_owner->CloseEditors();
    }

    // True lets the grid go on; any receiver that sets Cancel makes it false.
    bool GridValidate() override
    {
        bool cancel = false;
        emit m_owner->Validate(cancel);
        return !cancel;
    }

private:
    ctlEditGrid* m_owner;
};

// m_state must exist before m_rows, which is handed it below.
ctlEditGrid::ctlEditGrid(QWidget* parent)
    : QWidget(parent)
    , m_state(std::make_unique<EditGridState>())
{
    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("ctlGrid"));
    m_input = std::make_unique<InputAdapter>(this);
    m_grid->SetHandler(m_input.get());
    m_rows = std::make_unique<EditGridRows>(m_grid->Model(), *m_state);
    // The row operations call back into the control to close and clear editors, to ask the
    // container to compare two rows, and to set the grid's highlight and repaint.
    m_rows->SetHooks({
        [this] { CloseEditors(); },
        [this] { ClearCellCtl(); },
        [this](int row1, int row2) {
            // Cmp starts at 0, so two rows count as equal unless a receiver of Compare sets it.
            int cmp = 0;
            emit Compare(row1, row2, cmp);
            return cmp;
        },
        [this](int highLight) {
            m_grid->Look().highLight = highLight;
            m_grid->update();
        },
    });
    HookModel();

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ctlList"));
    m_list->hide();

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("ctlText"));
    m_text->setFrame(false);
    // The filter lets eventFilter see the text box's events.
    m_text->installEventFilter(this);

    m_upDown = new GridSpinButtons(this);
    m_upDown->setObjectName(QStringLiteral("ctlUpDown"));
    connect(m_upDown, &GridSpinButtons::UpPressed, this, &ctlEditGrid::SpinUp);
    connect(m_upDown, &GridSpinButtons::DownPressed, this, &ctlEditGrid::SpinDown);

    // Element 0 of both list arrays exists from the start.
    EnsureCombo(m_combo, 0, false);
    EnsureCombo(m_comboEdit, 0, true);

    m_colCombo = new GridComboBox(false, this);
    m_colCombo->setObjectName(QStringLiteral("ctlColCombo"));
    m_colCombo->installEventFilter(this);
    // Picking a header command reaches OnHeaderCommand with the item's list index.
    connect(m_colCombo, &QComboBox::activated, this, &ctlEditGrid::OnHeaderCommand);

    m_info = new QLineEdit(QStringLiteral("Text1"), this);
    m_info->setObjectName(QStringLiteral("txtInfo"));
    m_info->setReadOnly(true);
    m_info->hide();

    m_typeahead = new QTimer(this);
    m_typeahead->setObjectName(QStringLiteral("TimerTypeahead"));
    // The type-ahead timer starts at 10 seconds and runs from construction on; SetTypeCheckingTime
    // changes the interval.
    m_typeahead->setInterval(10000);
    connect(m_typeahead, &QTimer::timeout, this, &ctlEditGrid::OnTypeaheadTick);
    m_typeahead->start();

    // Every editor starts hidden; BeginEdit shows the one that the current column asks for.
    m_colCombo->hide();
    m_combo[0]->hide();
    m_comboEdit[0]->hide();
    m_upDown->hide();
    m_text->hide();
    m_state->editingAllowed = true;
}

ctlEditGrid::~ctlEditGrid()
{
    // The child widgets outlive this object's own parts by a moment; nothing
    // they do while being deleted may call back into it.
    m_grid->SetHandler(nullptr);
    m_grid->Model().SetHooks({});
    m_rows->SetHooks({});
    // Filters on the children are removed so that no event reaches eventFilter while the members
    // it uses are being destroyed.
    for (QObject* child : children())
        child->removeEventFilter(this);
    // The line edits inside editable combos are children of the combos, not of this widget, so the
    // loop above misses them.
    for (QComboBox* combo : m_comboEdit)
        if (combo && combo->lineEdit())
            combo->lineEdit()->removeEventFilter(this);
}

// The model's cell events go out as the control's signals. Leaving a cell goes to OnGridLeaveCell,
// and entering one also tells accessibility tools that the current cell moved.
void ctlEditGrid::HookModel()
{
    GridModel::Hooks hooks;
    hooks.LeaveCell = [this] { OnGridLeaveCell(); };
    hooks.RowColChange = [this] { emit RowColChange(); };
    hooks.EnterCell = [this] {
        emit EnterCell();
        GridAccessibility::CurrentCellMoved(*m_grid);
    };
    hooks.SelChange = [this] { emit SelChange(); };
    hooks.Changed = [this] { ScheduleLayout(); };
    m_grid->Model().SetHooks(std::move(hooks));
}

void ctlEditGrid::ScheduleLayout()
{
    m_grid->update();
    if (m_layoutPending)
        return;
    // Many cell writes in a row cost one layout pass, not one each.
    m_layoutPending = true;
    // The flag is cleared before the layout runs, so a change made during the layout queues a new
    // pass.
    QTimer::singleShot(0, this, [this] {
        m_layoutPending = false;
        m_grid->UpdateLayout();
        GridAccessibility::CellsChanged(*m_grid);
    });
}

GridModel& ctlEditGrid::Model()
{
    return m_grid->Model();
}
const GridModel& ctlEditGrid::Model() const
{
    return m_grid->Model();
}
QWidget* ctlEditGrid::InnerGrid() const
{
    return m_grid;
}

void ctlEditGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Until the container fits the grid, it fills the control.
    if (!m_gridSized)
        m_grid->setGeometry(rect());
}

// ---- Set-up and layout ----

void ctlEditGrid::Setup()
{
    // There is one slot per column plus one, indexed by column number. With Cols() of 5, both
    // vectors get 6 entries, and new text lengths start at 0.
    const auto size = static_cast<std::size_t>(Cols()) + 1;
    m_state->editors.resize(size);
    m_state->textLengths.resize(size, 0);
    SetGridSize();
    // A height of 0 selects the default height for every row from row 0 on.
    SetRowHeight(0, 0);
}

void ctlEditGrid::SetColFormat(const QString& sInColFormat)
{
    // Formats come as one comma-separated string, one per column in order; ColFormat(col) reads
    // them back.
    m_state->colFormats = sInColFormat.split(QLatin1Char(','));
}

QString ctlEditGrid::ColFormat(int col) const
{
    return m_state->ColFormat(col);
}

void ctlEditGrid::SetCellCtl(int iCol, int iCtrType)
{
    if (iCol < 0)
        return;
    // The kind is recorded and the editor enabled for any kind, even one the switch below ignores.
    ColumnEditor& editor = m_state->EditorAt(iCol);
    editor.kind = iCtrType;
    editor.enabled = true;
    switch (iCtrType) {
    case EditorKind::DropDownList:
        // A list control that already exists is kept as it is.
        EnsureCombo(m_combo, iCol, false);
        break;
    // The spin and text kinds share the single text box and spin buttons, so setting them up only
    // hides those when they are shown.
    case EditorKind::SpinText:
        HideEditor(m_upDown);
        HideEditor(m_text);
        break;
    case EditorKind::TextBox:
        HideEditor(m_text);
        break;
    case EditorKind::EditableCombo:
        EnsureCombo(m_comboEdit, iCol, true);
        break;
    default:
        break;
    }
}

// Records the kind without creating a list control. A list kind set only this way finds no combo
// when the cell is edited, and ShowEditor then returns.
void ctlEditGrid::SetCellCtlID(int iCol, int iCtrType)
{
    if (iCol < 0)
        return;
    ColumnEditor& editor = m_state->EditorAt(iCol);
    editor.kind = iCtrType;
    editor.enabled = true;
}

// A disabled column keeps its kind, and BeginEdit then opens nothing for it.
void ctlEditGrid::SetCellCtlVisible(int iCol, bool iFlag)
{
    if (iCol >= 0)
        m_state->EditorAt(iCol).enabled = iFlag;
}

int ctlEditGrid::CellCtlKind(int iCol) const
{
    return m_state->Editor(iCol).kind;
}
bool ctlEditGrid::CellCtlEnabled(int iCol) const
{
    return m_state->Editor(iCol).enabled;
}
void ctlEditGrid::SetCellColMove(bool iFlag)
{
    m_state->enterMovesDown = iFlag;
}
void ctlEditGrid::SetEditableRow(bool iEditable)
{
    m_state->editingAllowed = iEditable;
}
void ctlEditGrid::SetTypeCheckingTime(int iValue)
{
    // Intervals below 1 ms become 1.
    m_typeahead->setInterval(std::max(1, iValue));
}

void ctlEditGrid::SetGridSize()
{
    std::vector<int> widths;
    for (int c = 0; c < Cols(); ++c)
        widths.push_back(ColWidth(c));
    // FitGrid gets the column widths, the height of row 1, the row count and the control's size. A
    // negative scrollBars in the result keeps the grid's current scroll bar setting.
    const GridEditing::GridFit fit
        = GridEditing::FitGrid(widths, Model().RowHeight(1), Rows(), ControlWidth(), ControlHeight());
    // From here on resizeEvent no longer stretches the grid over the whole control.
    m_gridSized = true;
    m_grid->setGeometry(0, 0, Twips::ToPixels(fit.width), Twips::ToPixels(fit.height));
    if (fit.scrollBars >= 0)
        m_grid->Look().scrollBars = fit.scrollBars;
    m_grid->UpdateLayout();
}

void ctlEditGrid::SetGridWidthByCaller(int iWidth)
{
    // Only the width is fitted; the grid keeps its pixel height.
    const GridEditing::GridFit fit = GridEditing::FitGridWidth(iWidth, ControlWidth(), Height());
    m_gridSized = true;
    m_grid->resize(Twips::ToPixels(fit.width), m_grid->height());
    m_grid->Look().scrollBars = fit.scrollBars;
    m_grid->UpdateLayout();
}

void ctlEditGrid::SetRowHeight(int Height, int iStart)
{
    // Any height below 1, such as 0 or -5, becomes the default.
    if (Height < 1)
        Height = GridEditing::DefaultRowHeight;
    GridModel& model = Model();
    // A negative start counts as row 0.
    for (int r = std::max(0, iStart); r < model.Rows(); ++r) {
        model.SetRowHeight(r, Height);
        model.SetRowSel(r);
    }
    // After the loop, the row selection is set back to row 1.
    model.SetRowSel(1);
}

void ctlEditGrid::SetupColHeaders(const QStringList& sGridColNames, const QStringList& sColHeaders)
{
    for (int i = 0; i < sGridColNames.size(); ++i) {
        // A missing header counts as blank. The header wins over the column name, and when both
        // are blank the column is hidden by width 0, e.g. header " " and name "".
        const QString header = i < sColHeaders.size() ? sColHeaders[i] : QString();
        if (!header.trimmed().isEmpty()) {
            SetTextMatrix(0, i, header);
        } else if (!sGridColNames[i].trimmed().isEmpty()) {
            SetTextMatrix(0, i, sGridColNames[i]);
        } else {
            SetTextMatrix(0, i, QString());
            SetColWidth(i, 0);
        }
    }
}

// Moves the current cell to the target and leaves it there, since the colour is set on the current
// cell.
void ctlEditGrid::SetCellForeColor(int lRow, int lCol, OleColor lColor)
{
    Model().SetRow(lRow);
    Model().SetCol(lCol);
    Model().SetCellForeColor(lColor);
}

void ctlEditGrid::SetRowForeColor(int lRow, OleColor lColor)
{
    // The column is restored afterwards, but the row stays at lRow; column 0 is not coloured.
    const int col = Col();
    Model().SetRow(lRow);
    for (int c = 1; c < Cols(); ++c) {
        Model().SetCol(c);
        Model().SetCellForeColor(lColor);
    }
    Model().SetCol(col);
}

void ctlEditGrid::Clear()
{
    Model().Clear();
    ClearCellCtl();
    // The row data of every non-fixed row is reset to 0, while fixed rows keep theirs.
    for (int r = FixedRows(); r < Rows(); ++r)
        Model().SetRowData(r, 0);
}

void ctlEditGrid::Refresh()
{
    // Layout runs before the repaint so that the repaint shows the new sizes.
    m_grid->UpdateLayout();
    m_grid->repaint();
}

// The in-cell editors of ctlEditGrid: showing, placing, committing, closing
// and cancelling them, the editor controls themselves and the spin buttons.
#include "core/screen_twips.h"
#include "properties/grid/column_format.h"
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/edit_grid_state.h"
#include "properties/grid/grid_editing.h"
#include "properties/grid/grid_editors.h"
#include "properties/grid/grid_view.h"
#include "properties/grid/key_codes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The editor's own visible flag, whether or not the window is on screen.
bool IsShown(const QWidget* w)
{
    return w && !w->isHidden();
}

// These are the shapes PlaceEditor takes. Each maps to one GridEditing::EditorShape, and ListShape
// also keeps the editor's own height.
enum Shape { SpinShape = 0, TextShape = 1, ListShape = 2 };

} // namespace

// Entries may be nullptr for columns that never got a list, and an index outside the vector also
// gives nullptr.
QComboBox* ctlEditGrid::ComboOf(const std::vector<QComboBox*>& list, int iCol) const
{
    return iCol >= 0 && iCol < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(iCol)] : nullptr;
}

// Creates a column's combo on first use and returns the same one after that. Growing the vector
// leaves nullptr in the columns between, e.g. a list for column 3 in a vector of size 1 leaves
// slots 1 and 2 empty.
QComboBox* ctlEditGrid::EnsureCombo(std::vector<QComboBox*>& list, int iCol, bool editable)
{
    if (QComboBox* existing = ComboOf(list, iCol))
        return existing;
    if (iCol >= static_cast<int>(list.size()))
        list.resize(static_cast<std::size_t>(iCol) + 1, nullptr);
    auto* combo = new GridComboBox(editable, this);
    // Names follow the column, e.g. ctlComboEdit3.
    combo->setObjectName(QStringLiteral("%1%2").arg(editable ? "ctlComboEdit" : "ctlCombo").arg(iCol));
    // A list keeps its height when placed; this one sits on a standard row.
    combo->resize(combo->width(), Twips::ToPixels(GridEditing::ListHeight));
    combo->hide();
    // Both the combo and its line edit are filtered, and OwningCombo maps either back to the
    // combo.
    combo->installEventFilter(this);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    list[static_cast<std::size_t>(iCol)] = combo;
    return combo;
}

QComboBox* ctlEditGrid::OwningCombo(QObject* watched) const
{
    // Searches the drop-down lists first, then the editable combos, and skips null slots.
    for (const auto* list : { &m_combo, &m_comboEdit })
        for (QComboBox* combo : *list)
            if (combo && (watched == combo || watched == combo->lineEdit()))
                return combo;
    return nullptr;
}

QComboBox* ctlEditGrid::GetCellCombo(int iCol) const
{
    return ComboOf(m_combo, iCol);
}
QComboBox* ctlEditGrid::GetComboCtl(int index) const
{
    return ComboOf(m_combo, index);
}
QComboBox* ctlEditGrid::GetCellComboEdit(int iCol) const
{
    return ComboOf(m_comboEdit, iCol);
}
QComboBox* ctlEditGrid::GetComboEditCtl(int index) const
{
    return ComboOf(m_comboEdit, index);
}
QLineEdit* ctlEditGrid::GetCellTextBox(int iCol) const
{
    // Every column with a text editor shares this one text box.
    return iCol == 0 ? m_text : nullptr;
}
QWidget* ctlEditGrid::GetUpDownCtl() const
{
    return m_upDown;
}
QComboBox* ctlEditGrid::GetColCombo() const
{
    return m_colCombo;
}
QLineEdit* ctlEditGrid::GetInfoBox() const
{
    return m_info;
}
QTimer* ctlEditGrid::GetTypeaheadTimer() const
{
    return m_typeahead;
}

void ctlEditGrid::ClearCellCombo(int iCol)
{
    if (QComboBox* combo = GetCellCombo(iCol))
        combo->clear();
}

void ctlEditGrid::ClearCellComboEdit(int iCol)
{
    if (QComboBox* combo = GetCellComboEdit(iCol))
        combo->clear();
}

void ctlEditGrid::AddCellComboItem(int index, const QString& sItem)
{
    if (QComboBox* combo = GetCellCombo(index))
        combo->addItem(sItem);
}

void ctlEditGrid::AddCellComboEditItem(int index, const QString& sItem)
{
    if (QComboBox* combo = GetCellComboEdit(index))
        combo->addItem(sItem);
}

// Gives the first item of the column's list when its kind is a drop-down or editable combo and
// that list has items; otherwise an empty text.
QString ctlEditGrid::SetCellDefault(int iCol) const
{
    const int kind = m_state->Editor(iCol).kind;
    QComboBox* combo = kind == EditorKind::DropDownList ? GetCellCombo(iCol)
        : kind == EditorKind::EditableCombo             ? GetCellComboEdit(iCol)
                                                        : nullptr;
    return combo && combo->count() > 0 ? combo->itemText(0) : QString();
}

QString ctlEditGrid::GetComboEditText() const
{
    // Only an editable-combo column answers; any other current column gives empty text.
    QComboBox* combo = CurrentKind() == EditorKind::EditableCombo ? GetCellComboEdit(Col()) : nullptr;
    return combo ? combo->currentText() : QString();
}

void ctlEditGrid::AddComboEditItem(const QString& sItem)
{
    if (QComboBox* combo = CurrentKind() == EditorKind::EditableCombo ? GetCellComboEdit(Col()) : nullptr)
        combo->addItem(sItem);
}

void ctlEditGrid::RemoveComboEditItem(const QString& sItem)
{
    QComboBox* combo = CurrentKind() == EditorKind::EditableCombo ? GetCellComboEdit(Col()) : nullptr;
    if (!combo)
        return;
    // Only the first item equal to sItem is removed.
    const int index = static_cast<GridComboBox*>(combo)->Items().indexOf(sItem);
    if (index >= 0)
        combo->removeItem(index);
}

void ctlEditGrid::SetComboEditText(const QString& sText)
{
    // Unlike the calls above, this one does not check the current column's kind.
    if (QComboBox* combo = GetCellComboEdit(Col()))
        combo->setEditText(sText);
}

int ctlEditGrid::CurrentKind() const
{
    return m_state->Editor(Col()).kind;
}
QString ctlEditGrid::CellText() const
{
    return Model().Text();
}
void ctlEditGrid::SetCellText(const QString& text)
{
    Model().SetTextMatrix(Row(), Col(), text);
}

void ctlEditGrid::HideEditor(QWidget* editor)
{
    // Hiding an editor that is already hidden does nothing, so it does not move the focus.
    if (!editor || editor->isHidden())
        return;
    // m_quiet stays raised while the focus moves and the editor hides, since either step can take
    // the focus out of the editor.
    ++m_quiet;
    // Hand the focus back to the grid rather than to whatever comes next.
    if (editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus())
        m_grid->setFocus(Qt::OtherFocusReason);
    editor->hide();
    --m_quiet;
}

void ctlEditGrid::ClearCellCtl()
{
    // Resets the current column's editor. Lists lose their selection and hide; the spin kind
    // clears and hides the text box but not the spin buttons; the text box kind only clears its
    // text.
    switch (CurrentKind()) {
    case EditorKind::DropDownList:
    case EditorKind::EditableCombo:
        if (QComboBox* combo
            = CurrentKind() == EditorKind::DropDownList ? GetCellCombo(Col()) : GetCellComboEdit(Col())) {
            combo->setCurrentIndex(-1);
            HideEditor(combo);
        }
        break;
    case EditorKind::SpinText:
        m_text->clear();
        HideEditor(m_text);
        break;
    case EditorKind::TextBox:
        m_text->clear();
        break;
    default:
        break;
    }
}

void ctlEditGrid::ShowInfo(int X, int Y, const QString& sInfo)
{
    // X and Y are twips; the box is sized to its text and raised above the grid.
    m_info->setText(sInfo);
    m_info->adjustSize();
    m_info->move(Twips::ToPixels(X), Twips::ToPixels(Y));
    m_info->show();
    m_info->raise();
}

void ctlEditGrid::HideInfo()
{
    m_info->hide();
}

void ctlEditGrid::SetColComboOption(const QString& sOption)
{
    // Each command's code is stored as the item's data.
    for (const GridEditing::HeaderCommand& command : GridEditing::HeaderCommandsFor(sOption))
        m_colCombo->addItem(command.text, command.code);
}

bool ctlEditGrid::EditRefused() const
{
    // Editing is refused when the mouse is over column 0, on a struck-through cell, or when
    // editing is switched off. The mouse column is tested even when a key starts the edit.
    return MouseCol() == 0 || Model().CellFontStrikeThrough() || !m_state->editingAllowed;
}

void ctlEditGrid::BeginEdit(int keyCode)
{
    if (EditRefused())
        return;
    // The row is recorded before the column's enabled flag is checked, so it is set even when no
    // editor opens.
    m_state->lastEditRow = Row();
    if (m_state->Editor(Col()).enabled)
        ShowEditor(keyCode);
}

void ctlEditGrid::PlaceEditor(QWidget* editor, int shape)
{
    const GridModel& m = Model();
    // Both rectangles are in twips; only the placed result is turned back into pixels.
    const QRect cell(m.CellLeft(), m.CellTop(), m.CellWidth(), m.CellHeight());
    const QRect current(Twips::FromPixels(editor->x()), Twips::FromPixels(editor->y()),
        Twips::FromPixels(editor->width()), Twips::FromPixels(editor->height()));
    const auto editorShape = shape == SpinShape ? GridEditing::EditorShape::SpinButtons
        : shape == TextShape                    ? GridEditing::EditorShape::TextBox
                                                : GridEditing::EditorShape::ListBox;
    const QRect placed = GridEditing::PlaceEditor(editorShape, cell, current);
    const int left = Twips::ToPixels(placed.left());
    const int top = Twips::ToPixels(placed.top());
    const int height = shape == ListShape ? editor->height() : Twips::ToPixels(placed.height());
    // The width comes from converting both edges and subtracting, so the editor's edges land on
    // the same pixels as the converted edges.
    editor->setGeometry(left, top, Twips::ToPixels(placed.left() + placed.width()) - left, height);
    // A screen reader names the editor after the row it edits (its first
    // column, a setting's name), or after the column when that is the one edited.
    const int nameCol = std::max(0, m.FixedCols() - 1);
    const int headerRow = std::max(0, m.FixedRows() - 1);
    // The name column is the last fixed column: with FixedCols 1 it is column 0, and with none the
    // max keeps it at 0.
    const QString rowName = m.TextMatrix(m.Row(), nameCol);
    editor->setAccessibleName(
        m.Col() == nameCol || rowName.isEmpty() ? m.TextMatrix(headerRow, m.Col()) : rowName);
}

// Codes below 32, including the 0 that Return passes, load the cell's text selected so that typing
// replaces it. A printable code starts the text with that one character and puts the cursor at the
// end, e.g. 65 gives "A".
void ctlEditGrid::KeyRule(int keyCode)
{
    if (keyCode < 32) {
        m_text->setText(CellText());
        m_text->selectAll();
    } else {
        m_text->setText(QString(QChar(keyCode)));
        m_text->deselect();
        m_text->setCursorPosition(m_text->text().size());
    }
}

void ctlEditGrid::ShowEditor(int keyCode)
{
    const int col = Col();
    switch (CurrentKind()) {
    // The list is placed even when empty but is shown only when it has items.
    case EditorKind::DropDownList: {
        QComboBox* combo = GetCellCombo(col);
        if (!combo)
            return;
        PlaceEditor(combo, ListShape);
        if (combo->count() > 0) {
            combo->raise();
            combo->show();
            // A value that is not among the choices shows no selection, so
            // that leaving without picking keeps the value.
            combo->setCurrentIndex(static_cast<GridComboBox*>(combo)->Items().indexOf(CellText()));
            combo->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    // The spin buttons are placed and raised before the text box, which then takes the focus.
    case EditorKind::SpinText:
        PlaceEditor(m_upDown, SpinShape);
        m_upDown->raise();
        m_upDown->show();
        PlaceEditor(m_text, TextShape);
        m_text->raise();
        m_text->show();
        m_text->setFocus(Qt::OtherFocusReason);
        KeyRule(keyCode);
        break;
    case EditorKind::TextBox:
        PlaceEditor(m_text, TextShape);
        m_text->show();
        m_text->setFocus(Qt::OtherFocusReason);
        KeyRule(keyCode);
        break;
    case EditorKind::EditableCombo: {
        QComboBox* combo = GetCellComboEdit(col);
        if (!combo)
            return;
        PlaceEditor(combo, ListShape);
        combo->raise();
        combo->show();
        combo->setFocus(Qt::OtherFocusReason);
        // A control code selects or adds the cell's text; a character replaces the text, with the
        // cursor after it.
        if (keyCode < 32) {
            SelectOrAddListItem(combo, CellText());
        } else {
            combo->setEditText(QString(QChar(keyCode)));
            combo->lineEdit()->deselect();
            combo->lineEdit()->setCursorPosition(1);
        }
        break;
    }
    default:
        break;
    }
}

// An exact match is selected. Otherwise the trimmed text is added (unless it is blank) and shown,
// e.g. " abc " not in the list adds "abc".
void ctlEditGrid::SelectOrAddListItem(QComboBox* combo, const QString& text)
{
    const int index = static_cast<GridComboBox*>(combo)->Items().indexOf(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        return;
    }
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        combo->addItem(trimmed);
    combo->setEditText(trimmed);
}

void ctlEditGrid::CommitEditor()
{
    const int col = Col();
    // Each branch writes back only from a shown editor, so a commit with no editor open leaves the
    // text as it was before formatting.
    switch (CurrentKind()) {
    case EditorKind::DropDownList:
        // Only a picked item replaces the value; a list with nothing
        // selected has nothing to say about it.
        if (QComboBox* combo = GetCellCombo(col); IsShown(combo) && combo->currentIndex() >= 0)
            SetCellText(combo->currentText());
        break;
    case EditorKind::EditableCombo:
        if (QComboBox* combo = GetCellComboEdit(col); IsShown(combo))
            SetCellText(combo->currentText());
        break;
    case EditorKind::SpinText:
    case EditorKind::TextBox:
        if (IsShown(m_text))
            SetCellText(m_text->text());
        break;
    default:
        break;
    }
    // The cell shows its column's format even when no editor was open.
    SetCellText(ColumnFormat::Apply(CellText(), m_state->ColFormat(col)));
}

// Each branch hides the editor first, with the focus sent back to the grid, and then resets the
// editor's contents; the spin value returns to 0.
void ctlEditGrid::CloseEditors()
{
    const int col = Col();
    switch (CurrentKind()) {
    case EditorKind::DropDownList:
        if (QComboBox* combo = GetCellCombo(col)) {
            HideEditor(combo);
            combo->setCurrentIndex(-1);
        }
        break;
    case EditorKind::EditableCombo:
        if (QComboBox* combo = GetCellComboEdit(col)) {
            HideEditor(combo);
            combo->setEditText(QString());
        }
        break;
    case EditorKind::SpinText:
        HideEditor(m_upDown);
        HideEditor(m_text);
        m_upDown->SetValue(0);
        m_text->clear();
        break;
    case EditorKind::TextBox:
        HideEditor(m_text);
        m_text->clear();
        break;
    default:
        break;
    }
}

void ctlEditGrid::CancelEdit()
{
    // A cancel does nothing where BeginEdit would not edit.
    if (EditRefused() || !m_state->Editor(Col()).enabled)
        return;
    const QString cell = CellText();
    switch (CurrentKind()) {
    case EditorKind::DropDownList:
    case EditorKind::EditableCombo: {
        QComboBox* combo
            = CurrentKind() == EditorKind::DropDownList ? GetCellCombo(Col()) : GetCellComboEdit(Col());
        if (!combo)
            return;
        // An editor whose text already equals the cell closes. Otherwise its text is only put
        // back, so a second cancel closes it. A non-editable list gets index -1 when the cell's
        // text is not among its items.
        if (combo->currentText() == cell)
            HideEditor(combo);
        if (combo->isEditable())
            combo->setEditText(cell);
        else
            combo->setCurrentIndex(static_cast<GridComboBox*>(combo)->Items().indexOf(cell));
        break;
    }
    case EditorKind::SpinText:
    case EditorKind::TextBox:
        if (m_text->text() == cell) {
            HideEditor(m_text);
            if (CurrentKind() == EditorKind::SpinText)
                HideEditor(m_upDown);
        }
        m_text->setText(cell);
        break;
    default:
        break;
    }
}

// Return moves to the next cell, or to the next row when enterMovesDown is set, scrolls it into
// view and opens its editor with code 0, which loads the cell's text selected. Arrows, page keys
// and Escape close the editor; Left to Down is taken as one range of codes.
void ctlEditGrid::EditorKey(int keyCode)
{
    if (keyCode == KeyCodes::Return) {
        if (m_state->enterMovesDown)
            MoveNextRow();
        else
            MoveNextCell();
        m_grid->EnsureVisible(Row(), Col());
        BeginEdit(0);
    } else if ((keyCode >= KeyCodes::Left && keyCode <= KeyCodes::Down) || keyCode == KeyCodes::PageUp
        || keyCode == KeyCodes::PageDown || keyCode == KeyCodes::Escape) {
        CloseEditors();
    }
}

// Past the last column the move wraps to column 1 of the next row, e.g. with 4 columns, column 3
// of row 2 goes to column 1 of row 3. The last cell of the last row stays put.
void ctlEditGrid::MoveNextCell()
{
    GridModel& m = Model();
    if (m.Col() < m.Cols() - 1) {
        m.SetCol(m.Col() + 1);
    } else if (m.Row() < m.Rows() - 1) {
        m.SetCol(1);
        m.SetRow(m.Row() + 1);
    }
}

// On the last row nothing moves.
void ctlEditGrid::MoveNextRow()
{
    GridModel& m = Model();
    if (m.Row() < m.Rows() - 1)
        m.SetRow(m.Row() + 1);
}

// Numbers move by one and dates by one day, by ColumnFormat::Spin's rules; other text stays.
void ctlEditGrid::SpinUp()
{
    m_text->setText(ColumnFormat::Spin(m_text->text(), 1));
}
void ctlEditGrid::SpinDown()
{
    m_text->setText(ColumnFormat::Spin(m_text->text(), -1));
}

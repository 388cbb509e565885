// How ctlEditGrid's editors react: the grid's mouse presses and cell
// changes, the header command list, type-ahead completion, the keys inside
// the editors and their loss of focus.
#include "core/screen_twips.h"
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

// When the selection covers only the current row, a press starts editing there; otherwise the
// header command list may open, and any open editor is closed.
void ctlEditGrid::OnGridMouseDown()
{
    if (RowSel() == Row()) {
        BeginEdit(0);
    } else {
        ShowHeaderCommands();
        CloseEditors();
    }
}

// The signal goes out first, then the editor's value is committed while the editor is still open,
// and only after that are the editors closed.
void ctlEditGrid::OnGridLeaveCell()
{
    emit LeaveCell();
    CommitEditor();
    CloseEditors();
}

void ctlEditGrid::ShowHeaderCommands()
{
    // The list opens only for a press on row 0, and only when it holds at least one item.
    if (MouseRow() != 0 || m_colCombo->count() < 1)
        return;
    const GridModel& m = Model();
    // The list sits 10 twips left of the cell and 285 twips above its top. Its width runs to the
    // cell's right edge, which is converted as an edge and then differenced: with CellLeft 1000
    // and CellWidth 1500 the width is ToPixels(2500) minus ToPixels(990).
    const int left = Twips::ToPixels(m.CellLeft() - 10);
    const int top = Twips::ToPixels(m.CellTop() - 285);
    m_colCombo->setGeometry(left, top, Twips::ToPixels(m.CellLeft() + m.CellWidth()) - left,
        Twips::ToPixels(GridEditing::ListHeight));
    // Raised so the list is drawn above the grid.
    m_colCombo->raise();
    m_colCombo->show();
    m_colCombo->setFocus(Qt::OtherFocusReason);
    // No item is shown as chosen, so picking any item changes the index.
    m_colCombo->setCurrentIndex(-1);
}

void ctlEditGrid::OnHeaderCommand(int listIndex)
{
    // The first item of the list never acts.
    if (listIndex <= 0)
        return;
    // Each item carries its command code as data. Codes 1 to 8 sort by that code, 9 fits the
    // columns, and any other code leaves the list open.
    const int code = m_colCombo->itemData(listIndex).toInt();
    if (code >= 1 && code <= 8) {
        // Editors close before the rows change, so none is left over a cell whose contents moved.
        CloseEditors();
        m_rows->Sort(code);
    } else if (code == 9) {
        CloseEditors();
        m_rows->AutoColFit();
    } else {
        return;
    }
    // A command that has acted is done with its list.
    HideEditor(m_colCombo);
}

// Runs on the type-ahead timer. The pending flag is set by a key release, so a tick without new
// typing does nothing.
void ctlEditGrid::OnTypeaheadTick()
{
    if (!m_typeaheadPending)
        return;
    CompleteComboText(m_typeaheadCombo);
    m_typeaheadPending = false;
}

void ctlEditGrid::CompleteComboText(QComboBox* combo)
{
    if (!combo)
        return;
    const QString typed = combo->currentText();
    const int index = GridEditing::CompletionIndex(static_cast<GridComboBox*>(combo)->Items(), typed);
    // A negative index means no item completes the typed text, and the text stays as typed.
    if (index < 0)
        return;
    const QString item = combo->itemText(index);
    combo->setEditText(item);
    // The added tail is selected so the next key replaces it: typed "ta" completed to "table"
    // selects from position 2 for 3 characters.
    if (item.size() > typed.size())
        combo->lineEdit()->setSelection(
            static_cast<int>(typed.size()), static_cast<int>(item.size() - typed.size()));
}

// Returns true when the key is used up here and must not reach the editor; false lets the editor
// handle it as well.
bool ctlEditGrid::EditorKeyPress(QWidget* editor, int keyCode)
{
    // Escape cancels in any editor.
    if (keyCode == KeyCodes::Escape) {
        CancelEdit();
        return true;
    }
    if (editor == m_text) {
        // In the text editor, Tab and the codes from Left to Down pass straight through. Return,
        // PageUp and PageDown are handled and swallowed, and other keys are handled and still
        // typed.
        if (keyCode == KeyCodes::Tab || (keyCode >= KeyCodes::Left && keyCode <= KeyCodes::Down))
            return false;
        EditorKey(keyCode);
        return keyCode == KeyCodes::Return || keyCode == KeyCodes::PageUp || keyCode == KeyCodes::PageDown;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return false;
    if (keyCode == KeyCodes::Delete) {
        // Clears the list selection; an editable combo keeps its text.
        const QString text = combo->currentText();
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(text);
            // Returning false lets the Delete also reach the text field.
            return false;
        }
        return true;
    }
    if (keyCode == KeyCodes::Back || keyCode == KeyCodes::Tab || KeyCodes::IsNavigationKey(keyCode))
        return false;
    // A non-editable combo commits its current choice before the key is acted on.
    if (!combo->isEditable())
        CommitEditor();
    EditorKey(keyCode);
    return keyCode == KeyCodes::Return;
}

// Only an editable combo takes part in type-ahead, and only for keys that add text; erasing and
// moving never trigger completion.
void ctlEditGrid::EditorKeyRelease(QWidget* editor, int keyCode)
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !combo->isEditable())
        return;
    if (keyCode == KeyCodes::Back || keyCode == KeyCodes::Tab || KeyCodes::IsNavigationKey(keyCode)
        || keyCode == KeyCodes::Delete)
        return;
    m_typeaheadPending = true;
    m_typeaheadCombo = combo;
    // Stopping and restarting pushes the tick back, so completion waits until typing pauses for
    // the timer's interval.
    m_typeahead->stop();
    m_typeahead->start();
}

void ctlEditGrid::EditorFocusLost(QWidget* editor)
{
    // The header list only hides; it holds no value to commit.
    if (editor == m_colCombo) {
        HideEditor(m_colCombo);
        return;
    }
    // An editor that is already hidden has been dealt with, so its focus loss commits nothing a
    // second time.
    if (editor->isHidden())
        return;
    CommitEditor();
    HideEditor(editor);
    // The up-down control is hidden together with the text editor.
    if (editor == m_text)
        HideEditor(m_upDown);
}

bool ctlEditGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object maps to its editor: the text field, the header list, or the combo that
    // OwningCombo finds for it. Anything else passes to the base filter untouched.
    QWidget* editor
        = watched == m_text || watched == m_colCombo ? static_cast<QWidget*>(watched) : OwningCombo(watched);
    if (!editor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key without a code is the editor's own business.
        if (const auto code = KeyCodes::KeyCode(static_cast<QKeyEvent*>(event)); code && editor != m_colCombo)
            return EditorKeyPress(editor, *code);
        break;
    case QEvent::KeyRelease:
        // Auto-repeated releases are skipped, so holding a key arms type-ahead only on the real
        // release.
        if (const auto code = KeyCodes::KeyCode(static_cast<QKeyEvent*>(event));
            code && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            EditorKeyRelease(editor, *code);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        // The focus moving inside the editor (a combo and its text field) or
        // into its own drop-down is not leaving it.
        const bool stays = next && (next == editor || editor->isAncestorOf(next));
        // Switching to another window leaves the edit open for when the user comes back.
        const bool away = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        // While m_quiet is nonzero, focus loss is ignored entirely.
        if (m_quiet == 0 && !away && !stays)
            EditorFocusLost(editor);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

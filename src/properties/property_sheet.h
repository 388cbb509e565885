// The properties dialog without its window: which rows the grid shows, which
// editor a row gets, how an edited row goes back into the settings table, and
// the state of the Apply/Save button and of the save question.
#pragma once

#include "properties/property_cells.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SettingsTable;

// Editor kinds of the value column: a drop-down list or a text box.
namespace RowEditorKind {
constexpr int List = 1;
constexpr int Text = 3;
} // namespace RowEditorKind

struct RowEditor {
    int Kind = RowEditorKind::Text;
    QStringList Choices; // the list's items; empty for a spare row
};

class PropertySheet {
public:
    static constexpr int InitialRows = 25;

    // saveProperties rewrites the whole settings file and reports success.
    PropertySheet(SettingsTable& table, std::function<bool()> saveProperties);

    // Every showing of the dialog: the button back in Apply mode (its caption
    // kept) and nothing unsaved.
    void Show();

    // Loading brackets the filling of the grid; commits raised meanwhile mark
    // nothing as unsaved. A freshly loaded window's button reads "Save".
    void BeginLoad();
    void EndLoad() { m_loaded = 1; }

    // One row per table entry below the header, and always one blank row after
    // the last entry. The caller clears the grid and writes the headers.
    void FillGrid(PropertyCells& cells);

    // The current cell changed: the row left is committed (also when nothing
    // was edited, and also when only the column changed).
    void RowColChange(PropertyCells& cells);
    // A freshly loaded grid's current cell, which the grid raises no change
    // for: leaving it will commit it. Nothing is committed now, since every
    // row holds the table's own value.
    void EnterCurrentCell(const PropertyCells& cells) { m_lastRow = cells.CurrentRow(); }

    // The editor for the current row's value; nothing when the current column
    // is the name column. Blanks the current row when it is a spare row.
    std::optional<RowEditor> SetupRowEditor(PropertyCells& cells);

    void CommitRow(PropertyCells& cells, int row);
    void BlankSpareRow(PropertyCells& cells, int row);

    // A double-click on a setting whose name ends in "file" empties its value;
    // the next commit stores the empty value.
    void DblClick(PropertyCells& cells);

    // The Apply/Save button. Both modes write the settings file; returns
    // whether the write succeeded.
    bool PressSave(PropertyCells& cells);

    // Before closing: a value typed into the current row but not yet
    // committed is committed now, so that closing asks about it.
    void CommitPendingEdit(PropertyCells& cells);

    bool NeedsSaveQuestion() const { return m_unsaved; }
    // Closing, after the save question was answered (save is false when it was
    // not asked). Returns false only when the user chose to save and the
    // write failed.
    bool Close(PropertyCells& cells, bool save);

    // Entries shown by the last FillGrid: rows 1 to EntryRows() are settings,
    // the rows below are spare.
    int EntryRows() const { return m_entryRows; }
    bool Unsaved() const { return m_unsaved; }
    int Loaded() const { return m_loaded; }
    int LastRow() const { return m_lastRow; }
    const QString& SaveTag() const { return m_saveTag; }
    const QString& SaveCaption() const { return m_saveCaption; }

private:
    void ApplyMode();
    bool IsEntryRow(int row) const;

    SettingsTable& m_table;
    std::function<bool()> m_saveProperties;
    int m_entryRows = 0;
    bool m_unsaved = false;
    int m_loaded = 0;
    int m_lastRow = 0; // kept across closing and opening again
    QString m_saveTag = QStringLiteral("0"); // "0" Apply mode, "1" Save mode
    QString m_saveCaption;
};

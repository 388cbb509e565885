#include "properties/property_sheet.h"

#include "properties/properties_texts.h"
#include "properties/property_values.h"

#include "core/settings_table.h"

PropertySheet::PropertySheet(SettingsTable& table, std::function<bool()> saveProperties)
    : m_table(table)
    , m_saveProperties(std::move(saveProperties))
    , m_saveCaption(PropertiesTexts::Save)
{
}

void PropertySheet::Show()
{
    m_saveTag = QStringLiteral("0");
    m_unsaved = false;
}

void PropertySheet::BeginLoad()
{
    m_loaded = 0;
    m_saveCaption = PropertiesTexts::Save;
}

void PropertySheet::FillGrid(PropertyCells& cells)
{
    m_entryRows = m_table.UpperBound();
    // Growing the grid one row per entry ends at the same size; set it once.
    if (cells.Rows() - 2 < m_entryRows)
        cells.SetRows(m_entryRows + 2);
    for (int i = 1; i <= m_entryRows; ++i) {
        const SettingEntry& entry = m_table.Entry(i);
        cells.SetText(i, 0, entry.Name);
        cells.SetText(i, 1, DisplayedValue(entry.Value));
    }
}

void PropertySheet::RowColChange(PropertyCells& cells)
{
    if (m_lastRow > 0) {
        CommitRow(cells, m_lastRow);
        ApplyMode();
    }
    m_lastRow = cells.CurrentRow();
}

std::optional<RowEditor> PropertySheet::SetupRowEditor(PropertyCells& cells)
{
    if (cells.CurrentCol() <= 0)
        return std::nullopt;
    const int row = cells.CurrentRow();
    RowEditor editor;
    if (IsEntryRow(row))
        editor.Choices = ChoiceList(m_table.Entry(row).Value);
    // A single choice is no choice: such a value is edited as free text.
    editor.Kind = editor.Choices.size() > 1 ? RowEditorKind::List : RowEditorKind::Text;
    // A selection list's first name is not among the names after it: the
    // list offers it first, so that the open list shows the value it edits
    // and leaving it as it stands keeps that value.
    if (editor.Kind == RowEditorKind::List) {
        const QString shown = cells.Text(row, 1);
        if (!editor.Choices.contains(shown))
            editor.Choices.prepend(shown);
    }
    BlankSpareRow(cells, row);
    return editor;
}

void PropertySheet::CommitRow(PropertyCells& cells, int row)
{
    if (IsEntryRow(row)) {
        QString value = cells.Text(row, 1);
        // A value pasted with line breaks would be cut at the break in the
        // settings file; the breaks go, the text around them stays.
        if (HasLineBreak(value)) {
            value.remove(u'\r').remove(u'\n');
            cells.SetText(row, 1, value);
        }
        const QString name = cells.Text(row, 0);
        // Storing trims the value, so a blank value would be stored empty: it is
        // refused like an empty one, except for file settings, which may be empty.
        if (TrimSpaces(value).isEmpty() && !name.contains(QStringLiteral("File"))) {
            cells.SetText(row, 1, DisplayedValue(m_table.Entry(row).Value));
        } else {
            // The lookup trims the stored names but not the query; trimming the
            // query keeps a name written with spaces from being appended anew
            // on every commit.
            m_table.SetOptionValue(TrimSpaces(name), value);
            m_unsaved = m_loaded == 1;
            ApplyMode();
        }
    }
    BlankSpareRow(cells, cells.CurrentRow());
}

void PropertySheet::BlankSpareRow(PropertyCells& cells, int row)
{
    if (row > m_entryRows && row < cells.Rows()) {
        cells.SetText(row, 0, QString());
        cells.SetText(row, 1, QString());
    }
}

void PropertySheet::DblClick(PropertyCells& cells)
{
    const int row = cells.CurrentRow();
    if (row < 1 || row >= cells.Rows())
        return;
    if (cells.Text(row, 0).right(4).toLower() == QStringLiteral("file"))
        cells.SetText(row, 1, QString());
}

bool PropertySheet::PressSave(PropertyCells& cells)
{
    const int mode = m_saveTag.toInt();
    CommitRow(cells, cells.CurrentRow());
    if (mode == 0) {
        m_saveTag = QStringLiteral("1");
        m_saveCaption = PropertiesTexts::Save;
    } else {
        CommitRow(cells, cells.CurrentRow());
        ApplyMode();
    }
    const bool written = m_saveProperties();
    // Only a file that was really written counts as saved; otherwise closing
    // still asks.
    if (mode != 0 && written)
        m_unsaved = false;
    return written;
}

void PropertySheet::CommitPendingEdit(PropertyCells& cells)
{
    const int row = cells.CurrentRow();
    // An untouched row is left alone: committing it would ask to save nothing.
    if (IsEntryRow(row) && cells.Text(row, 1) != DisplayedValue(m_table.Entry(row).Value))
        CommitRow(cells, row);
}

bool PropertySheet::Close(PropertyCells& cells, bool save)
{
    bool written = true;
    if (save) {
        CommitRow(cells, cells.CurrentRow());
        written = m_saveProperties();
    }
    m_unsaved = false;
    return written;
}

void PropertySheet::ApplyMode()
{
    m_saveTag = QStringLiteral("0");
    m_saveCaption = PropertiesTexts::Apply;
}

bool PropertySheet::IsEntryRow(int row) const
{
    // The main window may have changed the table since the grid was filled;
    // only rows that still have their entry are settings.
    return row >= 1 && row <= m_entryRows && row <= m_table.UpperBound();
}

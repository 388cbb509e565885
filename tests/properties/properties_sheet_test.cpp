// The dialog's logic over a plain table of cells: rows, editors, commits and
// the Apply/Save cycle, including the cases that are hard to reach by mouse.
#include "core/settings_table.h"
#include "properties/property_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// Cells live in a map keyed by (row, column), so a cell never written reads back as a null
// QString, which the tests compare with QString().
class TableCells : public PropertyCells {
public:
    QString Text(int row, int col) const override
    {
        const auto it = m_texts.find({ row, col });
        return it == m_texts.end() ? QString() : it->second;
    }
    void SetText(int row, int col, const QString& text) override
    {
        // Writes outside rows 0 to Rows() - 1 are dropped, so text only sticks once FillGrid has
        // sized the rows.
        if (row >= 0 && row < m_rows)
            m_texts[{ row, col }] = text;
    }
    int Rows() const override { return m_rows; }
    void SetRows(int rows) override { m_rows = rows; }
    int CurrentRow() const override { return m_row; }
    int CurrentCol() const override { return m_col; }

    // Moves the current cell the way the grid does: the sheet hears of it.
    void MoveTo(PropertySheet& sheet, int row, int col = 1)
    {
        m_row = row;
        m_col = col;
        // The change notice comes first and the editor setup for the new cell second. Tests such
        // as the Apply/Save one count on a bare move committing.
        sheet.RowColChange(*this);
        sheet.SetupRowEditor(*this);
    }

private:
    std::map<std::pair<int, int>, QString> m_texts;
    // Rows start at the sheet's InitialRows, and the current cell starts at row 1, column 0, until
    // MoveTo is called.
    int m_rows = PropertySheet::InitialRows;
    int m_row = 1;
    int m_col = 0;
};

void AddEntries(SettingsTable& table, std::initializer_list<std::pair<QString, QString>> entries)
{
    // Entries are numbered from 1, so the table is sized to the count and filled at indices 1 to
    // n.
    table.Resize(static_cast<int>(entries.size()));
    int i = 1;
    for (const auto& [name, value] : entries) {
        table.Entry(i).Name = name;
        table.Entry(i).Value = value;
        ++i;
    }
}

struct SheetFixture : ::testing::Test {
    // Commits made between BeginLoad and EndLoad mark nothing unsaved, as the loading test shows,
    // so FillGrid goes inside that pair.
    void Load()
    {
        sheet.Show();
        sheet.BeginLoad();
        sheet.FillGrid(cells);
        sheet.EndLoad();
    }

    SettingsTable table;
    int writes = 0;
    bool writeSucceeds = true;
    // The sheet is declared after table, writes and writeSucceeds, so those exist when it is
    // built. The callback counts each write and returns whatever writeSucceeds holds at call time,
    // so a test can switch failures on midway.
    PropertySheet sheet { table, [this] {
                             ++writes;
                             return writeSucceeds;
                         } };
    TableCells cells;
};

} // namespace

TEST_F(SheetFixture, GridHasOneBlankRowAfterTheEntriesAndNeverFewerThan25Rows)
{
    // The expected rows are the larger of 25 and entries + 2. Rows 1 to n hold the entries, row n
    // + 1 is blank, and row 0 also counts, so 24 entries give 26 rows while 23 give 25.
    const struct {
        int entries;
        int rows;
    } cases[] = { { 1, 25 }, { 23, 25 }, { 24, 26 }, { 30, 32 }, { 1000, 1002 } };
    for (const auto& c : cases) {
        SettingsTable sized;
        sized.Resize(c.entries);
        for (int i = 1; i <= c.entries; ++i)
            sized.Entry(i)
                = { QString(), QStringLiteral("Name %1").arg(i), QStringLiteral("v%1,a,b").arg(i) };
        PropertySheet fresh(sized, [] { return true; });
        TableCells grid;
        fresh.FillGrid(grid);
        EXPECT_EQ(grid.Rows(), c.rows) << c.entries << " entries";
        EXPECT_EQ(grid.Text(c.entries, 0), QStringLiteral("Name %1").arg(c.entries));
        // Only the first comma-separated item is shown, so "v24,a,b" shows as "v24".
        EXPECT_EQ(grid.Text(c.entries, 1), QStringLiteral("v%1").arg(c.entries));
        EXPECT_EQ(grid.Text(c.entries + 1, 0), QString());
    }
}

TEST_F(SheetFixture, ValueFormsChooseTheEditorAndAChoiceIsStoredAsFirstItem)
{
    AddEntries(table,
        { { "Wallpaper Size", "Stretch" }, { "Screen Saver with Lock", "Center,Tile" },
            { "Wallpaper Style", "Center,Center,Tile,Stretch" },
            { "Selected Patterns", "Pattern 1,Pattern 5,Pattern 9," } });
    Load();
    // One item gives a text editor with no choices, and two items give a text editor offering the
    // second. Three or more give a list of the items after the first. A value ending in a comma
    // gives a list of all its items, the trailing empty one included.
    const struct {
        int row;
        QString shown;
        int kind;
        QStringList choices;
    } cases[] = {
        { 1, "Stretch", RowEditorKind::Text, {} },
        { 2, "Center", RowEditorKind::Text, { "Tile" } },
        { 3, "Center", RowEditorKind::List, { "Center", "Tile", "Stretch" } },
        // A selection list: its first name is offered too, so the open list shows it.
        { 4, "Pattern 1", RowEditorKind::List, { "Pattern 1", "Pattern 5", "Pattern 9", "" } },
    };
    for (const auto& c : cases) {
        cells.MoveTo(sheet, c.row);
        const auto editor = sheet.SetupRowEditor(cells);
        ASSERT_TRUE(editor);
        EXPECT_EQ(cells.Text(c.row, 1), c.shown);
        EXPECT_EQ(editor->Kind, c.kind) << c.row;
        EXPECT_EQ(editor->Choices, c.choices) << c.row;
    }
    cells.MoveTo(sheet, 3);
    // The chosen text replaces only the first item, the one shown, and the rest stays as stored:
    // "Tile,Center,Tile,Stretch".
    cells.SetText(3, 1, "Tile");
    cells.MoveTo(sheet, 1);
    EXPECT_EQ(table.Entry(3).Value, "Tile,Center,Tile,Stretch");
    // Leaving the selection list at the name it showed keeps the list whole.
    cells.MoveTo(sheet, 4);
    cells.MoveTo(sheet, 1);
    EXPECT_EQ(table.Entry(4).Value, "Pattern 1,Pattern 5,Pattern 9,");

    // The name column has no editor.
    cells.MoveTo(sheet, 2, 0);
    // The result is tested for falsehood, so column 0 yields no editor at all.
    EXPECT_FALSE(sheet.SetupRowEditor(cells));
}

TEST_F(SheetFixture, SpareRowsAreBlankedAndNeverStored)
{
    AddEntries(table, { { "Image Path", "/pics/" } });
    Load();
    cells.MoveTo(sheet, 1);
    // Row 5 lies past the blank row 2 that follows the only entry, so it is a spare row, and text
    // typed there must not reach the table.
    cells.MoveTo(sheet, 5);
    cells.SetText(5, 0, "Sneaky");
    cells.SetText(5, 1, "typed");
    cells.MoveTo(sheet, 1);
    // UpperBound staying at 1 shows nothing was appended for row 5.
    EXPECT_EQ(table.UpperBound(), 1);
    EXPECT_EQ(table.Entry(1).Value, "/pics/");
    // The typed text is wiped once the row is current again.
    cells.MoveTo(sheet, 5);
    EXPECT_EQ(cells.Text(5, 0), QString());
    EXPECT_EQ(cells.Text(5, 1), QString());
    // A spare row offers no choices and no list.
    cells.MoveTo(sheet, 7);
    const auto editor = sheet.SetupRowEditor(cells);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Kind, RowEditorKind::Text);
    EXPECT_TRUE(editor->Choices.isEmpty());
}

TEST_F(SheetFixture, EmptiedOrBlankValueIsRestoredUnlessTheNameHoldsFile)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Log File", "/tmp/log.txt" } });
    Load();
    // A null value and one of only spaces both count as emptied, and each round puts the old value
    // back into both the cell and the table.
    for (const QString& emptied : { QString(), QStringLiteral("   ") }) {
        cells.MoveTo(sheet, 1);
        cells.SetText(1, 1, emptied);
        cells.MoveTo(sheet, 2);
        EXPECT_EQ(cells.Text(1, 1), "/pics/");
        EXPECT_EQ(table.Entry(1).Value, "/pics/");
    }
    // Row 2's name "Log File" contains "File", so an emptied value is kept and the table and cell
    // both end up empty.
    cells.SetText(2, 1, QString());
    cells.MoveTo(sheet, 1);
    EXPECT_EQ(table.Entry(2).Value, QString());
    EXPECT_EQ(cells.Text(2, 1), QString());
}

TEST_F(SheetFixture, NameWrittenWithSpacesIsUpdatedInPlaceNotAppended)
{
    // Each of the three round trips commits row 1, whose stored name is padded with spaces. Any
    // commit that appended instead of updating would push UpperBound above 2.
    AddEntries(table, { { " Music Volume ", "50,0,50,100" }, { "Image Path", "/pics/" } });
    Load();
    for (int i = 0; i < 3; ++i) {
        cells.MoveTo(sheet, 1);
        cells.MoveTo(sheet, 2);
    }
    EXPECT_EQ(table.UpperBound(), 2);
    EXPECT_EQ(table.Entry(1).Value, "50,0,50,100");
}

TEST_F(SheetFixture, SaveButtonCyclesApplyAndSaveAndWritesEachTime)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Music Path", "/music/" } });
    Load();
    // Before any change the button reads Save with tag "0", and closing asks nothing.
    EXPECT_EQ(sheet.SaveCaption(), "Save");
    EXPECT_EQ(sheet.SaveTag(), "0");
    EXPECT_FALSE(sheet.NeedsSaveQuestion());

    cells.MoveTo(sheet, 1);
    cells.MoveTo(sheet, 2); // a move without editing still commits
    EXPECT_EQ(sheet.SaveCaption(), "Apply");
    EXPECT_TRUE(sheet.NeedsSaveQuestion());

    // The first press writes and turns the button to Save with tag "1", yet closing would still
    // ask. The second press writes again and returns to Apply with tag "0" and nothing left to
    // ask, so writes counts both presses.
    EXPECT_TRUE(sheet.PressSave(cells));
    EXPECT_EQ(sheet.SaveCaption(), "Save");
    EXPECT_EQ(sheet.SaveTag(), "1");
    EXPECT_TRUE(sheet.NeedsSaveQuestion());

    EXPECT_TRUE(sheet.PressSave(cells));
    EXPECT_EQ(sheet.SaveCaption(), "Apply");
    EXPECT_EQ(sheet.SaveTag(), "0");
    EXPECT_FALSE(sheet.NeedsSaveQuestion());
    EXPECT_EQ(writes, 2);
}

TEST_F(SheetFixture, FailedWriteLeavesTheChangesUnsaved)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Music Path", "/music/" } });
    Load();
    cells.MoveTo(sheet, 1);
    cells.MoveTo(sheet, 2);
    // Failure is switched on only after the changes, so both presses meet a failing write and
    // return false.
    writeSucceeds = false;
    EXPECT_FALSE(sheet.PressSave(cells));
    EXPECT_FALSE(sheet.PressSave(cells));
    EXPECT_TRUE(sheet.NeedsSaveQuestion());
    // Close with a failing write returns false and afterwards NeedsSaveQuestion is false.
    EXPECT_FALSE(sheet.Close(cells, true));
    EXPECT_FALSE(sheet.NeedsSaveQuestion());
}

TEST_F(SheetFixture, CommitsWhileLoadingMarkNothingUnsaved)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Music Path", "/music/" } });
    sheet.Show();
    sheet.BeginLoad();
    sheet.FillGrid(cells);
    // These moves commit rows while loading is still open, which must not count as a change.
    cells.MoveTo(sheet, 1);
    cells.MoveTo(sheet, 2);
    EXPECT_FALSE(sheet.NeedsSaveQuestion());
    sheet.EndLoad();
    cells.MoveTo(sheet, 1);
    EXPECT_TRUE(sheet.NeedsSaveQuestion());
}

TEST_F(SheetFixture, ClosingCommitsOnlyAValueStillPendingInTheCurrentRow)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Wallpaper Style", "Tile,Center,Tile" } });
    Load();
    cells.MoveTo(sheet, 2);
    // Nothing was typed into the current row, so committing it leaves nothing to save.
    sheet.CommitPendingEdit(cells);
    EXPECT_FALSE(sheet.NeedsSaveQuestion()); // shown value untouched

    cells.SetText(2, 1, "Center");
    sheet.CommitPendingEdit(cells);
    EXPECT_TRUE(sheet.NeedsSaveQuestion());
    // The typed text replaces only the first item of "Tile,Center,Tile".
    EXPECT_EQ(table.Entry(2).Value, "Center,Center,Tile");
}

TEST_F(SheetFixture, LineBreaksOfAPastedValueAreRemovedOnCommit)
{
    AddEntries(table, { { "Image Path", "/pics/" }, { "Wallpaper Style", "Center,Center,Tile" } });
    Load();
    // Carriage returns and line feeds are deleted wherever they appear, without a space in their
    // place, and the cell is rewritten to the stored text.
    const std::pair<QString, QString> cases[] = {
        { "/new/\r\nWindow Width=1", "/new/Window Width=1" },
        { "\n/x/\n", "/x/" },
        { "a\rb", "ab" },
    };
    for (const auto& [pasted, stored] : cases) {
        cells.MoveTo(sheet, 1);
        cells.SetText(1, 1, pasted);
        cells.MoveTo(sheet, 2);
        EXPECT_EQ(table.Entry(1).Value, stored);
        EXPECT_EQ(cells.Text(1, 1), stored) << "the cell shows what was stored";
    }
    // A value that is nothing but line breaks counts as emptied.
    cells.MoveTo(sheet, 2);
    cells.SetText(2, 1, "\r\n");
    cells.MoveTo(sheet, 1);
    // A value of only line breaks is restored like an emptied one, and no entry is added.
    EXPECT_EQ(table.Entry(2).Value, "Center,Center,Tile");
    EXPECT_EQ(table.UpperBound(), 2);
}

// Row operations and text forms of the edit grid, on the model without a window.
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/edit_grid_state.h"
#include "properties/grid/grid_model.h"

#include <gtest/gtest.h>

namespace {

// Three columns (line number, two data columns), rows 1 and 2 filled.
struct RowsFixture {
    GridModel model;
    EditGridState state;
    // Members are built in declaration order, so model and state exist before rows is given
    // references to them; moving this line above them would hand rows unbuilt objects.
    EditGridRows rows { model, state };
    // Counts calls of the first hook; one AddRowDetail call is expected to raise it to 1.
    int closes = 0;

    // With the default of 4 rows the grid holds the header, the two filled rows and an empty row
    // 3, with no spare row after it.
    explicit RowsFixture(int rowCount = 4)
    {
        model.SetCols(3);
        model.SetRows(rowCount);
        model.SetTextMatrix(1, 0, "1");
        model.SetTextMatrix(1, 1, "a");
        model.SetTextMatrix(1, 2, "b");
        model.SetTextMatrix(2, 0, "2");
        model.SetTextMatrix(2, 1, "c");
        model.SetTextMatrix(2, 2, "d");
        // Only the first of the four hooks is given; the other three stay empty.
        rows.SetHooks({ [this] { ++closes; }, {}, {}, {} });
    }
    QStringList Column(int col) const
    {
        QStringList out;
        // Starts at 1 to skip the header, so the default grid yields three texts.
        for (int r = 1; r < model.Rows(); ++r)
            out << model.TextMatrix(r, col);
        return out;
    }
};

TEST(GridRowsTest, WorkedExamples)
{
    struct Case {
        const char* name;
        std::function<QString(RowsFixture&)> run;
        QString expected;
    };
    // Each case returns one text, so row contents, return values and renumbered columns can all be
    // compared as a single string.
    const std::vector<Case> cases = {
        { "Grid2Str without separator",
            [](RowsFixture& f) {
                // With an empty separator every row of the grid, the empty row 3 too, ends in CRLF
                // and its cells are joined by tabs.
                QString sep;
                return f.rows.Grid2Str(sep);
            },
            "1\ta\tb\r\n2\tc\td\r\n\t\t\r\n" },
        { "Grid2Str with |",
            [](RowsFixture& f) {
                // The separator is passed by reference and comes back trimmed to "|"; the expected
                // text shows it after each of the three rows and once more after "#".
                QString sep = " | ";
                const QString out = f.rows.Grid2Str(sep);
                return out + "#" + sep;
            },
            "1\ta\tb|2\tc\td|\t\t|#|" },
        { "RowToStr up to column 2", [](RowsFixture& f) { return f.rows.RowToStr(1, "2"); }, "1,a" },
        { "RowToStr all columns", [](RowsFixture& f) { return f.rows.RowToStr(1, "0"); }, "1,a,b" },
        { "RowToStr past the last column", [](RowsFixture& f) { return f.rows.RowToStr(2, "7"); }, "2,c,d" },
        { "StrToRow into row 3",
            [](RowsFixture& f) {
                // The first part, 9, does not reach column 0: row 3's number cell stays empty
                // while parts two and three fill columns 1 and 2.
                f.rows.StrToRow("9,x,y", 3);
                return f.rows.RowToStr(3, "0");
            },
            ",x,y" },
        { "StrToRow with too few parts fills what it has",
            [](RowsFixture& f) {
                // Only two parts, so column 1 becomes "x" and column 2 keeps its "d"; column 0
                // keeps "2".
                f.rows.StrToRow("9,x", 2);
                return f.rows.RowToStr(2, "0");
            },
            "2,x,d" },
        { "LastEditRow numbers the block",
            [](RowsFixture& f) {
                // Row 1 loses its number and row 2 gets a wrong one; LastEditRow returns 2 and
                // rewrites column 0 as 1 and 2, leaving row 3 empty.
                f.model.SetTextMatrix(1, 0, "");
                f.model.SetTextMatrix(2, 0, "7");
                const int last = f.rows.LastEditRow();
                return QString::number(last) + ":" + f.Column(0).join(',');
            },
            "2:1,2," },
        { "LastEditRow after clearing row 1",
            [](RowsFixture& f) {
                f.rows.ClearRow(1);
                return QString::number(f.rows.LastEditRow());
            },
            "0" },
    };
    // A new fixture per case keeps every case starting from the same two filled rows.
    for (const Case& c : cases) {
        RowsFixture f;
        EXPECT_EQ(c.run(f), c.expected) << c.name;
    }
}

TEST(GridRowsTest, SortMovesBlankRowsToTheBottom)
{
    RowsFixture f(4);
    // Column 1 becomes b, blank, a, and row 2's column 2 is emptied as well.
    f.model.SetTextMatrix(1, 1, "b");
    f.model.SetTextMatrix(2, 1, "");
    f.model.SetTextMatrix(2, 2, "");
    f.model.SetTextMatrix(3, 1, "a");
    f.model.SetCurrentCell(1, 1);
    // Sorting on column 1 puts a and b first and the blank key last; row 1's "b" in column 2
    // travels with its key to row 2.
    f.rows.Sort(1);
    EXPECT_EQ(f.Column(1), QStringList({ "a", "b", "" }));
    // The whole row moved with its key cell.
    EXPECT_EQ(f.model.TextMatrix(2, 2), "b");
}

TEST(GridRowsTest, CompactionMovesTextsButLeavesKeysAndFormats)
{
    RowsFixture f(5);
    // Row 1 gets a blank key in column 1 while its columns 0 and 2 still hold 1 and b.
    f.model.SetTextMatrix(1, 1, "");
    // Row keys 11 and 22 show whether keys move with the texts.
    f.model.SetRowData(1, 11);
    f.model.SetRowData(2, 22);
    f.model.SetCurrentCell(2, 1);
    // The strike-through goes onto cell (2,1), the current cell set above.
    f.model.SetCellFontStrikeThrough(true);
    // Row 2's texts, its number 2 included, move up to row 1 and every row below is blank; row 1
    // keeps key 11 and the strike-through stays at (2,1), so keys and formats stay with row
    // positions, not texts.
    f.rows.CompactBlankRows(1);
    EXPECT_EQ(f.Column(1), QStringList({ "c", "", "", "" }));
    EXPECT_EQ(f.Column(0), QStringList({ "2", "", "", "" }));
    EXPECT_EQ(f.model.RowData(1), 11);
    EXPECT_TRUE(f.model.CellFormat(2, 1).strikeThrough);
}

TEST(GridRowsTest, DeleteGridRowsKeepsTheRowCount)
{
    RowsFixture f(10);
    for (int r = 1; r < 10; ++r)
        f.model.SetTextMatrix(r, 1, QString("r%1").arg(r));
    f.model.SetCurrentCell(5, 1);
    // With current row 5 and RowSel 3, rows 3 to 5 form the selection.
    f.model.SetRowSel(3);
    // r3, r4 and r5 go, the rest move up and three blank rows are added at the end, so Rows()
    // stays 10.
    f.rows.DeleteGridRows();
    EXPECT_EQ(f.model.Rows(), 10);
    EXPECT_EQ(f.Column(1), QStringList({ "r1", "r2", "r6", "r7", "r8", "r9", "", "", "" }));
}

TEST(GridRowsTest, RowClipboard)
{
    RowsFixture f(5);
    f.model.SetRowData(1, 42);
    // Code 9 reports whether a row is held: 0 before any copy, -1 after one.
    EXPECT_EQ(f.rows.RowOperation(9), 0) << "empty at creation";
    f.rows.RowOperation(5);
    EXPECT_EQ(f.Column(1), QStringList({ "a", "c", "", "" })) << "paste of nothing does nothing";

    f.model.SetCurrentCell(1, 0);
    f.rows.SelectOneRow();
    // Code 4 copies the selected row 1 and returns 0.
    EXPECT_EQ(f.rows.RowOperation(4), 0);
    f.model.SetCurrentCell(3, 0);
    f.rows.SelectOneRow();
    // Pasting onto row 3 writes 1,a,b over its texts but sets its key to -1, not the 42 of the
    // copied row.
    f.rows.RowOperation(5);
    EXPECT_EQ(f.rows.RowToStr(3, "0"), "1,a,b");
    EXPECT_EQ(f.model.RowData(3), -1);
    EXPECT_EQ(f.rows.RowOperation(9), -1);
    // Code 11 also returns -1; afterwards code 9 reports empty again.
    EXPECT_EQ(f.rows.RowOperation(11), -1);
    EXPECT_EQ(f.rows.RowOperation(9), 0);

    // Delete removes the current row and appends a blank one; the header stays.
    f.model.SetCurrentCell(1, 1);
    // Code 6 deletes current row 1: a, c, a, blank becomes c, a, blank, blank and Rows() stays 5.
    f.rows.RowOperation(6);
    EXPECT_EQ(f.model.Rows(), 5);
    EXPECT_EQ(f.Column(1), QStringList({ "c", "a", "", "" }));
    f.model.SetCurrentCell(0, 1);
    // On the header row code 6 leaves the row count at 5.
    f.rows.RowOperation(6);
    EXPECT_EQ(f.model.Rows(), 5);
}

TEST(GridRowsTest, CutAndPasteMovesTheRowWithItsKey)
{
    RowsFixture f(6);
    f.model.SetTextMatrix(3, 0, "3");
    f.model.SetTextMatrix(3, 1, "e");
    f.model.SetTextMatrix(3, 2, "f");
    f.model.SetRowData(1, 10);
    f.model.SetRowData(3, 30);
    f.model.SetCurrentCell(1, 0);
    f.rows.SelectOneRow();
    // Code 1 cuts row 1, with its key 10.
    f.rows.RowOperation(1);
    // Paste onto row 2 (which becomes row 2 again after the cut row goes).
    f.model.SetCurrentCell(2, 0);
    f.rows.SelectOneRow();
    // The result is c, a, e: the cut row lands at row 2 and column 0 is renumbered 1, 2, 3.
    f.rows.RowOperation(5);
    EXPECT_EQ(f.model.Rows(), 6);
    EXPECT_EQ(f.Column(1).mid(0, 3), QStringList({ "c", "a", "e" }));
    EXPECT_EQ(f.Column(0).mid(0, 3), QStringList({ "1", "2", "3" }));
    // Unlike a copied row, which is pasted with key -1, the cut row keeps its key 10; e keeps key
    // 30 at row 3.
    EXPECT_EQ(f.model.RowData(2), 10);
    EXPECT_EQ(f.model.RowData(3), 30);
}

TEST(GridRowsTest, InsertOneLineOpensALineAtTheCurrentRow)
{
    // Both values of keep run on fresh fixtures.
    for (bool keep : { false, true }) {
        RowsFixture f(4);
        f.model.SetRowData(1, 5);
        f.model.SetCurrentCell(1, 1);
        // With current row 1, rows 1 and 2 move down one; keep decides whether row 1 keeps its old
        // text a or is blanked, and column 0 is renumbered 1, 2, 3 either way.
        EXPECT_EQ(f.rows.InsertOneLine(keep), 0);
        EXPECT_EQ(f.Column(1), QStringList({ keep ? "a" : "", "a", "c" })) << keep;
        EXPECT_EQ(f.Column(0), QStringList({ "1", "2", "3" })) << keep;
        EXPECT_EQ(f.model.RowData(2), 5);
        // Key 5 moves down with the texts to row 2; row 1 keeps 5 when keep is true and gets 0
        // otherwise.
        EXPECT_EQ(f.model.RowData(1), keep ? 5 : 0);
    }
    // Copying past the last row grows the grid by 20.
    RowsFixture full(3);
    full.model.SetCurrentCell(1, 1);
    // A grid of 3 rows has no spare row, so moving row 2 to row 3 adds 20 rows: 3 + 20 = 23.
    full.rows.InsertOneLine(false);
    EXPECT_EQ(full.model.Rows(), 23);
    EXPECT_EQ(full.model.TextMatrix(3, 1), "c");
}

TEST(GridRowsTest, AddRowDetailAndAutoColFit)
{
    RowsFixture f(4);
    // Line number 0 writes after the last filled row, so the row lands at 3; the call raises
    // closes to 1.
    f.rows.AddRowDetail({ "", "twelve chars", "x" }, 77, true, 0);
    EXPECT_EQ(f.closes, 1);
    EXPECT_EQ(f.rows.GetLastEditRow(), 3);
    // Row 3 is the last of 4 rows, so 20 are added: 24.
    EXPECT_EQ(f.model.Rows(), 24) << "writing the last row adds 20 rows";
    EXPECT_EQ(f.model.RowData(3), 77);
    // Column 0 gets 3 although the list gave it an empty text.
    EXPECT_EQ(f.rows.RowToStr(3, "0"), "3,twelve chars,x");
    f.model.SetCurrentCell(1, 0);
    f.model.SetColSel(2);
    // The fit covers columns 0 to 2, from current column 0 to ColSel 2.
    f.rows.AutoColFit();
    EXPECT_EQ(f.model.ColWidth(0), 0) << "never written: hidden";
    // 1200 for the 12-character text, against 100 for the single "x" below.
    EXPECT_EQ(f.model.ColWidth(1), 1200);
    EXPECT_EQ(f.model.ColWidth(2), 100);
    // A line number past the end grows the grid rather than losing the row.
    f.rows.AddRowDetail({ "", "far" }, 1, false, 40);
    EXPECT_EQ(f.model.TextMatrix(40, 1), "far");
}

TEST(GridRowsTest, SearchesTotalsAndStrikeThrough)
{
    RowsFixture f(5);
    // Column 1 now reads a, c, a, blank and column 2 reads 2.5, 4, x, 1e2.
    f.model.SetTextMatrix(3, 1, "a");
    f.model.SetTextMatrix(1, 2, "2.5");
    f.model.SetTextMatrix(2, 2, "4");
    f.model.SetTextMatrix(3, 2, "x");
    f.model.SetTextMatrix(4, 2, "1e2");
    EXPECT_EQ(f.rows.Duplicate("a", 1, 1), 3);
    EXPECT_EQ(f.rows.Duplicate("A", 1, 0), 0);
    EXPECT_EQ(f.rows.GetSelRow("c", 1), 2);
    // A text that is not found gives Rows(), here 5.
    EXPECT_EQ(f.rows.GetSelRow("zz", 1), 5);
    // 2.5 + 4 + 100 from 1e2 gives 106.5; the non-numeric x adds nothing.
    EXPECT_DOUBLE_EQ(f.rows.ColTotal(2), 106.5);
    // Row 2, holding c, is removed and the rows below move up, so Rows() drops to 4.
    f.rows.RemoveItemByName("c");
    EXPECT_EQ(f.model.Rows(), 4);
    EXPECT_EQ(f.model.TextMatrix(2, 1), "a");

    f.model.SetCurrentCell(2, 1);
    // Sets strike-through on every column of current row 2, leaving FillStyle at 0 afterwards.
    f.rows.SetRowStrikeThrough(true);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(f.model.CellFormat(2, c).strikeThrough) << c;
    EXPECT_FALSE(f.model.CellFormat(1, 0).strikeThrough);
    EXPECT_EQ(f.model.FillStyle(), 0);
    // Toggling the struck row clears it again.
    f.rows.ToggleRowStrikeThrough();
    EXPECT_FALSE(f.rows.IsRowStrikeThrough());
    EXPECT_FALSE(f.model.CellFormat(2, 2).strikeThrough);
}

TEST(GridRowsTest, ClipTextsAndGridClear)
{
    RowsFixture f(4);
    f.model.SetTextMatrix(0, 1, "Name");
    // Rows split on CR and cells on tabs, filled from row 1 down; the header keeps its text and
    // the current row is 0 afterwards.
    f.rows.SetGridClip("0\tp\tq\r1\tr\ts");
    EXPECT_EQ(f.model.Row(), 0);
    EXPECT_EQ(f.model.TextMatrix(1, 1), "p");
    EXPECT_EQ(f.model.TextMatrix(2, 2), "s");
    f.model.SetCurrentCell(2, 1);
    // The current row comes back tab-joined, column 0 included.
    EXPECT_EQ(f.rows.CurrentRowStr(), "1\tr\ts");
    // Row 1 is emptied while the header keeps Name, and the current row and ColSel end at 1.
    f.rows.GridClear();
    EXPECT_EQ(f.model.TextMatrix(0, 1), "Name");
    EXPECT_EQ(f.model.TextMatrix(1, 1), "");
    EXPECT_EQ(f.model.Row(), 1);
    EXPECT_EQ(f.model.ColSel(), 1);
}

} // namespace

// The grid model: clip text, sorting codes, cell moves and their events.
#include "properties/grid/grid_model.h"

#include <gtest/gtest.h>

namespace {

// Builds a two-column model with header row 0, puts the values in column 1 from row 1 down, and
// makes (1,1) current.
GridModel OneColumn(const QStringList& values)
{
    GridModel model;
    model.SetCols(2);
    model.SetRows(static_cast<int>(values.size()) + 1);
    for (int i = 0; i < values.size(); ++i)
        model.SetTextMatrix(i + 1, 1, values[i]);
    model.SetCurrentCell(1, 1);
    return model;
}

QStringList Values(const GridModel& model)
{
    QStringList out;
    for (int r = 1; r < model.Rows(); ++r)
        out << model.TextMatrix(r, 1);
    return out;
}

TEST(GridModelTest, SortCodes)
{
    const QStringList mixed = { "10", "b", "9", "A", "", "a" };
    struct Case {
        int code;
        QStringList expected;
    };
    // Code 0 leaves the order. Code 1 puts the empty cell first, numbers by value (9 before 10),
    // then letters with A before a, and code 2 is code 1 reversed. Codes 5 and 7 give the same
    // order here, with 10 before 9, while 6 and 8 differ only in where A and a fall.
    const std::vector<Case> cases = {
        { 0, mixed },
        { 1, { "", "9", "10", "A", "a", "b" } },
        { 2, { "b", "a", "A", "10", "9", "" } },
        { 3, { "b", "A", "", "a", "9", "10" } },
        { 4, { "10", "9", "b", "A", "", "a" } },
        { 5, { "", "10", "9", "A", "a", "b" } },
        { 6, { "b", "A", "a", "9", "10", "" } },
        { 7, { "", "10", "9", "A", "a", "b" } },
        { 8, { "b", "a", "A", "9", "10", "" } },
    };
    for (const Case& c : cases) {
        GridModel model = OneColumn(mixed);
        model.Sort(c.code);
        EXPECT_EQ(Values(model), c.expected) << "code " << c.code;
    }
}

TEST(GridModelTest, CustomSortAsksForEachPairAndMovesWholeRows)
{
    GridModel model = OneColumn({ "x", "yyy", "zz" });
    model.SetTextMatrix(2, 0, "key");
    model.SetRowData(2, 7);
    // Longest text first, decided by the caller.
    model.Sort(9, [&model](int a, int b) {
        const auto la = model.TextMatrix(a, 1).size();
        const auto lb = model.TextMatrix(b, 1).size();
        // Returning -1 puts row a first, so longer text rises.
        return la > lb ? -1 : la < lb ? 1 : 0;
    });
    EXPECT_EQ(Values(model), QStringList({ "yyy", "zz", "x" }));
    // Whole rows move: the key in column 0 and RowData 7 travel with "yyy" from row 2 to row 1.
    EXPECT_EQ(model.TextMatrix(1, 0), "key");
    EXPECT_EQ(model.RowData(1), 7);
}

TEST(GridModelTest, SortLimitsToTheSelectedRows)
{
    GridModel model = OneColumn({ "d", "c", "b", "a" });
    model.SetCurrentCell(2, 1);
    model.SetRowSel(3);
    // Only rows 2 to 3, from the current row to RowSel, are sorted: "c","b" become "b","c" while
    // "d" and "a" stay put.
    model.Sort(7);
    EXPECT_EQ(Values(model), QStringList({ "d", "b", "c", "a" }));
}

TEST(GridModelTest, ClipInBothDirections)
{
    GridModel model;
    model.SetCols(4);
    model.SetRows(4);
    model.SetCurrentCell(1, 1);
    model.SetRowSel(2);
    model.SetColSel(2);
    // \t separates cells and \r\n separates rows; the paste fills the 2 × 2 selection starting at
    // (1,1).
    model.SetClip("a\tb\tsurplus\r\nc");
    EXPECT_EQ(model.TextMatrix(1, 1), "a");
    EXPECT_EQ(model.TextMatrix(1, 2), "b");
    EXPECT_EQ(model.TextMatrix(1, 3), "") << "surplus cells are dropped";
    EXPECT_EQ(model.TextMatrix(2, 1), "c");
    // Reading back joins rows with \r alone, and the empty cell (2,2) still gets its tab, giving
    // "a\tb\rc\t".
    EXPECT_EQ(model.Clip(), "a\tb\rc\t");
    // A selection made upwards reads the same.
    model.SetCurrentCell(2, 2);
    model.SetRowSel(1);
    model.SetColSel(1);
    EXPECT_EQ(model.Clip(), "a\tb\rc\t");
}

TEST(GridModelTest, CellMovesRaiseEventsInOrderAndFormatsFollowFillStyle)
{
    GridModel model;
    model.SetCols(3);
    model.SetRows(3);
    QStringList events;
    // The expected list shows the hooks fire in this order: leave, row/column change, enter,
    // selection change; the fifth hook is left empty.
    model.SetHooks({ [&] { events << QString("leave %1,%2").arg(model.Row()).arg(model.Col()); },
        [&] { events << QString("rowcol %1,%2").arg(model.Row()).arg(model.Col()); },
        [&] { events << "enter"; }, [&] { events << "sel"; }, {} });
    // A 3 × 3 model starts at (1,1), so leave reports the old cell and the row/column change
    // reports the new one.
    model.SetCol(2);
    // Moving to the column that is already current raises no events.
    model.SetCol(2);
    EXPECT_EQ(events, QStringList({ "leave 1,1", "rowcol 1,2", "enter", "sel" }));

    model.SetCurrentCell(1, 0);
    model.SetColSel(2);
    model.SetCellForeColor(GridColors::Rgb(255, 0, 0));
    EXPECT_TRUE(model.CellFormat(1, 0).hasForeColor);
    EXPECT_FALSE(model.CellFormat(1, 1).hasForeColor) << "FillStyle 0: current cell only";
    // FillStyle 1 colours the whole selection, (1,0) through (1,2).
    model.SetFillStyle(1);
    model.SetCellForeColor(GridColors::Rgb(0, 0, 255));
    EXPECT_EQ(model.CellFormat(1, 2).foreColor, GridColors::Rgb(0, 0, 255));
    model.Clear();
    EXPECT_FALSE(model.CellFormat(1, 2).hasForeColor);
}

TEST(GridModelTest, GeometryInTwipsFollowsScrolling)
{
    GridModel model;
    model.SetCols(3);
    model.SetRows(10);
    model.SetColWidth(0, 500);
    model.SetColWidth(1, 1000);
    model.SetColWidth(2, 800);
    for (int r = 0; r < 10; ++r)
        model.SetRowHeight(r, 285);
    model.SetCurrentCell(3, 2);
    // Column 2 starts after 500 + 1000 = 1500, and row 3 after 3 × 285 = 855.
    EXPECT_EQ(model.CellLeft(), 1500);
    EXPECT_EQ(model.CellTop(), 855);
    EXPECT_EQ(model.CellWidth(), 800);
    model.SetTopRow(3);
    EXPECT_EQ(model.CellTop(), 285) << "row 3 now follows the fixed row";
    // With top row 3, y from 285 to 569 falls in row 3, and y 100 falls in fixed row 0.
    EXPECT_EQ(model.RowAt(300), 3);
    EXPECT_EQ(model.RowAt(100), 0);
    EXPECT_EQ(model.ColAt(1499), 1);
    // The columns end at 500 + 1000 + 800 = 2300, so x 2300 lies past them and gives -1, while
    // 1499 is still inside column 1, which spans 500 to 1499.
    EXPECT_EQ(model.ColAt(2300), -1);
}

} // namespace

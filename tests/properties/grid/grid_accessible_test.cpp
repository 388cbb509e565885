// The edit grid as assistive technology sees it: a table of its cells with
// the current cell focused. (Events reach only a running screen reader; the
// end-to-end test follows them through AT-SPI.)
#include "properties/grid/ctl_edit_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Settings names and values below one header row, as the properties dialog has them.
class GridAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        grid = new ctlEditGrid(&window);
        grid->SetControlGeometry(100, 100, 7000, 5000);
        grid->SetCols(2);
        grid->SetRows(5);
        grid->SetFixedCols(0);
        // One fixed row becomes the column headers, so the accessible table counts from the row
        // below it: grid row r is table row r - 1.
        grid->SetFixedRows(1);
        grid->Setup();
        grid->SetCellCtl(1, 3);
        grid->InnerGrid()->setAccessibleName("Settings");
        // Only grid rows 0 to 3 get text; grid row 4 stays blank and shows up as table row 3.
        const char* rows[][2] = { { "Property", "Value" }, { "Image Path", "/pictures" },
            { "Wallpaper Style", "Tile" }, { "Music Volume", "7" } };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                grid->SetTextMatrix(r, c, rows[r][c]);
        window.show();
        window.activateWindow();
        // Focus, and with it the focused cell state, only reaches a widget in the active window,
        // so the tests stop here if the window never activates.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->InnerGrid()->setFocus();
        QApplication::processEvents();
        table = QAccessible::queryAccessibleInterface(grid->InnerGrid());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
    }

    QString CellName(int row, int col) const
    {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col);
        return cell ? cell->text(QAccessible::Name) : QString("<none>");
    }
    QAccessible::State CellState(int row, int col) const
    {
        // Unlike CellName this uses the cell unchecked, so callers pass only positions that exist.
        return table->tableInterface()->cellAt(row, col)->state();
    }

    QWidget window;
    ctlEditGrid* grid = nullptr;
    QAccessibleInterface* table = nullptr;
};

TEST_F(GridAccessibleTest, ReadsAsATableOfNamedRowsWithHeaders)
{
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Settings");
    QAccessibleTableInterface* t = table->tableInterface();
    EXPECT_EQ(t->rowCount(), 4) << "the header row is not a row of settings";
    EXPECT_EQ(t->columnCount(), 2);
    // Table row 0 is grid row 1, hence the first setting rather than the header text.
    EXPECT_EQ(CellName(0, 0), "Image Path");
    EXPECT_EQ(CellName(0, 1), "/pictures");
    EXPECT_EQ(CellName(2, 1), "7");
    EXPECT_EQ(CellName(3, 1), "") << "a spare row is blank";
    EXPECT_EQ(t->cellAt(4, 0), nullptr);
    EXPECT_EQ(t->cellAt(-1, 0), nullptr);
    EXPECT_EQ(t->columnDescription(1), "Value");
    // Table row 1 is grid row 2; its description is the setting name from column 0, even though
    // the cell below reports no row header cells.
    EXPECT_EQ(t->rowDescription(1), "Wallpaper Style");
    EXPECT_EQ(t->cellAt(1, 1)->role(), QAccessible::Cell);

    QAccessibleTableCellInterface* cell = t->cellAt(1, 1)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowIndex(), 1);
    EXPECT_EQ(cell->columnIndex(), 1);
    EXPECT_EQ(cell->table(), table);
    const QList<QAccessibleInterface*> headers = cell->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), "Value");
    EXPECT_TRUE(cell->rowHeaderCells().isEmpty()) << "the grid has no fixed column";

    // Every cell, the headers too, is a child that knows its place, and the
    // same cell is handed out each time.
    ASSERT_EQ(table->childCount(), 10);
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(table->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), table);
    }
    // Children run row by row with the header row first: indexes 0 and 1 are the headers, so index
    // 3 is table row 0, column 1.
    EXPECT_EQ(table->child(3), t->cellAt(0, 1));
    const QRect box = t->cellAt(1, 0)->rect();
    // Hit testing goes by the cell's own rectangle: its centre must find that same cell.
    EXPECT_EQ(table->childAt(box.center().x(), box.center().y()), t->cellAt(1, 0));
}

TEST_F(GridAccessibleTest, KeyboardMovesTheFocusedCell)
{
    // SetUp sets no current cell, yet table cell (0,1), which is grid cell (1,1), starts both
    // focused and selected.
    EXPECT_TRUE(CellState(0, 1).focused);
    EXPECT_TRUE(CellState(0, 1).selected);
    EXPECT_FALSE(CellState(0, 0).focused);
    EXPECT_EQ(table->focusChild(), table->tableInterface()->cellAt(0, 1));

    QTest::keyClick(grid->InnerGrid(), Qt::Key_Down);
    EXPECT_TRUE(CellState(1, 1).focused);
    // The selection follows the current cell, and the old cell loses both states.
    EXPECT_FALSE(CellState(0, 1).focused);
    EXPECT_FALSE(CellState(0, 1).selected);
    QTest::keyClick(grid->InnerGrid(), Qt::Key_Left);
    EXPECT_TRUE(CellState(1, 0).focused);
    EXPECT_EQ(table->focusChild(), table->tableInterface()->cellAt(1, 0));

    // Without the focus the current cell is still the selected one.
    grid->InnerGrid()->clearFocus();
    // Grid row 3 is table row 2.
    grid->SetRow(3);
    EXPECT_TRUE(CellState(2, 0).selected);
    EXPECT_FALSE(CellState(2, 0).focused);
    EXPECT_EQ(table->focusChild(), nullptr);
}

TEST_F(GridAccessibleTest, CellsFollowChangedValuesAndSizes)
{
    // This interface is fetched before the change, yet it must report the new text, so a cell's
    // name is read at the time it is asked for.
    QAccessibleInterface* value = table->tableInterface()->cellAt(0, 1);
    grid->SetTextMatrix(1, 1, "/other");
    EXPECT_EQ(value->text(QAccessible::Name), "/other");

    // A cell that was handed out and is then cut away is no longer valid.
    QAccessibleInterface* last = table->tableInterface()->cellAt(3, 1);
    ASSERT_NE(last, nullptr);
    // Three grid rows leave two table rows, so table row 3 (grid row 4) no longer exists.
    grid->SetRows(3);
    EXPECT_EQ(table->tableInterface()->rowCount(), 2);
    EXPECT_FALSE(last->isValid());
    EXPECT_TRUE(last->state().invalid);
    EXPECT_EQ(table->tableInterface()->cellAt(3, 1), nullptr);
    // Seven grid rows give six table rows and 7 × 2 = 14 children, headers included.
    grid->SetRows(7);
    EXPECT_EQ(table->tableInterface()->rowCount(), 6);
    EXPECT_TRUE(last->isValid()) << "the position is back, blank";
    EXPECT_EQ(last->text(QAccessible::Name), "");
    EXPECT_EQ(table->childCount(), 14);
}

} // namespace

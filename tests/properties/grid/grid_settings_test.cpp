// Saved design settings of the edit grid: defaults, the properties dialog's
// stored values, and the file they are kept in.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/grid_property_bag.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace GridColors;

TEST(GridSettingsTest, PropertiesDialogGridLoadsItsStoredValues)
{
    ctlEditGrid grid;
    const OleColor fixedBefore = grid.BackColorFixed();
    grid.ReadProperties(GridPropertyBag::PropertiesDialogGrid());
    EXPECT_EQ(grid.BackColor(), Rgb(255, 255, 192));
    EXPECT_EQ(grid.ScrollBars(), 0);
    EXPECT_EQ(grid.Rows(), 10);
    EXPECT_EQ(grid.RowHeightMin(), 285);
    EXPECT_EQ(grid.RowHeight(0), 240);
    EXPECT_EQ(grid.FixedAlignment(0), 9);
    EXPECT_EQ(grid.ColWidth(0), 960);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.ColAlignment(0), 9);
    EXPECT_EQ(grid.AllowUserResizing(), 1);
    EXPECT_EQ(grid.BackColorFixed(), fixedBefore) << "fixed colours are never read back";
    EXPECT_FALSE(grid.PropertiesChanged());
    grid.SetRows(12);
    EXPECT_EQ(grid.RowHeight(11), 285) << "rows added after loading take the minimum height";
    EXPECT_TRUE(grid.PropertiesChanged());
}

TEST(GridSettingsTest, MissingSettingsGiveReadDefaults)
{
    ctlEditGrid grid;
    grid.SetOrientation(3);
    grid.ReadProperties(GridPropertyBag());
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_EQ(grid.RowHeight(0), 0);
    EXPECT_EQ(grid.BackColor(), HighlightText);
    EXPECT_EQ(grid.GridColor(), Rgb(192, 192, 192));
    EXPECT_EQ(grid.HighLight(), 1);
    EXPECT_EQ(grid.GridLinesFixed(), 2);
    EXPECT_EQ(grid.Orientation(), 0);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    grid.Setup();
    EXPECT_EQ(grid.RowHeight(0), 285) << "Setup gives every row its height";
    // Written back, only what differs from the write defaults is stored.
    GridPropertyBag bag;
    grid.SetColWidth(0, 0);
    grid.WriteProperties(bag);
    grid.SetRowHeightOf(0, 0);
    bag = GridPropertyBag();
    grid.WriteProperties(bag);
    EXPECT_EQ(bag.Values().keys(), QStringList({ "RowHeightMin" }));
}

TEST(GridSettingsTest, WrittenSettingsReadBackThroughAFile)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    ctlEditGrid source;
    source.ReadProperties(GridPropertyBag::PropertiesDialogGrid());
    source.SetBackColor(WindowText);
    source.SetToolTipText("Say \"hi\"\nthen go");
    source.SetGridLines(0);
    source.SetWordWrap(true);
    source.SetOrientation(2);
    EXPECT_TRUE(source.PropertiesChanged());
    GridPropertyBag bag;
    source.WriteProperties(bag);
    const QString path = GridPropertyBag::UserPath("grdProperty");
    EXPECT_EQ(path, dir.path() + "/Backdropcycle/grdProperty.grid");
    ASSERT_TRUE(bag.Save(path));

    GridPropertyBag loaded;
    ASSERT_TRUE(GridPropertyBag::Load(path, loaded));
    ctlEditGrid copy;
    copy.ReadProperties(loaded);
    EXPECT_EQ(copy.BackColor(), WindowText) << "a colour equal to the old write default survives";
    EXPECT_EQ(copy.ToolTipText(), "Say \"hi\"\nthen go");
    EXPECT_EQ(copy.GridLines(), 0);
    EXPECT_TRUE(copy.WordWrap());
    EXPECT_EQ(copy.Orientation(), 2);
    EXPECT_EQ(copy.Cols(), 5);
    EXPECT_EQ(copy.ColWidth(0), 960);

    EXPECT_FALSE(GridPropertyBag::Load(dir.path() + "/missing.grid", loaded));
    EXPECT_EQ(GridPropertyBag::UserPath("../../etc/passwd"), dir.path() + "/Backdropcycle/passwd.grid");
    const GridPropertyBag odd
        = GridPropertyBag::FromText("no equals\n= \"x\"\nRows = 7\nCols = \"3\"\nBad = \"x\\\"\n");
    EXPECT_EQ(odd.Values().keys(), QStringList({ "Cols" }));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace

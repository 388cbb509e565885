// Saved design settings of the edit grid: defaults, the properties dialog's
// stored values, and the file they are kept in.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_properties.h"
#include "properties/grid/grid_property_bag.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>

namespace {

using namespace GridColors;

TEST(GridSettingsTest, PropertiesDialogGridLoadsItsStoredValues)
{
    // A default-built grid; its fixed background is kept to show that reading leaves fixed colours
    // alone.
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
    // Reading does not count as a change; the next setter does.
    EXPECT_FALSE(grid.PropertiesChanged());
    // Growing from 10 to 12 rows: the new row 11 takes RowHeightMin, 285.
    grid.SetRows(12);
    EXPECT_EQ(grid.RowHeight(11), 285) << "rows added after loading take the minimum height";
    EXPECT_TRUE(grid.PropertiesChanged());
}

TEST(GridSettingsTest, MissingSettingsGiveReadDefaults)
{
    ctlEditGrid grid;
    // Orientation is set to 3 first, so the test shows that a missing key resets it to its read
    // default 0 instead of keeping 3.
    grid.SetOrientation(3);
    // An empty bag: every setting falls back to its read default.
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
    // Before Setup row 0 reads height 0; Setup raises every row to 285.
    grid.Setup();
    EXPECT_EQ(grid.RowHeight(0), 285) << "Setup gives every row its height";
    // Written back, only what differs from the write defaults is stored.
    GridPropertyBag bag;
    // The first write goes into a bag that is replaced below; only the second write, after row 0's
    // height is also set to 0, is checked.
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
    // Points the user config folder at the temporary folder so UserPath lands inside it.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    ctlEditGrid source;
    source.ReadProperties(GridPropertyBag::PropertiesDialogGrid());
    source.SetBackColor(WindowText);
    // Quotes and a line break check that stored texts are escaped and read back whole.
    source.SetToolTipText("Say \"hi\"\nthen go");
    source.SetGridLines(0);
    source.SetWordWrap(true);
    source.SetOrientation(2);
    EXPECT_TRUE(source.PropertiesChanged());
    GridPropertyBag bag;
    source.WriteProperties(bag);
    // A name gives name.grid in a fixed folder under the config folder.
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

    // Load returns false for a missing file.
    EXPECT_FALSE(GridPropertyBag::Load(dir.path() + "/missing.grid", loaded));
    // A name with folder parts keeps only its last part.
    EXPECT_EQ(GridPropertyBag::UserPath("../../etc/passwd"), dir.path() + "/Backdropcycle/passwd.grid");
    // Only a key = "value" line with a non-empty key and a closing quote is kept: the line with no
    // "=", the empty key, the unquoted 7 and the value whose last quote is escaped are all
    // dropped.
    const GridPropertyBag odd
        = GridPropertyBag::FromText("no equals\n= \"x\"\nRows = 7\nCols = \"3\"\nBad = \"x\\\"\n");
    EXPECT_EQ(odd.Values().keys(), QStringList({ "Cols" }));
    qunsetenv("XDG_CONFIG_HOME");
}

// The property table read back as a list of saved settings: the key, whether
// it is read and stored, and a stored text that differs from both defaults.
struct Absent { };
// Tags for a table entry with no read or no write default; either converts to a TableDefault with
// given left false.
constexpr Absent NotRead;
constexpr Absent NotWritten;
// Marks a default that is given but has no value to hold here.
struct ContainerFontTag { };
constexpr ContainerFontTag ContainerFont;

// Records whether a table entry has a default and, when it has a plain one, that value as T; the
// constructors are implicit so each kind of macro argument converts.
template <typename T> struct TableDefault {
    TableDefault(Absent) { }
    TableDefault(ContainerFontTag)
        : given(true)
    {
    }
    // Any other value is converted to T and marked given.
    template <typename U>
    TableDefault(U v)
        : given(true)
        , value(T(v))
    {
    }
    bool given = false;
    std::optional<T> value;
};

// One table entry: its stored key, whether reading and writing handle it, and the text to store
// for it.
struct SavedRow {
    QString key;
    bool read;
    bool written;
    QString sample;
};

// Picks the text to store from the read default: a bool defaulting true gets 0, otherwise -1; a
// number defaulting 1 gets 0, otherwise 1; colours, texts, floats and fonts use fixed samples.
template <typename T> QString Sample(const std::optional<T>& readDefault)
{
    if constexpr (std::is_same_v<T, bool>)
        return readDefault.value_or(false) ? "0" : "-1";
    else if constexpr (std::is_same_v<T, OleColor>)
        return QString::number(Rgb(1, 2, 3));
    else if constexpr (std::is_same_v<T, QString>)
        return "a \"b\" c";
    else if constexpr (std::is_same_v<T, float>)
        return "1.5";
    else if constexpr (std::is_same_v<T, QFont>)
        return QFont("DejaVu Serif", 13).toString();
    else
        return readDefault.value_or(0) == 1 ? "0" : "1";
}

template <typename T>
SavedRow Row(const QString& key, TableDefault<T> readDefault, TableDefault<T> writeDefault)
{
    // The given flags decide read and written; only the read default's value shapes the sample.
    return { key, readDefault.given, writeDefault.given, Sample<T>(readDefault.value) };
}

// Each macro turns one table entry into a Row and ends in a comma, so the expanded table forms a
// single initializer list.
#define TEST_LOOK(Access, Type, Name, member, readDefault, writeDefault)                                     \
    Row<Type>(#Name, readDefault, writeDefault),
#define TEST_MODEL(Access, Type, Name, readDefault, writeDefault) Row<Type>(#Name, readDefault, writeDefault),
#define TEST_OWN(Type, Name, readDefault, writeDefault) Row<Type>(#Name, readDefault, writeDefault),
// Indexed settings are stored per index; the test uses index 0, so 0 is appended to the key.
#define TEST_AT(Type, Name, Setter, readDefault, writeDefault)                                               \
    Row<Type>(#Name "0", readDefault, writeDefault),

std::vector<SavedRow> SavedRows()
{
    // TEST_AT fills two of the five macro slots, so both of those kinds get the 0 suffix.
    return { BDC_EDIT_GRID_PROPERTIES(TEST_LOOK, TEST_MODEL, TEST_AT, TEST_OWN, TEST_AT) };
}

TEST(GridSettingsTest, SettingsAreReadInTheirOrderAndStoredUnderTheirNames)
{
    QStringList read;
    QStringList written;
    for (const SavedRow& row : SavedRows()) {
        if (row.read)
            read << row.key;
        if (row.written)
            written << row.key;
    }
    EXPECT_EQ(read,
        QStringList({ "ForeColor", "BackColor", "Enabled", "Font", "BorderStyle", "WordWrap",
            "WhatsThisHelpID", "ToolTipText", "TextStyleFixed", "TextStyle", "TextArray0", "SelectionMode",
            "ScrollTrack", "ScrollBars", "Rows", "RowPosition0", "RowHeightMin", "RowHeight0", "RowData0",
            "RightToLeft", "Redraw", "PictureType", "Orientation", "OLEDropMode", "MousePointer", "MouseIcon",
            "MergeRow0", "MergeCol0", "MergeCells", "HighLight", "GridLineWidth", "GridLinesFixed",
            "GridLines", "GridColorFixed", "GridColor", "FormatString", "FontWidth", "FocusRect", "FixedRows",
            "FixedCols", "FixedAlignment0", "FillStyle", "ColWidth0", "Cols", "ColPosition0", "ColData0",
            "ColAlignment0", "CellPicture", "CausesValidation", "Appearance", "AllowUserResizing" }));
    // Written keys are the read keys without the two position settings, plus the four selection
    // and fixed colours.
    QStringList expectedWritten = read;
    expectedWritten.removeAll("RowPosition0");
    expectedWritten.removeAll("ColPosition0");
    expectedWritten << "ForeColorSel"
                    << "ForeColorFixed"
                    << "BackColorSel"
                    << "BackColorFixed";
    // Sorted because only the set of written keys is checked, not their order.
    written.sort();
    expectedWritten.sort();
    EXPECT_EQ(written, expectedWritten);
}

TEST(GridSettingsTest, EverySavedSettingComesBackAsItWasStored)
{
    // Settings that are never read cannot come back, so they are skipped.
    for (const SavedRow& row : SavedRows()) {
        if (!row.read)
            continue;
        SCOPED_TRACE(row.key.toStdString());
        // Stores one quoted sample; the ASSERT checks the parser kept it before the round trip is
        // judged.
        GridPropertyBag stored = GridPropertyBag::FromText(row.key + " = \"" + row.sample + "\"\n");
        ASSERT_EQ(stored.Values().value(row.key), row.sample);
        ctlEditGrid grid;
        grid.ReadProperties(stored);
        GridPropertyBag back;
        grid.WriteProperties(back);
        // The sample for RowHeightMin is 0 or 1, below the floor, so 285 is written instead of it.
        if (!row.written)
            EXPECT_FALSE(back.Contains(row.key)) << "moves rows or columns; never stored";
        else if (row.key == "RowHeightMin")
            EXPECT_EQ(back.Values().value(row.key), "285") << "rows never get lower than the editors";
        else
            EXPECT_EQ(back.Values().value(row.key), stored.Values().value(row.key));
    }
    // The selection and fixed colours are stored, though never read back.
    ctlEditGrid grid;
    // These colours are written but not read; a round trip through one grid shows reading leaves
    // them as they were.
    grid.SetForeColorSel(Rgb(1, 2, 3));
    grid.SetBackColorFixed(Rgb(4, 5, 6));
    GridPropertyBag bag;
    grid.WriteProperties(bag);
    EXPECT_EQ(bag.Values().value("ForeColorSel"), QString::number(Rgb(1, 2, 3)));
    EXPECT_EQ(bag.Values().value("BackColorFixed"), QString::number(Rgb(4, 5, 6)));
    grid.ReadProperties(bag);
    EXPECT_EQ(grid.BackColorFixed(), Rgb(4, 5, 6)) << "not read back: the grid keeps its own";
}

} // namespace

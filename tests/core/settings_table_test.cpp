/*
 * Checks SettingsTable through its public calls: TableOf builds a table, the getters read it and
 * the two setters change it. The cases fix the matching rules, how a comma-separated value splits
 * into an option and a list, and that a setter given a line break returns false and writes
 * nothing.
 */
#include "core/settings_table.h"

#include <gtest/gtest.h>

namespace {
SettingsTable TableOf(std::initializer_list<std::pair<QString, QString>> entries)
{
    SettingsTable table;
    // Resize to the entry count and fill from 1, so n pairs give UpperBound n and Entry(1) holds
    // the first pair.
    table.Resize(static_cast<int>(entries.size()));
    int i = 1;
    for (const auto& [name, value] : entries)
        table.Entry(i++) = { {}, name, value };
    return table;
}
} // namespace

TEST(SettingsTable, StartsWithOneEmptyEntry)
{
    SettingsTable table;
    EXPECT_EQ(table.UpperBound(), 1);
    EXPECT_TRUE(table.Entry(1).Name.isEmpty());
    EXPECT_EQ(table.GetSettingValue("Anything"), "");
    // A missing option reads as "0", while a missing setting or option list reads as empty.
    EXPECT_EQ(table.GetOptionValue("Anything"), "0");
    EXPECT_EQ(table.GetOptionList("Anything"), "");
}

TEST(SettingsTable, MatchingTrimsStoredNamesOnlyAndIgnoresCase)
{
    const SettingsTable table = TableOf({ { "  Image Path ", "/a/" }, { "image path", "/second/" } });
    EXPECT_EQ(table.GetSettingValue("IMAGE PATH"), "/a/");
    EXPECT_EQ(table.GetSettingValue(" Image Path"), "") << "the query itself is not trimmed";
    // Both stored names trim and fold to "image path"; Find returns 1, not 2.
    EXPECT_EQ(table.Find("image path"), 1) << "the first match wins";
}

TEST(SettingsTable, FolderPathsMatchOnlyTheirOwnLetterCase)
{
    SettingsTable table = TableOf({ { " /home/u/Pics/ ", "a.jpg," }, { "Image Path", "/home/u/Pics/" } });
    EXPECT_EQ(table.GetSettingValue("/home/u/Pics/"), "a.jpg,");
    EXPECT_EQ(table.GetSettingValue("/home/u/pics/"), "") << "another folder";
    // The lower-case path matches neither stored name, so this appends at 3 rather than
    // overwriting entry 1.
    ASSERT_TRUE(table.SetSettingValue("/home/u/pics/", "b.jpg,"));
    EXPECT_EQ(table.UpperBound(), 3);
    EXPECT_EQ(table.GetSettingValue("/home/u/Pics/"), "a.jpg,");
    EXPECT_EQ(table.GetSettingValue("/home/u/pics/"), "b.jpg,");
    EXPECT_EQ(table.GetSettingValue("IMAGE PATH"), "/home/u/Pics/") << "setting names still ignore case";
}

TEST(SettingsTable, OptionLists)
{
    struct Case {
        QString value, option, list;
    };
    // The option is the text before the first comma and the list is the rest; with no comma the
    // whole value is both, and a leading comma leaves the option empty.
    const Case cases[] = {
        { "Stretch,Center,Tile,Stretch", "Stretch", "Center,Tile,Stretch" },
        { "5", "5", "5" },
        { ",a,b", "", "a,b" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        const SettingsTable table = TableOf({ { "Wallpaper Style", c.value } });
        EXPECT_EQ(table.GetOptionValue("wallpaper style"), c.option) << c.value.toStdString();
        EXPECT_EQ(table.GetOptionList("wallpaper style"), c.list) << c.value.toStdString();
    }
}

TEST(SettingsTable, SetOptionValueReplacesFirstItemOrWholeValue)
{
    struct Case {
        QString before, item, after;
    };
    // The trimmed item replaces the text before the first comma; when that text is empty or there
    // is no comma, the item replaces the whole value.
    const Case cases[] = {
        { "Stretch,Center,Tile,Stretch", " Tile ", "Tile,Center,Tile,Stretch" },
        { ",Center,Tile", "Tile", "Tile" },
        { "Center", "Tile", "Tile" },
    };
    for (const Case& c : cases) {
        SettingsTable table = TableOf({ { "Wallpaper Style", c.before } });
        table.SetOptionValue("Wallpaper Style", c.item);
        EXPECT_EQ(table.Entry(1).Value, c.after) << c.before.toStdString();
    }
    SettingsTable table;
    // The default table's UpperBound is 1, so the option is appended at 2, with its value trimmed
    // to "7".
    table.SetOptionValue(" Music Volume", " 7 ");
    EXPECT_EQ(table.UpperBound(), 2);
    EXPECT_EQ(table.Entry(2).Name, " Music Volume") << "an appended option keeps its name as given";
    EXPECT_EQ(table.Entry(2).Value, "7");
}

TEST(SettingsTable, SetSettingValueTrimsAndAppendsWhenMissing)
{
    SettingsTable table = TableOf({ { "Window Width", "100" } });
    table.SetSettingValue("window width", "  200 ");
    // SetSettingValue trims an appended name too, unlike SetOptionValue.
    table.SetSettingValue(" Window Height ", " 300 ");
    ASSERT_EQ(table.UpperBound(), 2);
    EXPECT_EQ(table.Entry(1).Value, "200");
    EXPECT_EQ(table.Entry(2).Name, "Window Height");
    EXPECT_EQ(table.Entry(2).Value, "300");
    EXPECT_TRUE(table.Entry(2).Group.isEmpty());
}

TEST(SettingsTable, LineBreaksAreRefusedInNamesAndValues)
{
    SettingsTable table = TableOf({ { "Image Path", "/pics/" }, { "Wallpaper Style", "Center,Tile" } });
    const std::pair<QString, QString> refused[] = {
        { "Image Path", "/a/\nWindow Width=1" },
        { "Image Path", "/a/\r" },
        { "Image Path", "\r\n" },
        { "New\nName", "x" },
        { "Wallpaper Style", "Tile\r\nX=y" },
    };
    for (const auto& [name, value] : refused) {
        EXPECT_FALSE(table.SetSettingValue(name, value)) << value.toStdString();
        EXPECT_FALSE(table.SetOptionValue(name, value)) << value.toStdString();
    }
    EXPECT_EQ(table.UpperBound(), 2) << "nothing appended";
    EXPECT_EQ(table.Entry(1).Value, "/pics/");
    EXPECT_EQ(table.Entry(2).Value, "Center,Tile");
    // After the refusals plain writes still succeed, and the option write replaces only "Center".
    EXPECT_TRUE(table.SetSettingValue("Image Path", "/b/"));
    EXPECT_TRUE(table.SetOptionValue("Wallpaper Style", "Tile"));
    EXPECT_EQ(table.Entry(2).Value, "Tile,Tile");
}

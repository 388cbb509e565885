/*
 * Tests XScreenSaverConfig, whose functions edit the text of an .xscreensaver file, and
 * XScreenSaverHost, which applies them to a real file with a RegistryFileStore at hand. Installing
 * adds one "Backdropcycle" entry to the programs list and sets mode, selected, timeout and lock so
 * that entry runs. Removing takes the entry out and puts back the values the user had. The
 * fixtures are files as xscreensaver-settings writes them, and most checks compare bytes, so
 * layout, comments and other settings must survive unchanged, and a damaged file is left alone.
 */
#include "platform/screensaver/xscreensaver_config.h"
#include "platform/screensaver/xscreensaver_host.h"
#include "platform/store/registry_file_store.h"
#include "test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// As xscreensaver-settings writes it, with a user's own comment, a disabled
// entry, a named entry and a line that is not ASCII.
const QByteArray UserFile = "# XScreenSaver Preferences File\n"
                            "# Written by xscreensaver-settings 6.06 for u\n"
                            "\n"
                            "timeout:\t0:10:00\n"
                            "cycle:\t\t0:10:00\n"
                            "lock:\t\tFalse\n"
                            "lockTimeout:\t0:00:00\n"
                            "mode:\t\trandom\n"
                            "selected:\t3\n"
                            "! my own note: keep fading \xe2\x80\x94 \xff\n"
                            "fade:\t\tTrue\n"
                            "programs:\t\t\t\t\t\t\t      \\\n"
                            "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
                            "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
                            "-\t\t\t\txflame -root\t\t\t\t    \\n\\\n"
                            "  \"Qix (solid)\" \tqix -root -solid -segments 100\t    \\n\\\n"
                            "\t\t\t\tdeco -root\t\t\t\t    \\n\n"
                            "\n"
                            "pointerHysteresis:\t10\n";

// The space in the path makes the entry wrap it in single quotes, as the check on the installed
// text shows.
const QString Exe = "/home/u/Back drop/Backdropcycle";

// Dereferences EntryLine's optional, which is empty for paths it cannot quote, so Exe must stay
// free of those.
QByteArray Entry()
{
    return *XScreenSaverConfig::EntryLine(Exe);
}

// Splits on line ends and keeps the lines that start with none of the prefixes and do not name our
// entry, so two files can be compared outside what installing is meant to change.
QList<QByteArray> LinesWithout(const QByteArray& text, const QList<QByteArray>& prefixes)
{
    QList<QByteArray> kept;
    for (const QByteArray& line : text.split('\n')) {
        bool drop = false;
        for (const QByteArray& prefix : prefixes)
            drop = drop || line.startsWith(prefix) || line.contains("\"Backdropcycle\"");
        if (!drop)
            kept << line;
    }
    return kept;
}
} // namespace

TEST(XScreenSaverConfig, InstallThenRemoveGivesTheUsersFileBackByteForByte)
{
    // 600 seconds is the user's own 0:10:00 and a false lock matches their False, so putting back
    // mode random and selected 3 is all removal needs for the bytes to match.
    const QByteArray installed = XScreenSaverConfig::WithEntry(UserFile, Entry(), 600, false);
    EXPECT_TRUE(installed.contains("\t\t\t\t\"Backdropcycle\"  '/home/u/Back drop/Backdropcycle' /s"));
    // Our entry goes first, and mode one with selected 0 makes xscreensaver run only it.
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(installed), 0);
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "mode"), "one");
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "selected"), "0");
    // Damage gives an empty string for a file it can read cleanly.
    EXPECT_EQ(XScreenSaverConfig::Damage(installed), "");
    // Every line but ours and the four values we set is untouched.
    const QList<QByteArray> ours { "mode:", "selected:", "timeout:", "lock:" };
    EXPECT_EQ(LinesWithout(installed, ours), LinesWithout(UserFile, ours));

    const QByteArray removed
        = XScreenSaverConfig::WithoutEntry(installed, QByteArray("random"), QByteArray("3"));
    EXPECT_EQ(removed, UserFile);
}

TEST(XScreenSaverConfig, ValuesFollowTheRecordAndAnUpdateKeepsOneEntry)
{
    // Durations are written as H:MM:SS, so 90 seconds becomes 0:01:30 and 3600 becomes 1:00:00.
    QByteArray text = XScreenSaverConfig::WithEntry(UserFile, Entry(), 90, true);
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(text, "timeout"), "0:01:30");
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(text, "lock"), "True");
    EXPECT_TRUE(text.contains("timeout:\t0:01:30\n")) << "the separator stays as the user had it";
    // Installing again with another path replaces the existing entry rather than adding a second
    // one.
    text = XScreenSaverConfig::WithEntry(
        text, *XScreenSaverConfig::EntryLine("/opt/b/Backdropcycle"), 3600, false);
    EXPECT_EQ(text.count("\"Backdropcycle\""), 1);
    EXPECT_TRUE(text.contains("'/opt/b/Backdropcycle' /s"));
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(text, "timeout"), "1:00:00");
    // A negative duration is written as zero.
    EXPECT_EQ(XScreenSaverConfig::Duration(-5), "0:00:00");
}

TEST(XScreenSaverConfig, ListsOfOtherShapes)
{
    struct Case {
        const char* name;
        QByteArray text;
        int index; // of our entry after installing
    };
    // Only when a whole entry already ends on the programs: line itself does ours come after it,
    // at index 1; in every other case it goes first.
    const Case cases[] = {
        { "empty file", "", 0 },
        { "no programs list", "timeout: 0:05:00\nmode: blank\n", 0 },
        { "list on one line", "mode: one\nselected: 0\nprograms: qix -root\n", 0 },
        { "no final line end", "mode: one\nprograms: \\\n  maze -root \\n", 0 },
        { "entries on the list's first line", "programs: maze -root \\n\\\n  qix -root \\n\n", 1 },
        { "a program begun on the list's first line", "programs: maze \\\n  -root \\n\\\n  qix \\n\n", 0 },
        { "a list that ends in a continuation", "programs: maze \\\n", 0 },
        { "another setting continued at the end", "*programs: \\\r\n  maze \\n\\\r\n", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray installed = XScreenSaverConfig::WithEntry(c.text, Entry(), 600, false);
        EXPECT_EQ(XScreenSaverConfig::EntryIndex(installed), c.index);
        // selected must point at our entry wherever it landed.
        EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "selected"), QByteArray::number(c.index));
        EXPECT_EQ(XScreenSaverConfig::Damage(installed), "");
        // The case's own mode and selected go back, each as an empty optional when the case has no
        // such line.
        const QByteArray removed
            = XScreenSaverConfig::WithoutEntry(installed, XScreenSaverConfig::ResourceValue(c.text, "mode"),
                XScreenSaverConfig::ResourceValue(c.text, "selected"));
        EXPECT_EQ(XScreenSaverConfig::EntryIndex(removed), -1);
        EXPECT_EQ(XScreenSaverConfig::ResourceValue(removed, "mode"),
            XScreenSaverConfig::ResourceValue(c.text, "mode"));
        EXPECT_EQ(XScreenSaverConfig::Damage(removed), "");
        // The user's programs are the same programs after installing.
        QList<QByteArray> before = XScreenSaverConfig::ProgramEntries(c.text);
        QList<QByteArray> after = XScreenSaverConfig::ProgramEntries(installed);
        after.removeAt(c.index);
        for (QList<QByteArray>* list : { &before, &after })
            for (QByteArray& program : *list)
                program = program.simplified();
        EXPECT_EQ(after, before);
    }
}

TEST(XScreenSaverConfig, OurEntryLastInAListRewrittenByTheUser)
{
    // xscreensaver-settings may write the list again with our entry at the end.
    const QByteArray text = "mode: one\nselected: 1\nprograms: \\\n  maze -root \\n\\\n"
                            "  \"Backdropcycle\" '/b/Backdropcycle' /s \\n\n\nfade: True\n";
    // An entry at the end of the list is found too.
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(text), 1);
    // With an empty optional for selected, the selected line goes and mode returns to random.
    // Maze's line also loses its trailing backslash, so the list still ends there.
    EXPECT_EQ(XScreenSaverConfig::WithoutEntry(text, QByteArray("random"), std::nullopt),
        "mode: random\nprograms: \\\n  maze -root \\n\n\nfade: True\n");
}

TEST(XScreenSaverConfig, DamageAndUnquotablePaths)
{
    EXPECT_EQ(XScreenSaverConfig::Damage(UserFile), "");
    EXPECT_NE(XScreenSaverConfig::Damage("timeout: 0:10:00\nthis is not a setting\n"), "");
    // The explicit length of 12 keeps the two zero bytes, which make the file damaged.
    EXPECT_NE(XScreenSaverConfig::Damage(QByteArray("mode: one\n\0\0", 12)), "");
    // EntryLine gives an empty optional for a path with a single quote, a backslash or a line end,
    // and for an empty path.
    for (const char* path : { "/a/it's/Backdropcycle", "/a\\b/Backdropcycle", "/a\nb", "" })
        EXPECT_FALSE(XScreenSaverConfig::EntryLine(path)) << path;
    // Everything else is literal inside single quotes.
    EXPECT_TRUE(XScreenSaverConfig::EntryLine("/a/$(rm -rf x)/`y`/\"q\"/Backdropcycle"));
}

TEST(XScreenSaverHost, MissingFileIsCreatedDamagedFileIsLeftAndRemovingPutsTheModeBack)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    const QString file = dir.filePath(".xscreensaver");

    XScreenSaverHost host(file, store);
    // Install and Remove return an empty string on success and a message otherwise; with no file
    // there, Install creates one holding the entry, the 60-second timeout and the lock.
    EXPECT_EQ(host.Install(Exe, 60, true), "");
    const QByteArray created = TestFiles::ReadBytes(file);
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(created), 0);
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(created, "timeout"), "0:01:00");
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(created, "lock"), "True");
    EXPECT_EQ(host.Remove(), "");
    EXPECT_FALSE(QFile::exists(file)) << "installing made the file, removing takes it away";

    ASSERT_TRUE(TestFiles::WriteBytes(file, UserFile));
    EXPECT_EQ(host.Install(Exe, 600, false), "");
    // Installing again (a new delay) must not forget the user's own choice.
    EXPECT_EQ(host.Install(Exe, 300, false), "");
    // Removing brings back the original bytes only if the values recorded before the first install
    // survived the second.
    EXPECT_EQ(host.Remove(), "");
    EXPECT_EQ(TestFiles::ReadBytes(file), UserFile);
    EXPECT_EQ(host.Remove(), "") << "removing what is not there changes nothing";

    // A line that is not a setting makes the file damaged, so Install reports a message and leaves
    // the bytes as they were.
    const QByteArray damaged = "timeout: 0:10:00\n<<<<<<< HEAD\n";
    ASSERT_TRUE(TestFiles::WriteBytes(file, damaged));
    EXPECT_NE(host.Install(Exe, 600, false), "");
    EXPECT_EQ(TestFiles::ReadBytes(file), damaged);
}

TEST(XScreenSaverHost, LinkedFileStaysALink)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    ASSERT_TRUE(TestFiles::WriteBytes(dir.filePath("dotfiles/xscreensaver"), UserFile));
    ASSERT_TRUE(QFile::link(dir.filePath("dotfiles/xscreensaver"), dir.filePath(".xscreensaver")));
    XScreenSaverHost host(dir.filePath(".xscreensaver"), store);
    // Installing writes through the link into its target rather than replacing the link with a
    // plain file.
    EXPECT_EQ(host.Install(Exe, 600, false), "");
    EXPECT_TRUE(QFileInfo(dir.filePath(".xscreensaver")).isSymLink());
    EXPECT_EQ(XScreenSaverConfig::EntryIndex(TestFiles::ReadBytes(dir.filePath("dotfiles/xscreensaver"))), 0);
}

namespace {
// As xscreensaver-settings 6 writes it for a user whose screen locks after
// 13 minutes.
const QByteArray SettingsToolFile
    = "# XScreenSaver Preferences File\n"
      "# Written by xscreensaver-settings 6.06 for u on Sat Dec 12 09:14:02 2026.\n"
      "# https://www.jwz.org/xscreensaver/\n"
      "\n"
      "timeout:\t0:13:00\n"
      "cycle:\t\t0:10:00\n"
      "lock:\t\tTrue\n"
      "lockTimeout:\t0:00:00\n"
      "passwdTimeout:\t0:00:30\n"
      "visualID:\tdefault\n"
      "dpmsEnabled:\tTrue\n"
      "dpmsQuickOff:\tFalse\n"
      "dpmsStandby:\t2:00:00\n"
      "dpmsSuspend:\t2:00:00\n"
      "dpmsOff:\t4:00:00\n"
      "grabDesktopImages:  True\n"
      "fade:\t\tTrue\n"
      "unfade:\t\tTrue\n"
      "fadeSeconds:\t0:00:03\n"
      "mode:\t\trandom\n"
      "selected:\t-1\n"
      "\n"
      "programs:\t\t\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
      "- GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
      "\t\t\t\tattraction -root\t\t\t    \\n\\\n"
      "  \"Qix (solid)\" \tqix -root -solid -segments 100\t    \\n\\\n"
      "\t\t\t\tdeco -root\t\t\t\t    \\n\n"
      "\n"
      "\n"
      "pointerHysteresis:\t10\n"
      "authWarningSlack:\t20\n";
} // namespace

TEST(XScreenSaverHost, RemovingGivesBackEveryValueInstallingChanged)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    const QString file = dir.filePath(".xscreensaver");
    ASSERT_TRUE(TestFiles::WriteBytes(file, SettingsToolFile));
    XScreenSaverHost host(file, store);

    // Untouched in between, the file comes back byte for byte: the screen
    // saver starts after 13 minutes again. The user's lock stayed on
    // throughout.
    ASSERT_EQ(host.Install(Exe, 60, false), "");
    const QByteArray installed = TestFiles::ReadBytes(file);
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "lock"), "True");
    EXPECT_EQ(XScreenSaverConfig::ResourceValue(installed, "timeout"), "0:01:00");
    ASSERT_EQ(host.Remove(), "");
    EXPECT_EQ(TestFiles::ReadBytes(file), SettingsToolFile);

    // Changed in between: the user's newer timeout and programs stay, what
    // nobody touched since installing goes back as it was.
    ASSERT_EQ(host.Install(Exe, 60, false), "");
    // The user raises the timeout and turns fading off after installing. On removal both changes
    // stay, while mode, selected and the programs list go back as they were.
    QByteArray changed = TestFiles::ReadBytes(file);
    changed.replace("timeout:\t0:01:00", "timeout:\t0:20:00");
    changed.replace("fade:\t\tTrue", "fade:\t\tFalse");
    ASSERT_TRUE(TestFiles::WriteBytes(file, changed));
    ASSERT_EQ(host.Remove(), "");
    QByteArray expected = SettingsToolFile;
    expected.replace("timeout:\t0:13:00", "timeout:\t0:20:00");
    expected.replace("fade:\t\tTrue", "fade:\t\tFalse");
    EXPECT_EQ(TestFiles::ReadBytes(file), expected);

    // The list laid out anew by the settings tool, with our entry last.
    ASSERT_TRUE(TestFiles::WriteBytes(file, SettingsToolFile));
    ASSERT_EQ(host.Install(Exe, 60, false), "");
    QByteArray relaid = TestFiles::ReadBytes(file);
    // Swaps the whole list, from programs: through the line end that closes it, for one laid out
    // anew with our entry last. Removing must still give the original layout, tabs and all.
    const qsizetype start = relaid.indexOf("programs:");
    const qsizetype end = relaid.indexOf("\n\n", start);
    relaid.replace(start, end - start + 1,
        "programs: \\\n  maze -root \\n\\\n  - GL: superquadrics -root \\n\\\n"
        "  attraction -root \\n\\\n  \"Qix (solid)\" qix -root -solid -segments 100 \\n\\\n"
        "  deco -root \\n\\\n  \"Backdropcycle\" '/home/u/Back drop/Backdropcycle' /s \\n\n");
    ASSERT_TRUE(TestFiles::WriteBytes(file, relaid));
    ASSERT_EQ(host.Remove(), "");
    EXPECT_EQ(TestFiles::ReadBytes(file), SettingsToolFile);
}

TEST(XScreenSaverHost, AFileInstallingMadeStaysOnlyWhenTheUserChangedIt)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    const QString file = dir.filePath(".xscreensaver");
    XScreenSaverHost host(file, store);
    ASSERT_EQ(host.Install(Exe, 60, true), "");
    QByteArray changed = TestFiles::ReadBytes(file);
    changed.replace("lock:\t\tTrue", "lock:\t\tFalse");
    changed += "fade:\t\tFalse\n";
    ASSERT_TRUE(TestFiles::WriteBytes(file, changed));
    ASSERT_EQ(host.Remove(), "");
    // Lines that installing added and the user left alone go. Only the changed lock and the added
    // fade line remain, and the file itself stays.
    EXPECT_EQ(TestFiles::ReadBytes(file), "lock:\t\tFalse\nfade:\t\tFalse\n");
}

TEST(XScreenSaverHost, TheUsersLockIsNeverTakenOff)
{
    struct Case {
        const char* lockLine; // the user's, "" for none
        bool ourLock;
        std::optional<QByteArray> installed; // the lock value while we are the screen saver
    };
    // The user's True stays True whatever ourLock says. A False or missing lock becomes True only
    // when ourLock asks for it, and a missing lock otherwise stays missing. Removal gives back the
    // exact bytes in every case.
    const Case cases[] = {
        { "lock:\t\tTrue\n", false, "True" },
        { "lock:\t\tTrue\n", true, "True" },
        { "lock:\t\tFalse\n", false, "False" },
        { "lock:\t\tFalse\n", true, "True" },
        { "", false, std::nullopt },
        { "", true, "True" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lockLine << " with lock " << c.ourLock);
        QTemporaryDir dir;
        RegistryFileStore store(dir.filePath("registry.reg"));
        const QString file = dir.filePath(".xscreensaver");
        const QByteArray before = QByteArray("timeout:\t0:10:00\n") + c.lockLine + "mode:\t\trandom\n";
        ASSERT_TRUE(TestFiles::WriteBytes(file, before));
        XScreenSaverHost host(file, store);
        ASSERT_EQ(host.Install(Exe, 60, c.ourLock), "");
        EXPECT_EQ(XScreenSaverConfig::ResourceValue(TestFiles::ReadBytes(file), "lock"), c.installed);
        ASSERT_EQ(host.Remove(), "");
        EXPECT_EQ(TestFiles::ReadBytes(file), before);
    }
}

TEST(XScreenSaverHost, AProgramTheUserSelectedSinceStaysSelectedAfterRemoving)
{
    // Installing put ours first: maze is 1 then, deco 5. The user then picks
    // one (xscreensaver-settings counts our entry); removing must leave the
    // same program selected, not its neighbour.
    struct Case {
        const char* picked;
        QByteArray program; // what the kept choice names
    };
    // After installing, the entries run ours, maze, superquadrics, attraction, Qix, deco, so 5
    // names deco. Once ours is removed each shifts down one, and selected must become 4, 0 or 2
    // for the same program.
    const Case cases[] = { { "5", "deco -root" }, { "1", "maze -root" }, { "3", "attraction -root" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        QTemporaryDir dir;
        RegistryFileStore store(dir.filePath("registry.reg"));
        const QString file = dir.filePath(".xscreensaver");
        ASSERT_TRUE(TestFiles::WriteBytes(file, SettingsToolFile));
        XScreenSaverHost host(file, store);
        ASSERT_EQ(host.Install(Exe, 60, false), "");
        QByteArray picked = TestFiles::ReadBytes(file);
        // Installing set selected to 0, which the replace turns into the user's pick.
        picked.replace("selected:\t0", QByteArray("selected:\t") + c.picked);
        ASSERT_TRUE(TestFiles::WriteBytes(file, picked));
        // Confirms the pick names the expected program while our entry is still counted.
        ASSERT_EQ(XScreenSaverConfig::ProgramEntries(picked).at(QByteArray(c.picked).toInt()), c.program);

        ASSERT_EQ(host.Remove(), "");
        const QByteArray removed = TestFiles::ReadBytes(file);
        const int selected = XScreenSaverConfig::ResourceValue(removed, "selected")->toInt();
        EXPECT_EQ(XScreenSaverConfig::ProgramEntries(removed).value(selected), c.program);
        EXPECT_EQ(XScreenSaverConfig::EntryIndex(removed), -1);
    }
}

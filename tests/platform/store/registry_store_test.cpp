/*
 * Tests the file store that keeps user settings in the text form of a registry export, under
 * HKEY_CURRENT_USER sections, and the Registry layer that reads typed settings from it and drives
 * autostart. Read answers from the parsed file. Write goes through the static Rewrite, which edits
 * the existing text and keeps every line it does not change, then puts a new file in place.
 * Batches gather several writes into one replacement, and an unchanged value replaces nothing. The
 * tests also cover letter case in names, damaged and unusable files, permissions, concurrent
 * writers and changes made by other processes.
 */
#include "core/registry.h"
#include "platform/store/registry_file_store.h"
#include "platform/store/xdg_autostart.h"
#include "test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

TEST(RegistryFileStore, ValuesRoundTripThroughTheTextForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle/registry.reg");
    RegistryFileStore store(path);
    // Mixes a backslash, quotes, control characters, shell-like text and a two-byte UTF-8
    // character; all must survive the text form unchanged.
    const QString nasty = "C:\\x \"q\"\n\r\t $(rm -rf ~) \xc3\xa9";
    ASSERT_TRUE(store.Write("Software\\Backdropcycle\\Setting", "CurrentImage", StoreValue::Text(nasty)));
    ASSERT_TRUE(store.Write("Control Panel\\Desktop", "ScreenSaveTimeOut", StoreValue::Number(0xBEEF)));
    // The lower-case key path lands in the section already written above, whose heading keeps its
    // first spelling.
    ASSERT_TRUE(store.Write("control panel\\desktop", "wallpaper", StoreValue::Text("/a.bmp")));

    // Strings escape backslash, quote, newline, carriage return and tab, and keep UTF-8 bytes as
    // they are. A number is eight lower-case hex digits, so 0xBEEF becomes 0000beef. Sections are
    // separated by one blank line.
    EXPECT_EQ(TestFiles::ReadBytes(path),
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"
        "\"CurrentImage\"=\"C:\\\\x \\\"q\\\"\\n\\r\\t $(rm -rf ~) \xc3\xa9\"\n\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
        "\"ScreenSaveTimeOut\"=dword:0000beef\n"
        "\"wallpaper\"=\"/a.bmp\"\n");
    // A fresh store parses the file from disk; key path and name are matched without regard to
    // case.
    RegistryFileStore again(path);
    EXPECT_EQ(again.Read("SOFTWARE\\Backdropcycle\\Setting", "currentimage"), StoreValue::Text(nasty));

    Registry registry(again);
    EXPECT_EQ(registry.GetCurrentImage(), nasty);
    // A number is given back as decimal text: 0xBEEF is 48879.
    EXPECT_EQ(registry.ReadUserRegistryString("Control Panel\\Desktop", "ScreenSaveTimeOut"), "48879");
    // A missing name in an existing key and a missing key both read as an empty string.
    EXPECT_EQ(registry.ReadUserRegistryString("Control Panel\\Desktop", "SCRNSAVE.EXE"), "");
    EXPECT_EQ(registry.ReadUserRegistryString("No\\Such\\Key", "x"), "");
}

TEST(RegistryFileStore, TheStoreAndItsFolderAreTheUsersOnly)
{
    // The store names the user's pictures; the autostart entry sits beside
    // other programs' and is the user's as well.
    QTemporaryDir dir;
    // With umask 022, new files would be 0644 and folders 0755, so the modes checked below show
    // the store sets them itself.
    const mode_t mask = ::umask(022);
    const QString path = dir.filePath("config/Backdropcycle/registry.reg");
    RegistryFileStore store(path);
    ASSERT_TRUE(store.Write("Software\\Backdropcycle\\Setting", "CurrentImage", StoreValue::Text("a.jpg")));
    XdgAutostart autostart(dir.filePath("config/autostart/Backdropcycle.desktop"), "/opt/b/Backdropcycle");
    ASSERT_TRUE(autostart.SetEnabled(true, AutostartCommand::LogonStep));
    // One written by an older version, open to everyone, is closed by the next write.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(store.Write("Software\\Backdropcycle\\Setting", "CurrentImage", StoreValue::Text("b.jpg")));
    ::umask(mask);
    const auto mode = [](const QString& p) {
        struct stat st { };
        // Keeps the permission bits plus setuid, setgid and sticky; a failed stat gives 0, which
        // matches none of the expected modes.
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    EXPECT_EQ(mode(path), 0600u);
    // Both the config folder and the store's own folder were created by the store, and both must
    // be closed to others.
    EXPECT_EQ(mode(dir.filePath("config")), 0700u);
    EXPECT_EQ(mode(dir.filePath("config/Backdropcycle")), 0700u);
    EXPECT_EQ(mode(dir.filePath("config/autostart/Backdropcycle.desktop")), 0600u);
}

TEST(RegistryFileStore, DamagedOrMissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    // A missing file is not an error: the lookup simply finds nothing.
    EXPECT_FALSE(RegistryFileStore(path).Read("Control Panel\\Desktop", "Wallpaper"));

    // The explicit length keeps the embedded NUL byte, which would otherwise end the literal.
    TestFiles::WriteBytes(path,
        QByteArray("\xff\x00junk[\n[HKEY_CURRENT_USER\\K]\n\"ok\"=\"1\"\n\"open=\"x\n"
                   "\"bad\"=dword:12\n[HKEY_LOCAL_MACHINE\\K]\n\"ok\"=\"2\"\n\"tail\"=\"",
            90));
    RegistryFileStore store(path);
    // Only the well-formed HKEY_CURRENT_USER line is taken. The other hive's value of the same
    // name is not.
    EXPECT_EQ(store.Read("K", "ok"), StoreValue::Text("1"));
    // The dword line here is not accepted, so the name reads as absent.
    EXPECT_FALSE(store.Read("K", "bad"));
    EXPECT_FALSE(store.Read("K", "tail"));
    // Writing over a damaged file keeps what could be read.
    ASSERT_TRUE(store.Write("K", "new", StoreValue::Text("n")));
    EXPECT_EQ(store.Read("K", "ok"), StoreValue::Text("1"));
    EXPECT_EQ(store.Read("K", "new"), StoreValue::Text("n"));
}

TEST(RegistryFileStore, RewriteKeepsEveryLineItDoesNotChange)
{
    // Mixes CRLF and LF endings and has a comment line. A value named Wallpaper also sits in
    // another hive. It adds a hex value, a default @ value and a line that is not UTF-8, and the
    // last line has no line end. Rewrite must carry all of it through byte for byte.
    const QByteArray kept = "Windows Registry Editor Version 5.00\r\n"
                            "; exported by hand\r\n"
                            "\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
                            "\"Wallpaper\"=\"theirs\"\r\n"
                            "\r\n"
                            "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
                            "\"Pattern\"=hex:01,02,03\r\n"
                            "\"Wallpaper\"=\"/old.bmp\"\r\n"
                            "@=\"default\"\r\n"
                            "\xff\xfe not UTF-8\r\n"
                            "\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"
                            "\"CurrentImage\"=\"a.jpg\"";
    // The expected output is the kept text with only the from fragment swapped for to, so any
    // other changed byte fails the comparison.
    struct Case {
        const char* what;
        QString key, name;
        StoreValue value;
        QByteArray from, to;
    };
    // A replaced value takes the new spelling of its name and keeps the CRLF ending. An added
    // value goes after the key's last non-blank line and before the blank separator. Where the
    // last line has no end, an LF is supplied first. A new key is appended after one blank line.
    const Case cases[] = {
        { "replaced in place", "control panel\\desktop", "WALLPAPER", StoreValue::Text("/new.bmp"),
            "\"Wallpaper\"=\"/old.bmp\"\r\n@", "\"WALLPAPER\"=\"/new.bmp\"\r\n@" },
        { "added after the key's last line", "Control Panel\\Desktop", "TileWallpaper", StoreValue::Text("1"),
            "not UTF-8\r\n\r\n[", "not UTF-8\r\n\"TileWallpaper\"=\"1\"\r\n\r\n[" },
        { "added to a last key without a line end", "Software\\Backdropcycle\\Setting", "CurrentPath",
            StoreValue::Text("/app/"), "\"a.jpg\"", "\"a.jpg\"\n\"CurrentPath\"=\"/app/\"\n" },
        { "a new key at the end", "Software\\New", "n", StoreValue::Number(7), "\"a.jpg\"",
            "\"a.jpg\"\n\n[HKEY_CURRENT_USER\\Software\\New]\n\"n\"=dword:00000007\n" },
    };
    for (const Case& c : cases) {
        QByteArray expected = kept;
        ASSERT_TRUE(expected.contains(c.from)) << c.what;
        expected.replace(c.from, c.to);
        // Rewrite is static and works on bytes alone, with no file involved.
        const QByteArray once = RegistryFileStore::Rewrite(kept, c.key, c.name, c.value);
        EXPECT_EQ(once.toStdString(), expected.toStdString()) << c.what;
        // Applying the same change a second time must give identical bytes.
        EXPECT_EQ(RegistryFileStore::Rewrite(once, c.key, c.name, c.value), once) << c.what << ": stable";
    }
}

TEST(RegistryFileStore, UnreadableOrReadOnlyStoreIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    const QByteArray before = "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n";
    TestFiles::WriteBytes(path, before);
    // The owner may read but not write, so Write fails and the bytes stay as they were.
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_FALSE(RegistryFileStore(path).Write("K", "w", StoreValue::Text("2")));
    EXPECT_EQ(TestFiles::ReadBytes(path), before);

    // Reading this one fails with an I/O error at the first byte.
    const QString failing = dir.filePath("failing.reg");
    ASSERT_TRUE(QFile::link("/proc/self/mem", failing));
    EXPECT_FALSE(RegistryFileStore(failing).Write("K", "w", StoreValue::Text("2")));
    // The link itself must not be replaced by a regular file.
    EXPECT_TRUE(QFileInfo(failing).isSymLink());
}

namespace {
// The file's identity: every replacement of the store is a new file.
ino_t FileId(const QString& path)
{
    struct stat info { };
    // Gives the inode number, or 0 when stat fails; the test treats 0 as a failure.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST(RegistryFileStore, ABatchIsStoredInOneReplacementAndUnchangedValuesInNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    RegistryFileStore store(path);
    ASSERT_TRUE(store.Write("K", "kept", StoreValue::Text("1")));
    // Taken after the first write, so the later checks can tell whether the file was replaced.
    ino_t file = FileId(path);
    ASSERT_NE(file, 0u);

    // A value stored as it already was does not replace the file.
    ASSERT_TRUE(store.Write("K", "kept", StoreValue::Text("1")));
    EXPECT_EQ(FileId(path), file);

    const QByteArray before = TestFiles::ReadBytes(path);
    // Batches nest; only the EndBatch matching the first BeginBatch stores anything.
    store.BeginBatch();
    store.BeginBatch();
    EXPECT_TRUE(store.Write("K", "a", StoreValue::Text("x")));
    EXPECT_TRUE(store.Write("Other\\Key", "b", StoreValue::Number(7)));
    // Setting a twice inside the batch keeps only the last value, y.
    EXPECT_TRUE(store.Write("K", "a", StoreValue::Text("y")));
    EXPECT_TRUE(store.EndBatch()); // the inner one: still gathering
    // Reads see the batch; the file is still as it was.
    EXPECT_EQ(store.Read("K", "a"), StoreValue::Text("y"));
    EXPECT_EQ(store.Read("Other\\Key", "b"), StoreValue::Number(7));
    EXPECT_EQ(TestFiles::ReadBytes(path), before);
    EXPECT_EQ(FileId(path), file);
    // Another writer meanwhile (another process, the lock between them) ...
    ASSERT_TRUE(RegistryFileStore(path).Write("K", "theirs", StoreValue::Text("t")));
    file = FileId(path);
    // The outer end stores the whole batch in one replacement.
    EXPECT_TRUE(store.EndBatch());
    // ... loses nothing: the end re-reads the file and sets every value.
    EXPECT_NE(FileId(path), file);
    RegistryFileStore again(path);
    EXPECT_EQ(again.Read("K", "kept"), StoreValue::Text("1"));
    EXPECT_EQ(again.Read("K", "theirs"), StoreValue::Text("t"));
    EXPECT_EQ(again.Read("K", "a"), StoreValue::Text("y"));
    EXPECT_EQ(again.Read("Other\\Key", "b"), StoreValue::Number(7));

    // A batch of values stored as they were replaces nothing.
    file = FileId(path);
    {
        // Both writes match what is already stored, so the end of this scope must leave the inode
        // unchanged.
        const UserStoreBatch batch(store);
        store.Write("K", "a", StoreValue::Text("y"));
        store.Write("K", "kept", StoreValue::Text("1"));
    }
    EXPECT_EQ(FileId(path), file);

    // A read-only store is not written at the batch's end either.
    QFile::setPermissions(path, QFile::ReadOwner);
    const QByteArray readOnly = TestFiles::ReadBytes(path);
    store.BeginBatch();
    store.Write("K", "a", StoreValue::Text("z"));
    // The outer end reports failure and the file keeps its bytes.
    EXPECT_FALSE(store.EndBatch());
    EXPECT_EQ(TestFiles::ReadBytes(path), readOnly);
    // The batch's value is not kept either: reads return what the file holds.
    EXPECT_EQ(store.Read("K", "a"), StoreValue::Text("y"));
}

TEST(RegistryFileStore, TwoWritersAtOnceLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    // Each thread owns its own store on the shared path. Every Write must therefore merge with
    // what the other thread just stored, not overwrite it from a stale copy.
    auto writer = [&](const QString& prefix) {
        RegistryFileStore store(path);
        for (int i = 0; i < 40; ++i)
            store.Write("K", prefix + QString::number(i), StoreValue::Number(static_cast<std::uint32_t>(i)));
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    RegistryFileStore store(path);
    for (int i = 0; i < 40; ++i) {
        // All 80 names from both threads must be present afterwards.
        EXPECT_TRUE(store.Read("K", "a" + QString::number(i))) << i;
        EXPECT_TRUE(store.Read("K", "b" + QString::number(i))) << i;
    }
}

namespace {
// Records the arguments of every call in order and always reports success, so the tests can check
// what Registry asked for.
struct RecordingAutostart : AutostartService {
    std::vector<bool> calls;
    std::vector<AutostartCommand> commands;
    bool SetEnabled(bool enabled, AutostartCommand command) override
    {
        calls.push_back(enabled);
        commands.push_back(command);
        return true;
    }
};
} // namespace

TEST(Registry, RunValueDrivesAutostartAndStaysWhenOff)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    RecordingAutostart autostart;
    Registry registry(store, &autostart);
    // A non-empty run value switches autostart on, and an empty one switches it off.
    registry.SetRunValue("Backdropcycle", "/opt/b/Backdropcycle noshow");
    EXPECT_EQ(
        registry.ReadUserRegistryString(RegistryKeys::Run, "Backdropcycle"), "/opt/b/Backdropcycle noshow");
    registry.SetRunValue("Backdropcycle", "");
    EXPECT_EQ(store.Read(RegistryKeys::Run, "Backdropcycle"), StoreValue::Text(""))
        << "switching off keeps the value with empty data";
    EXPECT_EQ(autostart.calls, (std::vector<bool> { true, false }));

    // A type other than text is not stored, although the call still returns 0.
    EXPECT_EQ(registry.SetUserRegistryValue("K", "n", "x", 4), 0);
    EXPECT_FALSE(store.Read("K", "n")) << "only text values are written";
}

TEST(Registry, RotateEveryIsANumberAndPicksTheLogonCommand)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    RecordingAutostart autostart;
    Registry registry(store, &autostart);
    EXPECT_EQ(registry.GetRotateEvery(), 0u) << "off until chosen";

    // Log-on start off: the interval is stored and the entry starts the
    // tray all the same, so the rotation goes on after the next log-in;
    // off again, the entry is off as the log-on start asks.
    registry.SetRotateEvery(300);
    // The interval is stored as a number: 300 is 0x12c, written as dword:0000012c.
    EXPECT_EQ(store.Read(RegistryKeys::AppSetting, "Rotate Every"), StoreValue::Number(300));
    EXPECT_TRUE(
        TestFiles::ReadBytes(dir.filePath("registry.reg")).contains("\"Rotate Every\"=dword:0000012c"));
    registry.SetRotateEvery(0);
    EXPECT_EQ(autostart.calls, (std::vector<bool> { true, false }));
    EXPECT_EQ(autostart.commands, (std::vector { AutostartCommand::Tray, AutostartCommand::LogonStep }));

    // Log-on start on: the entry starts the tray while rotating, the bare
    // step once the interval is off again; switching the log-on start off
    // while rotating keeps the tray.
    autostart.calls.clear();
    autostart.commands.clear();
    registry.SetRunValue("Backdropcycle", "/opt/b/Backdropcycle noshow");
    registry.SetRotateEvery(3600);
    registry.SetRunValue("Backdropcycle", "");
    registry.SetRotateEvery(0);
    // Run on gives LogonStep. Rotation on gives Tray. Run off while rotating still gives Tray, and
    // rotation off with run off gives the off call with LogonStep.
    EXPECT_EQ(autostart.calls, (std::vector<bool> { true, true, true, false }));
    EXPECT_EQ(autostart.commands,
        (std::vector { AutostartCommand::LogonStep, AutostartCommand::Tray, AutostartCommand::Tray,
            AutostartCommand::LogonStep }));

    // What a person may have typed into the file.
    const struct {
        StoreValue stored;
        std::uint32_t seconds;
    } cases[] = { { StoreValue::Text(" 60 "), 60 }, { StoreValue::Text("soon"), 0 },
        { StoreValue::Text("-5"), 0 }, { StoreValue::Number(2), 2 } };
    for (const auto& c : cases) {
        store.Write(RegistryKeys::AppSetting, "Rotate Every", c.stored);
        EXPECT_EQ(registry.GetRotateEvery(), c.seconds) << c.stored.text.toStdString();
    }
}

TEST(Registry, PicturePerMonitorIsADwordOffUntilSwitchedOn)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    Registry registry(store);
    // Absent until first set, and absent reads as off.
    EXPECT_FALSE(registry.GetPicturePerMonitor());
    registry.SetPicturePerMonitor(true);
    EXPECT_TRUE(registry.GetPicturePerMonitor());
    EXPECT_TRUE(TestFiles::ReadBytes(dir.filePath("registry.reg"))
                    .contains("\"Picture Per Monitor\"=dword:00000001"));
    registry.SetPicturePerMonitor(false);
    // Switching off stores a dword of 0 rather than removing the value.
    EXPECT_EQ(store.Read(RegistryKeys::AppSetting, "Picture Per Monitor"), StoreValue::Number(0));
    const std::pair<StoreValue, bool> cases[] = { { StoreValue::Text("1"), true },
        { StoreValue::Text("yes"), false }, { StoreValue::Number(2), true } };
    for (const auto& [stored, on] : cases) {
        store.Write(RegistryKeys::AppSetting, "Picture Per Monitor", stored);
        EXPECT_EQ(registry.GetPicturePerMonitor(), on) << stored.text.toStdString();
    }
}

TEST(Registry, RandomOrderIsADwordOffUntilSwitchedOnAndTheCacheLimitHasADefault)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    Registry registry(store);
    EXPECT_FALSE(registry.GetRandomOrder());
    registry.SetRandomOrder(true);
    EXPECT_TRUE(registry.GetRandomOrder());
    EXPECT_TRUE(
        TestFiles::ReadBytes(dir.filePath("registry.reg")).contains("\"Random Order\"=dword:00000001"));
    registry.SetRandomOrder(false);
    EXPECT_EQ(store.Read(RegistryKeys::AppSetting, "Random Order"), StoreValue::Number(0));

    // The caller's default is returned when the value is missing.
    EXPECT_EQ(registry.GetCacheLimitMB(1024), 1024u) << "missing";
    const std::pair<StoreValue, std::uint32_t> limits[]
        = { { StoreValue::Number(0), 1024 }, { StoreValue::Number(200), 200 },
              { StoreValue::Text("300"), 300 }, { StoreValue::Text("lots"), 1024 } };
    for (const auto& [stored, limit] : limits) {
        store.Write(RegistryKeys::AppSetting, "Cache Limit MB", stored);
        EXPECT_EQ(registry.GetCacheLimitMB(1024), limit) << stored.text.toStdString();
    }
}

TEST(RegistryFileStore, ChangesInOnePassGiveWhatChangingOneAfterAnotherGives)
{
    // Texts of every shape a change meets, and runs of changes that set a
    // value twice, name a key in another letter case, add keys and values
    // to keys present, missing and at the end without a line end.
    const QByteArray texts[] = {
        "",
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"theirs\"\r\n",
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n"
        "[HKEY_CURRENT_USER\\B]\n\"y\"=dword:00000002\n\n[HKEY_CURRENT_USER\\a]\n\"z\"=\"3\"",
        "[HKEY_CURRENT_USER\\B]\n\n\n; note\n\xff\xfe\n[HKEY_CURRENT_USER\\A]",
    };
    using Change = RegistryFileStore::Change;
    // Some runs set a value twice, name a key in another letter case, or add keys that are missing
    // from a text.
    const std::vector<Change> runs[] = {
        { { "A", "x", StoreValue::Text("9") } },
        { { "A", "new", StoreValue::Text("n") }, { "a", "NEW", StoreValue::Number(5) } },
        { { "C", "c", StoreValue::Text("c") }, { "A", "x", StoreValue::Text("2") },
            { "B", "w", StoreValue::Number(1) }, { "D", "d", StoreValue::Text("d") },
            { "c", "c2", StoreValue::Text("c2") } },
        { { "B", "y", StoreValue::Text("same") }, { "A", "q", StoreValue::Text("q") },
            { "B", "y", StoreValue::Number(3) }, { "E", "e", StoreValue::Text("e") } },
    };
    for (const QByteArray& text : texts)
        for (size_t r = 0; r < std::size(runs); ++r) {
            QByteArray oneByOne = text;
            for (const Change& change : runs[r])
                oneByOne = RegistryFileStore::Rewrite(oneByOne, change.keyPath, change.name, change.value);
            // The vector form of Rewrite applies all changes in one pass. It must match folding
            // the single-change form over the same run, for every text.
            EXPECT_EQ(RegistryFileStore::Rewrite(text, runs[r]).toStdString(), oneByOne.toStdString())
                << "run " << r << " on " << text.toStdString();
        }
}

TEST(RegistryFileStore, AStoreThatCannotBeUsedIsLeftAloneAndSaysWhy)
{
    QTemporaryDir dir;
    const QByteArray small = "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n";
    // Larger than any store this program writes: refused whole.
    QByteArray huge = small;
    // One MaxFileBytes of padding plus the small store puts the file over the limit by the small
    // store's length.
    huge += QByteArray(RegistryFileStore::MaxFileBytes, ';');
    QTemporaryDir outside;
    // The link's target lies in another folder, so a write through the link would show up there.
    const QString target = outside.filePath("elsewhere.reg");
    TestFiles::WriteBytes(target, small);
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* says;
    };
    const Case cases[] = {
        { "over 16 MB", [&](const QString& p) { TestFiles::WriteBytes(p, huge); }, "larger than 16 MB" },
        { "read-only",
            [&](const QString& p) {
                TestFiles::WriteBytes(p, small);
                QFile::setPermissions(p, QFile::ReadOwner);
            },
            "read-only" },
        { "a link", [&](const QString& p) { QFile::link(target, p); }, "symbolic link" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what) + ".reg");
        c.make(path);
        const QByteArray before = TestFiles::ReadBytes(path);
        RegistryFileStore store(path);
        EXPECT_FALSE(store.Write("K", "w", StoreValue::Text("2")));
        // The failure message must name both the path and the reason, matched against the says
        // text.
        EXPECT_TRUE(store.Failure().contains(path)) << store.Failure().toStdString();
        EXPECT_TRUE(store.Failure().contains(QString::fromLatin1(c.says))) << store.Failure().toStdString();
        EXPECT_EQ(TestFiles::ReadBytes(path), before);
    }
    EXPECT_EQ(TestFiles::ReadBytes(target), small) << "nothing is written through the link";
    // An oversized file is refused for reading as well, so its value is not seen.
    EXPECT_FALSE(RegistryFileStore(dir.filePath("over 16 MB.reg")).Read("K", "v"));
    RegistryFileStore fine(dir.filePath("fine.reg"));
    EXPECT_TRUE(fine.Write("K", "v", StoreValue::Text("1")));
    // After a successful write the failure message is empty.
    EXPECT_EQ(fine.Failure(), "");
}

TEST(RegistryFileStore, ReadsFollowTheFileWhenAnotherProcessChangesIt)
{
    // Reads come from the copy parsed last time until the file changes:
    // then they see the change, whether it kept the size or not.
    QTemporaryDir dir;
    const QString path = dir.filePath("registry.reg");
    RegistryFileStore store(path);
    RegistryFileStore other(path);
    ASSERT_TRUE(store.Write("K", "v", StoreValue::Text("1")));
    EXPECT_EQ(store.Read("K", "v"), StoreValue::Text("1"));
    // 33 changes the file's size and 4 changes it back; each change must be seen by the first
    // store.
    for (const char* value : { "2", "33", "4" }) {
        ASSERT_TRUE(other.Write("K", "v", StoreValue::Text(value)));
        EXPECT_EQ(store.Read("K", "v"), StoreValue::Text(value));
    }
    // Rewritten in place by hand, same size, same second.
    TestFiles::WriteBytes(path, TestFiles::ReadBytes(path).replace("\"4\"", "\"5\""));
    // A same-size edit in the same second must still be noticed.
    EXPECT_EQ(store.Read("K", "v"), StoreValue::Text("5"));
    QFile::remove(path);
    // Once the file is gone, the copy parsed earlier is no longer used for reads.
    EXPECT_FALSE(store.Read("K", "v"));
}

TEST(RegistryFileStore, NamesMatchWithoutRegardToLetterCaseInEveryScript)
{
    QTemporaryDir dir;
    RegistryFileStore store(dir.filePath("registry.reg"));
    // The last pair is outside the 16-bit range, so QString stores it as a surrogate pair. Case
    // must be compared by whole code point, not by UTF-16 unit.
    const std::pair<QString, QString> names[] = {
        { "CurrentImage", "currentimage" },
        { QString::fromUtf8("\xc3\x84rger"), QString::fromUtf8("\xc3\xa4RGER") }, // Ä, ä
        { QString::fromUtf8("\xf0\x90\x90\x80x"),
            QString::fromUtf8("\xf0\x90\x90\xa8X") }, // Deseret, beyond 16 bits
    };
    for (const auto& [written, asked] : names) {
        ASSERT_TRUE(store.Write("Software\\K", written, StoreValue::Text(written)));
        // Another process reads what this one wrote, by another spelling.
        EXPECT_EQ(RegistryFileStore(dir.filePath("registry.reg")).Read("software\\k", asked),
            StoreValue::Text(written))
            << asked.toStdString();
        // Writing under another spelling replaces the value instead of adding a second name.
        ASSERT_TRUE(store.Write("SOFTWARE\\k", asked, StoreValue::Text(asked)));
        EXPECT_EQ(store.Read("Software\\K", written), StoreValue::Text(asked)) << written.toStdString();
    }
    // Every spelling of the key must share a single section heading.
    EXPECT_EQ(TestFiles::ReadBytes(dir.filePath("registry.reg")).count("[HKEY_CURRENT_USER"), 1);
}

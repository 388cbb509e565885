/*
 * Checks reading and writing of the settings file through a SettingsTable. Reading accepts CRLF,
 * LF or a lone CR, keeps a second "=" in the value, and decodes each line on its own. Writing ends
 * every line with CRLF, drops empty lines, strips leading carets from values and writes a group as
 * "group:name". A failed write leaves the previous file in place.
 */
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
struct RoundTrip {
    const char* name;
    QByteArray in;
    QByteArray out;
};
} // namespace

TEST(SettingsFile, MakeIniFileName)
{
    // A name that already ends in .ini, in any letter case, is kept, and so is "a.ini.b".
    EXPECT_EQ(MakeIniFileName("Backdropcycle"), "Backdropcycle.ini");
    EXPECT_EQ(MakeIniFileName("My.INI"), "My.INI");
    EXPECT_EQ(MakeIniFileName("a.ini.b"), "a.ini.b");
}

TEST(SettingsFile, ReadRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle.ini");
    // This text reads as six entries: Image Path, A, the colon name, NoEquals, an empty line and
    // Last. The empty line is kept as an entry with an empty name.
    TestFiles::WriteBytes(
        path, "Image Path=/home/u/Pictures/\r\nA=b=c\nD:\\Photos\\=x.jpg,\rNoEquals\r\n\r\nLast=1");
    SettingsTable table;
    ASSERT_TRUE(ReadSettingsFile(path, table));
    ASSERT_EQ(table.UpperBound(), 6);
    EXPECT_EQ(table.Entry(1).Name, "Image Path");
    EXPECT_EQ(table.Entry(1).Value, "/home/u/Pictures/");
    EXPECT_EQ(table.Entry(2).Value, "b=c") << "a second = belongs to the value";
    // A colon in a name read from the file is not split into a group.
    EXPECT_EQ(table.Entry(3).Name, "D:\\Photos\\") << "names with a colon stay whole";
    EXPECT_EQ(table.Entry(4).Name, "NoEquals");
    EXPECT_EQ(table.Entry(4).Value, "");
    EXPECT_EQ(table.Entry(5).Name, "");
    EXPECT_EQ(table.Entry(6).Value, "1");
    EXPECT_TRUE(table.Entry(1).Group.isEmpty());

    // 0xE9 on its own is not valid UTF-8, yet the next line still decodes as UTF-8.
    TestFiles::WriteBytes(path, "Old=caf\xe9\nImage Path=/home/\xc3\xa9t\xc3\xa9/\n");
    ASSERT_TRUE(ReadSettingsFile(path, table));
    EXPECT_EQ(table.GetSettingValue("Image Path"), QString::fromUtf8("/home/\xc3\xa9t\xc3\xa9/"))
        << "one stray byte elsewhere does not spoil the UTF-8 lines";
}

TEST(SettingsFile, MissingOrEmptyFileLeavesTableUntouched)
{
    QTemporaryDir dir;
    SettingsTable table;
    // An empty path, a missing file, a folder and an empty file each return false.
    EXPECT_FALSE(ReadSettingsFile("", table));
    EXPECT_FALSE(ReadSettingsFile(dir.filePath("none.ini"), table));
    EXPECT_FALSE(ReadSettingsFile(dir.path(), table)) << "a folder is not a settings file";
    TestFiles::WriteBytes(dir.filePath("empty.ini"), "");
    EXPECT_FALSE(ReadSettingsFile(dir.filePath("empty.ini"), table));
    // The fresh table's upper bound of 1 is unchanged.
    EXPECT_EQ(table.UpperBound(), 1);
}

TEST(SettingsFile, RewriteRules)
{
    // Each case is read and then written back, comparing the bytes on disk.
    const RoundTrip cases[] = {
        { "drops empty lines", "A=1\r\n\r\nB=2\r\n", "A=1\r\nB=2\r\n" },
        { "adds = to a bare line", "Bare\nC=3", "Bare=\r\nC=3\r\n" },
        { "drops a leading ^ on write", "V=^keep\r\n", "V=keep\r\n" },
        { "drops every leading ^, so a second save changes nothing", "V=^^keep^\r\n", "V=keep^\r\n" },
        { "keeps colon names", "D:\\Photos\\2007\\=beach.jpg,\r\n", "D:\\Photos\\2007\\=beach.jpg,\r\n" },
        { "keeps a name with = whole", "=/a%3Db%25/=x=y,\r\n%=1\r\n", "=/a%3Db%25/=x=y,\r\n%=1\r\n" },
        { "reads bare CR", "A=1\rB=2\r", "A=1\r\nB=2\r\n" },
        { "keeps UTF-8", "Image Path=/home/\xc3\xa9t\xc3\xa9/\n", "Image Path=/home/\xc3\xa9t\xc3\xa9/\r\n" },
        { "keeps junk bytes", QByteArray("J=\xff\xfe\x00\x01z\n", 8),
            QByteArray("J=\xff\xfe\x00\x01z\r\n", 9) },
    };
    for (const RoundTrip& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Backdropcycle.ini");
        TestFiles::WriteBytes(path, c.in);
        SettingsTable table;
        ReadSettingsFile(path, table);
        ASSERT_TRUE(WriteSettingsFile(table, path)) << c.name;
        EXPECT_EQ(TestFiles::ReadBytes(path), c.out) << c.name;
    }
}

TEST(SettingsFile, CaretStaysInMemoryAndGroupIsWritten)
{
    QTemporaryDir dir;
    SettingsTable table;
    // The braces fill Group, Name and Value in that order.
    table.Entry(1) = { "G", "N", "^v" };
    ASSERT_TRUE(WriteSettingsFile(table, dir.filePath("x.ini")));
    EXPECT_EQ(TestFiles::ReadBytes(dir.filePath("x.ini")), "G:N=v\r\n");
    // The caret is stripped only on disk; the value in memory keeps it.
    EXPECT_EQ(table.Entry(1).Value, "^v");
}

TEST(SettingsFile, AppendedSettingGoesToTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle.ini");
    TestFiles::WriteBytes(path, "A=1\r\n");
    SettingsTable table;
    ReadSettingsFile(path, table);
    table.SetSettingValue("Window Width", "9000");
    WriteSettingsFile(table, path);
    // A name the file lacked is added after the existing lines.
    EXPECT_EQ(TestFiles::ReadBytes(path), "A=1\r\nWindow Width=9000\r\n");
}

TEST(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle.ini");
    TestFiles::WriteBytes(path, "Keep=me\r\n");
    SettingsTable table;
    // A 4096-character value makes the write exceed the 1 KiB limit set below.
    table.Entry(1) = { {}, "New", QString(4096, u'v') };

    // A disk that fills up half-way: writes past 1 KiB fail with EFBIG.
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteSettingsFile(table, path);
    // The limit and handler are restored before the checks, so later writes are not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(TestFiles::ReadBytes(path), "Keep=me\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST(SettingsFile, LargeFilesAreReadWholeAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    QByteArray bytes;
    // 100000 short lines plus a 1 MiB value.
    for (int i = 1; i <= 100000; ++i)
        bytes += "Name" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    bytes += "Long=" + QByteArray(1 << 20, 'x') + "\r\n";
    TestFiles::WriteBytes(path, bytes);
    SettingsTable table;
    ASSERT_TRUE(ReadSettingsFile(path, table));
    // 100000 numbered entries plus Long make 100001.
    EXPECT_EQ(table.UpperBound(), 100001);
    EXPECT_EQ(table.GetSettingValue("Name99999"), "99999");
    ASSERT_TRUE(WriteSettingsFile(table, path));
    EXPECT_EQ(TestFiles::ReadBytes(path), bytes) << "nothing beyond 32767 lines is lost";
}

#include "file_ops_fixture.h"
#include "files/dropped_files.h"
#include "files/safe_copy.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
QFile::Permissions Mode(const QString& path)
{
    // Without the bits for whoever runs the test.
    return QFileInfo(path).permissions()
        & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}
} // namespace

TEST(FileOperations, DroppedPictureIsCopiedListedTickedAndCurrent)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = f.dir.path() + "/walls/";
    TestFiles::WriteBytes(pics + "a.jpg", "picture a");
    TestFiles::WriteBytes(walls + "b.jpg", "picture b");
    TestFiles::WriteBytes(walls + "c.jpg", "picture c");
    f.Open(walls);

    f.ops.DropFiles({ pics + "a.jpg" });
    EXPECT_EQ(TestFiles::ReadBytes(walls + "a.jpg"), "picture a");
    EXPECT_EQ(TestFiles::ReadBytes(pics + "a.jpg"), "picture a");
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "b.jpg-", "c.jpg-" }));
    EXPECT_EQ(f.list.currentRow(), 0);
    EXPECT_EQ(f.library.ImagePaths().value("a.jpg"), walls + "a.jpg");
    EXPECT_EQ(f.scrollBar.maximum(), 2);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    // Nothing but the copy was left in the folder.
    EXPECT_EQ(QDir(walls).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(FileOperations, WhatIsNotCopied)
{
    struct Case {
        const char* what;
        QString mode;
        QString name;
        bool existsInTarget;
        bool existsInSource;
        FileOperations::AddOutcome outcome;
    };
    const Case cases[] = {
        { "a text file", ListModes::Images, "a.txt", false, true, FileOperations::AddOutcome::Ignored },
        { "a song on the pictures", ListModes::Images, "s.mp3", false, true,
            FileOperations::AddOutcome::Ignored },
        { "a picture on the music", ListModes::Music, "a.jpg", false, true,
            FileOperations::AddOutcome::Ignored },
        { "the pattern list", ListModes::Patterns, "a.jpg", false, true,
            FileOperations::AddOutcome::Ignored },
        { "a name in use", ListModes::Images, "a.jpg", true, true, FileOperations::AddOutcome::Exists },
        { "a vanished source", ListModes::Images, "gone.jpg", false, false,
            FileOperations::AddOutcome::SourceMissing },
        { "a name with a slash", ListModes::Images, "../a.jpg", false, true,
            FileOperations::AddOutcome::Ignored },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileOpsFixture f;
        const QString pics = f.dir.path() + "/pics/";
        const QString walls = f.dir.path() + "/walls/";
        FileOpsFixture::Make(walls);
        if (c.existsInSource)
            TestFiles::WriteBytes(pics + c.name, "new");
        if (c.existsInTarget)
            TestFiles::WriteBytes(walls + c.name, "old");
        f.Open(walls, c.mode == ListModes::Patterns ? ListModes::Images : c.mode);
        f.library.SetListMode(c.mode);
        const QStringList before = f.Rows();

        EXPECT_EQ(f.ops.AddFile(f.dir.path() + "/pics", c.name), c.outcome);
        EXPECT_EQ(f.Rows(), before);
        EXPECT_EQ(QDir(walls).entryList(QDir::Files | QDir::Hidden).size(), c.existsInTarget ? 1 : 0);
        if (c.existsInTarget) {
            EXPECT_EQ(TestFiles::ReadBytes(walls + c.name), "old");
            EXPECT_EQ(f.prompts.shown, QStringList({ "info:Add File|a.jpg exists in " + walls }));
        } else {
            EXPECT_TRUE(f.prompts.shown.isEmpty());
        }
    }
}

TEST(FileOperations, NamesArriveIntactAndLinksCopyTheirTarget)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    const QStringList names
        = { "it's \"quoted\".jpg", "$(touch pwned).jpg", "two\nlines.jpg", "été 東京.gif" };
    QStringList dropped;
    for (const QString& name : names) {
        TestFiles::WriteBytes(pics + name, name.toUtf8());
        dropped << pics + name;
    }
    TestFiles::WriteBytes(f.dir.path() + "/elsewhere/real.bmp", "the linked picture");
    QFile::link(f.dir.path() + "/elsewhere/real.bmp", pics + "link.bmp");
    dropped << pics + "link.bmp" << pics + names.first();
    f.Open(walls);

    f.ops.DropFiles(dropped);
    for (const QString& name : names)
        EXPECT_EQ(TestFiles::ReadBytes(walls + name), name.toUtf8()) << name.toStdString();
    EXPECT_FALSE(QFileInfo(walls + "link.bmp").isSymLink());
    EXPECT_EQ(TestFiles::ReadBytes(walls + "link.bmp"), "the linked picture");
    EXPECT_FALSE(QFile::exists(walls + "pwned"));
    EXPECT_EQ(f.list.count(), 5);
    // The second drop of the same file found it there.
    EXPECT_EQ(f.prompts.shown, QStringList({ "info:Add File|" + names.first() + " exists in " + walls }));
}

TEST(FileOperations, FailedCopyLeavesNothingBehindAndIsToldOnce)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    TestFiles::WriteBytes(pics + "big.jpg", QByteArray(200000, 'x'));
    TestFiles::WriteBytes(pics + "big2.jpg", QByteArray(200000, 'y'));
    f.Open(walls);

    // A file size limit makes the disk "full" after 64 KiB.
    struct rlimit old { };
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 65536;
    ::setrlimit(RLIMIT_FSIZE, &small);
    f.ops.DropFiles({ pics + "big.jpg", pics + "big2.jpg" });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(QDir(walls).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(f.list.count(), 0);
    EXPECT_EQ(
        f.prompts.shown, QStringList({ "warn:Add File|2 files could not be copied into " + walls + "." }));

    // Outside a drop the message comes once the event loop turns.
    f.prompts.shown.clear();
    {
        AsOrdinaryUser user;
        QFile::setPermissions(walls, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        EXPECT_EQ(f.ops.AddFile(pics, "big.jpg"), FileOperations::AddOutcome::CopyFailed);
    }
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(
        f.prompts.shown, QStringList({ "warn:Add File|big.jpg could not be copied into " + walls + "." }));
    EXPECT_TRUE(QDir(walls).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(FileOperations, CopyNeverReplacesANameThatAppears)
{
    QTemporaryDir dir;
    TestFiles::WriteBytes(dir.path() + "/src/a.jpg", "new");
    TestFiles::WriteBytes(dir.path() + "/dst/a.jpg", "old");
    QFile::link(dir.path() + "/nowhere", dir.path() + "/dst/dangling.jpg");
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src/a.jpg", dir.path() + "/dst", "a.jpg"),
        SafeCopy::Result::TargetExists);
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src/a.jpg", dir.path() + "/dst", "dangling.jpg"),
        SafeCopy::Result::TargetExists);
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src", dir.path() + "/dst", "b.jpg"),
        SafeCopy::Result::SourceMissing);
    EXPECT_EQ(TestFiles::ReadBytes(dir.path() + "/dst/a.jpg"), "old");
    EXPECT_EQ(QDir(dir.path() + "/dst").entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(FileOperations, DeleteAsksOnceAndDeletesOnlyTheTickedFiles)
{
    struct Case {
        const char* what;
        QStringList ticked;
        bool answer;
        QString question; // "" when nothing is asked
        QStringList rowsAfter;
    };
    const QString several = "ask:Delete File|Do you want to delete selected files?";
    const Case cases[] = {
        { "three ticked", { "a.jpg", "c.jpg", "photo.jpg" }, true, several, { "b.jpg-", "photo.bmp-" } },
        { "none ticked", {}, true, "", { "a.jpg-", "b.jpg-", "c.jpg-", "photo.bmp-", "photo.jpg-" } },
        { "one ticked", { "photo.jpg" }, true, "ask:Delete File|Do you want to delete this file \nphoto.jpg?",
            { "a.jpg-", "b.jpg-", "c.jpg-", "photo.bmp-" } },
        { "answered No", { "a.jpg", "b.jpg" }, false, several,
            { "a.jpg+", "b.jpg+", "c.jpg-", "photo.bmp-", "photo.jpg-" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileOpsFixture f;
        const QString walls = f.dir.path() + "/walls/";
        for (const char* name : { "a.jpg", "b.jpg", "c.jpg", "photo.jpg", "photo.bmp", "photo.txt" })
            TestFiles::WriteBytes(walls + name, name);
        f.Open(walls);
        for (int i = 0; i < f.list.count(); ++i)
            f.list.SetChecked(i, c.ticked.contains(f.list.RowText(i)));
        f.prompts.answer = c.answer;

        f.ops.DeleteCommand();
        EXPECT_EQ(f.prompts.shown, c.question.isEmpty() ? QStringList() : QStringList({ c.question }));
        EXPECT_EQ(f.Rows(), c.rowsAfter);
        for (int i = 0; i < f.list.count(); ++i)
            EXPECT_TRUE(QFile::exists(walls + f.list.RowText(i)));
        EXPECT_TRUE(QFile::exists(walls + "photo.txt"));
        for (const QString& name : c.ticked)
            EXPECT_EQ(QFile::exists(walls + name), !c.answer);
        EXPECT_EQ(f.scrollBar.maximum(), f.list.count() - 1);
        EXPECT_EQ(f.library.ImagePaths().size(), f.list.count());
    }
}

TEST(FileOperations, ReadOnlyPictureIsDeletedButAReadOnlyFolderKeepsItsRows)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    for (const char* name : { "a.jpg", "b.jpg", "c.jpg" })
        TestFiles::WriteBytes(walls + name, name);
    QFile::setPermissions(walls + "b.jpg", QFile::ReadOwner | QFile::ReadGroup);
    f.Open(walls);
    f.list.SetChecked(1, true);
    // The folder is the ordinary user's; the picture is not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(walls).constData(), 65534, 65534), 0);
    }
    {
        AsOrdinaryUser user;
        EXPECT_TRUE(f.ops.DeleteSelectedFiles().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(walls + "b.jpg"));
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg-", "c.jpg-" }));

    // A folder that refuses: the files and their rows stay, and the user
    // hears which could not go.
    QFile::setPermissions(walls, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    f.list.SetChecked(0, true);
    f.list.SetChecked(1, true);
    {
        AsOrdinaryUser user;
        f.ops.DeleteCommand();
    }
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "c.jpg+" }));
    EXPECT_TRUE(QFile::exists(walls + "a.jpg"));
    EXPECT_EQ(f.prompts.shown.last(), "warn:Delete File|2 files could not be deleted from " + walls + ".");
}

TEST(FileOperations, SetFileAttributGivesTheOwnerWriteAndNothingElse)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    TestFiles::WriteBytes(walls + "a.jpg", "a");
    TestFiles::WriteBytes(f.dir.path() + "/target.jpg", "t");
    QFile::setPermissions(walls + "a.jpg", QFile::ReadOwner | QFile::ReadGroup);
    QFile::setPermissions(f.dir.path() + "/target.jpg", QFile::ReadOwner);
    QFile::link(f.dir.path() + "/target.jpg", walls + "link.jpg");
    f.Open(walls);

    f.ops.SetFileAttribut(walls, "a.jpg");
    f.ops.SetFileAttribut(walls, "link.jpg");
    EXPECT_EQ(Mode(walls + "a.jpg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_FALSE(QFileInfo(f.dir.path() + "/target.jpg").permissions() & QFile::WriteOwner);
}

TEST(FileOperations, LargeDropAddsEachFileOnceAndYields)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    QStringList dropped;
    for (int i = 0; i < 5000; ++i) {
        const QString name = QString("p%1.jpg").arg(i, 4, 10, QChar('0'));
        TestFiles::WriteBytes(pics + name, "x");
        dropped << pics + name;
    }
    f.Open(walls);
    f.ops.DropFiles(dropped + dropped.mid(0, 10));
    EXPECT_EQ(f.list.count(), 5000);
    EXPECT_EQ(f.library.ImagePaths().size(), 5000);
    EXPECT_EQ(f.prompts.shown.size(), 10);
    EXPECT_GT(f.yields, 0);
}

TEST(DroppedFiles, LocalPathsOfAUriList)
{
    struct Case {
        const char* uriList;
        QStringList paths;
    };
    const Case cases[] = {
        { "file:///pics/a.jpg\r\nfile:///pics/b.jpg\r\n", { "/pics/a.jpg", "/pics/b.jpg" } },
        { "file:///pics/my%20photo%C3%A9%20%24(x).jpg", { "/pics/my photoé $(x).jpg" } },
        { "file://localhost/pics/a.jpg\nfile:///pics/a.jpg", { "/pics/a.jpg" } },
        { "# a comment\nhttp://example.com/a.jpg\nsftp://host/a.jpg\nfile://otherhost/a.jpg", {} },
        { "file:///pics/%FF%FE.jpg\nfile:///pics/line%0Abreak.jpg", { "/pics/line\nbreak.jpg" } },
        { "file:///pics/nul%00.jpg\nnot a uri", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DroppedFiles::LocalPaths(c.uriList), c.paths) << c.uriList;
}

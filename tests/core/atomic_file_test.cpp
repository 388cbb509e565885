/*
 * Checks AtomicFile's temporary-file names, its removal of temporary files left by writers that
 * have ended, and how Write replaces a file. TempPattern puts the writer's process id and start
 * time into each temporary name. RemoveLeftovers reads them back to decide whether that writer is
 * gone. Write is expected to leave only the final name behind, to replace a symbolic link at that
 * name rather than write through it, and to set the file's mode according to the Access it is
 * given.
 */
#include "core/atomic_file.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended (and been reaped).
pid_t EndedProcess()
{
    // The child exits at once, and waitpid reaps it, so the returned id names no running process
    // unless the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(AtomicFile, TempPatternNamesTheWriter)
{
    const QByteArray pattern = AtomicFile::TempPattern("/x/Backdropcycle.ini");
    // A start time is needed for the pattern to name this exact process; an empty one would make
    // the expected name meaningless.
    const QByteArray start = AtomicFile::ProcessStartTime(::getpid());
    ASSERT_FALSE(start.isEmpty());
    // The six X's at the end are the part mkstemp fills in.
    EXPECT_EQ(
        pattern, "/x/Backdropcycle.ini.bdc-tmp-" + QByteArray::number(::getpid()) + "-" + start + "-XXXXXX");
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyFilesOfEndedWriters)
{
    QTemporaryDir dir;
    const QString dead = QString::number(EndedProcess());
    const QString alive = QString::number(::getpid());
    const QString started = QString::fromLatin1(AtomicFile::ProcessStartTime(::getpid()));
    // The same id with another start time: the writer died and its id went
    // to this process.
    const QString reused = alive + "-" + QString::number(started.toULongLong() + 1);
    struct Case {
        QString name;
        bool removed;
    };
    // A dead writer's id, with or without a start time, marks a leftover. So does this process's
    // id paired with a start time that differs from its own. This process's id, alone or with its
    // real start time, marks a file still being written. Names whose last part is not exactly six
    // characters, or whose id is not a number, are never taken.
    const Case cases[] = {
        { "Backdropcycle.ini.bdc-tmp-" + dead + "-aB3xZ9", true },
        { ".bdc-copy.bdc-tmp-" + dead + "-000000", true },
        { "sub/pic.bmp.bdc-tmp-" + dead + "-abcdef", true },
        { "Backdropcycle.ini.bdc-tmp-" + alive + "-aB3xZ9", false }, // still being written
        { "Backdropcycle.ini.bdc-tmp-" + alive + "-" + started + "-aB3xZ9", false },
        { "registry.reg.bdc-tmp-" + reused + "-aB3xZ9", true },
        { "registry.reg.bdc-tmp-" + dead + "-" + started + "-123456", true }, { "Backdropcycle.ini", false },
        { "photo.bdc-tmp-" + dead + "-abc", false }, // not mkstemp's six characters
        { "photo.bdc-tmp-" + dead + "-abcdef.jpg", false }, { "photo.bdc-tmp-x-abcdef", false },
        { "registry.reg.Ab12Cd", false }, // some other program's temporary file
    };
    for (const Case& c : cases)
        ASSERT_TRUE(TestFiles::WriteBytes(dir.filePath(c.name), "x")) << c.name.toStdString();
    // A link to a file elsewhere is never followed nor removed.
    QTemporaryDir other;
    TestFiles::WriteBytes(other.filePath("keep"), "keep");
    const QString link = dir.filePath("l.bdc-tmp-" + dead + "-linkkk");
    ASSERT_TRUE(QFile::link(other.filePath("keep"), link));

    // The first pass stays at the top level and takes the four top-level leftovers. The second
    // pass goes into sub as well, where only sub/pic.bmp is left, so it returns 1.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.path()), 4); // the subfolder only when asked
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.path(), true), 1);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name.toStdString();
    // The link has a leftover's name but stays, and so does the file it points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(other.filePath("keep")));
    // A folder that does not exist yields 0 rather than an error.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.filePath("missing")), 0);
}

TEST(AtomicFile, WriteLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(AtomicFile::Write(dir.filePath("a.ini"), "new"));
    // Hidden is included so a temporary file whose name starts with a dot would also be listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "a.ini" });
    EXPECT_EQ(TestFiles::ReadBytes(dir.filePath("a.ini")), "new");
}

TEST(AtomicFile, ALinkAtTheNameIsReplacedAndItsTargetNeverWritten)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString target = outside.filePath("victim");
    ASSERT_TRUE(TestFiles::WriteBytes(target, "theirs"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    // The first pass uses a link to an existing file, the second a dangling link. Any earlier link
    // is removed first so that QFile::link can create the new one.
    for (const QString& dangling : { target, outside.filePath("not-yet") }) {
        const QString path = dir.filePath("cache.bmp");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(dangling, path));
        ASSERT_TRUE(AtomicFile::Write(path, "ours", AtomicFile::Access::Kept));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(TestFiles::ReadBytes(path), "ours");
    }
    EXPECT_EQ(TestFiles::ReadBytes(target), "theirs");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("not-yet")));
    // The new file takes nothing from the link's target, its mode neither.
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("cache.bmp")).constData(), &st), 0);
    // umask can only be read by setting it, so the old mask is put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(AtomicFile, OwnerOnlyTakesOthersBitsOffAndKeptKeepsThem)
{
    QTemporaryDir dir;
    // A fixed umask of 022 makes the expected modes known; the caller's mask is restored after the
    // loop.
    const mode_t mask = ::umask(022);
    struct Case {
        const char* name;
        int before; // -1: no file yet
        AtomicFile::Access access;
        int after;
    };
    // OwnerOnly removes group and other bits but never adds any, so 0400 stays 0400. Kept keeps an
    // existing mode, so 0664 survives even though umask 022 would give 0644. A new Kept file gets
    // 0666 & ~022 = 0644.
    const Case cases[] = {
        { "new private", -1, AtomicFile::Access::OwnerOnly, 0600 },
        { "open private", 0644, AtomicFile::Access::OwnerOnly, 0600 },
        { "read-only private", 0400, AtomicFile::Access::OwnerOnly, 0400 },
        { "new kept", -1, AtomicFile::Access::Kept, 0644 },
        { "open kept", 0664, AtomicFile::Access::Kept, 0664 },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.before >= 0) {
            TestFiles::WriteBytes(path, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(c.before)), 0);
        }
        ASSERT_TRUE(AtomicFile::Write(path, "new", c.access)) << c.name;
        struct stat st { };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The 07777 mask also checks that the setuid, setgid and sticky bits are clear.
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.after)) << c.name;
    }
    ::umask(mask);
}

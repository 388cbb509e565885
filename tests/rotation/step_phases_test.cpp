// A rotation step holds the user's file lock only while it reads and writes
// files, takes its turn at the desktop under a lock of its own, and records
// nothing when the desktop refused the picture.
#include "core/registry.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/store/registry_file_store.h"
#include "rotation/rotation_history.h"
#include "rotation/rotation_step.h"
#include "rotation/step_phases.h"
#include "test_files.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether some open file holds the lock now, tried through an open file of
// its own (flock tells those apart even within one process).
bool LockTaken(const QString& path)
{
    // The open creates the file with mode 0600 if it is absent, and an open that fails reports the
    // lock as free.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB makes flock fail at once rather than wait, and a failure means another open file
    // holds the lock. Closing the descriptor drops the probe's own lock.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return taken;
}

// Both locks are probed inside each desktop call. fileLockHeld counts calls made while the user's
// file lock was held, and desktopLockFree counts calls made without the desktop lock. With accept
// false the call refuses and records nothing.
struct ProbingDesktop : DesktopBackend {
    QString fileLock;
    QString desktopLock;
    bool accept = true;
    QStringList shown;
    int fileLockHeld = 0;
    int desktopLockFree = 0;
    QString Name() const override { return "probe"; }
    bool SetWallpaper(const QString& imagePath, WallpaperMode) override
    {
        fileLockHeld += LockTaken(fileLock);
        desktopLockFree += !LockTaken(desktopLock);
        if (accept)
            shown << QFileInfo(imagePath).fileName();
        return accept;
    }
};

struct Fixture {
    QTemporaryDir dir;
    QString app = dir.path() + "/app/";
    QString pictures = dir.path() + "/pics/";
    // Store, Registry and lock paths all come from this one file.
    QString storeFile = dir.filePath("config/Backdropcycle/registry.reg");
    RegistryFileStore store { storeFile };
    Registry registry { store };
    ProbingDesktop desktop;
    // Unlike the other rotation tests, this context sets a history file, which the Previous and
    // refused-picture checks read.
    RotationStepContext context { app, app + "Backdropcycle.ini", UserDataLockPath(storeFile), 300,
        dir.filePath("config/Backdropcycle/history"), {} };

    Fixture()
    {
        for (const char* name : { "a.bmp", "b.bmp", "c.bmp", "d.bmp" })
            TestFiles::WritePicture(pictures + name, 8, 8, QColor(200, 10, 10));
        // The selection lists all four pictures in order.
        TestFiles::WriteBytes(context.settingsFilePath,
            ("Image Path=" + pictures + "\r\n" + pictures + "=a.bmp,b.bmp,c.bmp,d.bmp,\r\n").toUtf8());
        desktop.fileLock = context.lockPath;
        // Both probe paths come from context.lockPath, the first as it is and the second through
        // DesktopLockPath.
        desktop.desktopLock = DesktopLockPath(context.lockPath);
        // The store's folder is created up front, before any step or probe opens files in it.
        QDir().mkpath(QFileInfo(storeFile).path());
    }
    RotationStepResult Step(
        RotationRequest::Kind kind = RotationRequest::Kind::Next, const QString& path = {})
    {
        // Each call passes a RotationRequest built from kind and path, and here the path matters
        // only for Picture requests.
        return TakeRotationStep(context, registry, desktop, { kind, path });
    }
    QString Shown() const { return desktop.shown.isEmpty() ? QString() : desktop.shown.last(); }
};

} // namespace

TEST(StepPhases, TheFileLockIsFreeDuringTheDesktopCallAndTheDesktopLockHeld)
{
    Fixture f;
    // A Next step and a named Picture step both go through the probed desktop call.
    ASSERT_EQ(f.Step().outcome, RotationStepResult::Outcome::Applied);
    ASSERT_EQ(f.Step(RotationRequest::Kind::Picture, f.pictures + "d.bmp").outcome,
        RotationStepResult::Outcome::Applied);
    EXPECT_EQ(f.desktop.shown, QStringList({ "a.bmp", "d.bmp" }));
    EXPECT_EQ(f.desktop.fileLockHeld, 0) << "the file lock was held across the desktop call";
    EXPECT_EQ(f.desktop.desktopLockFree, 0) << "desktop calls must go in turn";
    // After the steps return, neither lock is left held.
    EXPECT_FALSE(LockTaken(f.context.lockPath));
    EXPECT_FALSE(LockTaken(DesktopLockPath(f.context.lockPath)));
}

TEST(StepPhases, ARefusedPictureChangesNothing)
{
    Fixture f;
    ASSERT_EQ(f.Step().name, "a.bmp");
    // Both files are snapshotted after one good step, and each refused step must leave them byte
    // for byte.
    const QByteArray storeBefore = TestFiles::ReadBytes(f.storeFile);
    const QByteArray historyBefore = TestFiles::ReadBytes(f.context.historyFilePath);
    f.desktop.accept = false;
    for (const RotationRequest::Kind kind : { RotationRequest::Kind::Next, RotationRequest::Kind::Picture }) {
        const RotationStepResult result = f.Step(kind, f.pictures + "c.bmp");
        EXPECT_EQ(result.outcome, RotationStepResult::Outcome::NothingApplied);
        // Both a Next and a Picture request end NothingApplied with a failure text naming the
        // refusal.
        EXPECT_TRUE(result.failure.contains("refused")) << result.failure.toStdString();
        EXPECT_EQ(f.registry.GetCurrentImage(), "a.bmp");
        EXPECT_EQ(TestFiles::ReadBytes(f.storeFile), storeBefore) << "the desktop record too";
        EXPECT_EQ(TestFiles::ReadBytes(f.context.historyFilePath), historyBefore);
    }
    f.desktop.accept = true;
    // The refused Next did not advance the place, so b follows a.
    EXPECT_EQ(f.Step().name, "b.bmp") << "the rotation goes on where it was";
}

TEST(StepPhases, ANamedPictureIsCheckedAndNamedAsTheCurrentPictureShowsIt)
{
    Fixture f;
    const QString outside = f.dir.filePath("elsewhere/own.bmp");
    TestFiles::WritePicture(outside, 8, 8, QColor(10, 10, 200));
    TestFiles::WriteBytes(f.dir.filePath("notes.txt"), "text");
    TestFiles::WriteBytes(f.dir.filePath("fake.jpg"), "not a picture");
    QFile::link(f.pictures + "b.bmp", f.dir.filePath("link.bmp"));

    // In the picture folder: "CurrentImage" holds its name, so the
    // rotation goes on after it.
    RotationStepResult result = f.Step(RotationRequest::Kind::Picture, f.pictures + "c.bmp");
    EXPECT_EQ(result.outcome, RotationStepResult::Outcome::Applied);
    EXPECT_EQ(result.path, f.pictures + "c.bmp");
    EXPECT_EQ(f.registry.GetCurrentImage(), "c.bmp");
    // CurrentPicturePath joins the stored name with the picture folder, giving the full path back.
    EXPECT_EQ(CurrentPicturePath(f.context, f.registry), f.pictures + "c.bmp");
    // Next goes on after the named picture.
    EXPECT_EQ(f.Step().name, "d.bmp");

    // Elsewhere: its full path, which is also what the current picture is.
    result = f.Step(RotationRequest::Kind::Picture, outside);
    EXPECT_EQ(result.outcome, RotationStepResult::Outcome::Applied);
    // Outside the folder the full path is stored instead of a name.
    EXPECT_EQ(f.registry.GetCurrentImage(), outside);
    EXPECT_EQ(CurrentPicturePath(f.context, f.registry), outside);

    // A link is followed to the file itself, which lies in the folder.
    result = f.Step(RotationRequest::Kind::Picture, f.dir.filePath("link.bmp"));
    // The link is resolved, and because its target lies in the folder only the bare name is
    // stored.
    EXPECT_EQ(result.path, f.pictures + "b.bmp");
    EXPECT_EQ(f.registry.GetCurrentImage(), "b.bmp");

    // The refused paths are an empty or relative path, a missing file, the folder itself, a file
    // not named as a picture, and a .jpg holding text. Each one's failure text must name its
    // reason.
    const struct {
        QString path;
        const char* reason;
    } refused[] = {
        { "", "not the full path" },
        { "pics/a.bmp", "not the full path" },
        { f.pictures + "gone.bmp", "does not exist" },
        { f.pictures, "not a regular file" },
        { f.dir.filePath("notes.txt"), "not a picture file" },
        { f.dir.filePath("fake.jpg"), "cannot be read as a picture" },
    };
    // The desktop count is taken first so the loop can show that no refused path reached the
    // desktop.
    const int shownBefore = static_cast<int>(f.desktop.shown.size());
    for (const auto& c : refused) {
        result = f.Step(RotationRequest::Kind::Picture, c.path);
        EXPECT_EQ(result.outcome, RotationStepResult::Outcome::NothingApplied) << c.path.toStdString();
        EXPECT_TRUE(result.failure.contains(c.reason)) << result.failure.toStdString();
        // CurrentImage keeps b.bmp from the link step.
        EXPECT_EQ(f.registry.GetCurrentImage(), "b.bmp");
    }
    EXPECT_EQ(f.desktop.shown.size(), shownBefore);
}

TEST(StepPhases, PreviousWalksBackAndNextForwardBeforeANewPicture)
{
    Fixture f;
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp", "d.bmp" })
        ASSERT_EQ(f.Step().name, name);
    // Back over a picture that is gone, and no further than the first.
    QFile::remove(f.pictures + "b.bmp");
    // From d.bmp, Previous gives c.bmp and then passes over the removed b.bmp to a.bmp.
    EXPECT_EQ(f.Step(RotationRequest::Kind::Previous).name, "c.bmp");
    EXPECT_EQ(f.Step(RotationRequest::Kind::Previous).name, "a.bmp");
    // At the first picture there is nothing further back: nothing is applied, a failure text is
    // given and CurrentImage stays a.bmp.
    const RotationStepResult first = f.Step(RotationRequest::Kind::Previous);
    EXPECT_EQ(first.outcome, RotationStepResult::Outcome::NothingApplied);
    EXPECT_FALSE(first.failure.isEmpty());
    EXPECT_EQ(f.registry.GetCurrentImage(), "a.bmp");

    // A restart keeps the history and the place in it: Next walks forward
    // through what was shown, then takes the picture after the last one.
    RegistryFileStore again(f.storeFile);
    // A new store and Registry over the same files act as a restart, so only what was written to
    // the files carries over.
    Registry restarted(again);
    const auto step = [&](RotationRequest::Kind kind) {
        return TakeRotationStep(f.context, restarted, f.desktop, { kind, {} }).name;
    };
    // From a.bmp, Next walks the history: b.bmp is gone so it gives c.bmp, then d.bmp, and past
    // the end a new picture after d.bmp, which wraps to a.bmp.
    EXPECT_EQ(step(RotationRequest::Kind::Next), "c.bmp");
    EXPECT_EQ(step(RotationRequest::Kind::Next), "d.bmp");
    EXPECT_EQ(step(RotationRequest::Kind::Next), "a.bmp");
    EXPECT_EQ(f.desktop.shown,
        QStringList({ "a.bmp", "b.bmp", "c.bmp", "d.bmp", "c.bmp", "a.bmp", "c.bmp", "d.bmp", "a.bmp" }));
    // Walking back and forth recorded nothing, and only the new a.bmp was appended to the four
    // recorded at first.
    EXPECT_EQ(ReadRotationHistory(f.context.historyFilePath),
        QStringList({ f.pictures + "a.bmp", f.pictures + "b.bmp", f.pictures + "c.bmp", f.pictures + "d.bmp",
            f.pictures + "a.bmp" }));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(f.context.historyFilePath).constData(), &st), 0);
    // The history file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RotationHistory, KeepsTheLastHundredAndPassesOverBadLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("history");
    RotationHistory history;
    // 130 records leave the last 100, /p/30.jpg through /p/129.jpg.
    for (int i = 0; i < 130; ++i)
        history.Record(QStringLiteral("/p/%1.jpg").arg(i));
    // A path with a line break is not recorded, so size and front stay as they were.
    history.Record("/p/line\nbreak.jpg");
    EXPECT_EQ(history.paths.size(), RotationHistory::Limit);
    EXPECT_EQ(history.paths.front(), "/p/30.jpg");
    // The place is the last entry.
    EXPECT_EQ(history.current, RotationHistory::Limit - 1);
    ASSERT_TRUE(SaveRotationHistory(file, history));
    EXPECT_EQ(LoadRotationHistory(file).paths, history.paths);

    // The hand-written file holds a CRLF line, a relative path, an empty line, a path with a byte
    // that is not valid UTF-8, a place line and a last line without a newline. Only the three
    // absolute paths are read.
    TestFiles::WriteBytes(file, "/p/a.jpg\r\nrelative.jpg\n\n/p/b \xff.jpg\n#current=7\n/p/c.jpg");
    const RotationHistory read = LoadRotationHistory(file);
    ASSERT_EQ(read.paths.size(), 3);
    EXPECT_EQ(read.paths.at(0), "/p/a.jpg");
    EXPECT_EQ(read.paths.at(2), "/p/c.jpg");
    EXPECT_EQ(read.current, 2) << "a place outside the history counts as the last";
    ASSERT_TRUE(SaveRotationHistory(file, read));
    EXPECT_TRUE(TestFiles::ReadBytes(file).contains("/p/b \xff.jpg\n")) << "bytes kept as they were";
    // A missing file reads as an empty history.
    EXPECT_TRUE(LoadRotationHistory(dir.filePath("missing")).paths.isEmpty());
}

/*
 * Tests the advisory file locks and the rotation interval table. UserDataLock may be taken again
 * by a holder in the same process but keeps other processes out until the outer hold ends, waits
 * only as long as it is given, and reports a lock file it cannot open as a Failure, written to
 * standard error once. InstanceLock admits one holder at a time, even within one process, and
 * tells a lock that is taken apart from one that failed. OtherProcessCanLock probes each state
 * from outside with flock(1).
 */
#include "core/rotation_interval.h"
#include "core/user_data_lock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Whether another process could take the lock at this moment: flock(1)
// speaks the same advisory lock.
bool OtherProcessCanLock(const QString& path)
{
    QProcess p;
    // -n makes flock give up at once if the lock is held, so exit code 0 means the file was free
    // at that moment.
    p.start("flock", { "-n", path, "true" });
    p.waitForFinished();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

TEST(UserDataLock, ExcludesOtherProcessesAndNestsInThisOne)
{
    QTemporaryDir dir;
    // The folders along this path do not exist yet; Held() must still be true, so the lock makes
    // them.
    const QString path = dir.filePath("config/Backdropcycle/lock");
    {
        const UserDataLock outer(path);
        ASSERT_TRUE(outer.Held());
        EXPECT_FALSE(OtherProcessCanLock(path));
        {
            // A writer called under a step takes the lock again at once.
            const UserDataLock inner(path, 0);
            EXPECT_TRUE(inner.Held());
        }
        EXPECT_FALSE(OtherProcessCanLock(path)) << "the outer hold lasts";
    }
    EXPECT_TRUE(OtherProcessCanLock(path));
    EXPECT_TRUE(UserDataLock(QString()).Held()) << "no path, nothing to lock";
    // A lock taken with no wait on a free file reports no failure.
    EXPECT_TRUE(UserDataLock(path, 0).Failure().isEmpty());
}

TEST(UserDataLock, ALockFileThatCannotBeOpenedIsAFailureSaidOnce)
{
    // Ways that hold for root too: a folder in the lock file's place, a file
    // in its folder's place.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("folder/lock")));
    // A plain file named "file" makes "file/lock" impossible to create.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    for (const QString& path : { dir.filePath("folder/lock"), dir.filePath("file/lock") }) {
        testing::internal::CaptureStderr();
        {
            const UserDataLock outer(path, 0);
            EXPECT_FALSE(outer.Held()) << "never held unlocked";
            EXPECT_TRUE(outer.Failure().contains(path)) << outer.Failure().toStdString();
            const UserDataLock again(path, 0);
            EXPECT_FALSE(again.Held()) << "no nesting into a lock never taken";
            EXPECT_FALSE(again.Failure().isEmpty());
        }
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        // Two locks failed on each path, yet the path appears once in what was written, so a
        // repeated failure is not reported again.
        EXPECT_EQ(said.count(path), 1) << "said once: " << said.toStdString();

        const InstanceLock instance(path);
        EXPECT_FALSE(instance.Held());
        EXPECT_TRUE(instance.Failure().contains(path)) << instance.Failure().toStdString();
    }
    // The failures left nothing half taken: a good lock is had at once.
    EXPECT_TRUE(UserDataLock(dir.filePath("lock"), 0).Held());
}

TEST(UserDataLock, GivesUpAfterItsTimeWhenAnotherProcessKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lock");
    QProcess holder;
    // -o: the lock stays with flock itself, so killing it frees the lock.
    holder.start("flock", { "-o", path, "sleep", "5" });
    ASSERT_TRUE(holder.waitForStarted());
    QElapsedTimer wait;
    wait.start();
    // Spin until flock's child holds the lock, so the timed attempt below really meets a held
    // lock; give up after 3 seconds.
    while (OtherProcessCanLock(path) && wait.elapsed() < 3000) { }
    QElapsedTimer clock;
    clock.start();
    // A wait of 300 must fail well inside the 3000 allowed below.
    const UserDataLock lock(path, 300);
    EXPECT_FALSE(lock.Held());
    EXPECT_LT(clock.elapsed(), 3000) << "a hung holder costs a clear failure, not a hang";
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(UserDataLock(path, 3000).Held()) << "a killed holder frees the lock";
}

TEST(InstanceLock, OnlyOneHolderUntilItEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tray.lock");
    {
        const InstanceLock first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(OtherProcessCanLock(path));
        const InstanceLock second(path);
        EXPECT_FALSE(second.Held()) << "not even a second one in the same process";
        EXPECT_TRUE(second.Failure().isEmpty()) << "taken is not a failure";
    }
    EXPECT_TRUE(OtherProcessCanLock(path));
}

TEST(RotationInterval, ShortValuesCountAsFiveSecondsAndChoicesAreNamed)
{
    // Worked: 0 stays 0, 1 to 4 become 5, and from 5 up, including the largest uint32, the value
    // is kept.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        { 0, 0 },
        { 1, 5 },
        { 4, 5 },
        { 5, 5 },
        { 6, 6 },
        { 86400, 86400 },
        { 0xffffffffu, 0xffffffffu },
    };
    for (const auto& [stored, effective] : cases)
        EXPECT_EQ(RotationInterval::Effective(stored), effective) << stored;
    QStringList choices;
    for (const auto& choice : RotationInterval::Choices())
        choices << choice.caption + "=" + QString::number(choice.seconds);
    EXPECT_EQ(choices,
        QStringList({ "Off=0", "1 minute=60", "5 minutes=300", "15 minutes=900", "30 minutes=1800",
            "1 hour=3600", "3 hours=10800", "1 day=86400" }));
    EXPECT_EQ(RotationInterval::CaptionOf(3600), "1 hour");
    // A value that matches no listed choice has no caption.
    EXPECT_EQ(RotationInterval::CaptionOf(7), "");
}

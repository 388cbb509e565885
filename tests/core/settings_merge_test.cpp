// Saving writes what this run changed into the file as it is on disk now,
// so that the choices another process saved meanwhile are kept, and the
// window's saves run on a thread of their own.
#include "core/app_settings.h"
#include "core/settings_changes.h"
#include "core/settings_file.h"
#include "test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// Holds the lock file in another process until killed; returns once it is held.
void HoldLock(QProcess& holder, const QString& lock, int seconds)
{
    // -o: the lock stays with flock itself, so killing it frees the lock.
    holder.start("flock", { "-o", lock, "sleep", QString::number(seconds) });
    ASSERT_TRUE(holder.waitForStarted());
    for (int i = 0; i < 300; ++i) {
        QProcess probe;
        probe.start("flock", { "-n", lock, "true" });
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            return;
    }
    FAIL() << "flock never took the lock";
}

} // namespace

TEST(SettingsMerge, EachProcessKeepsWhatTheOtherChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle.ini");
    TestFiles::WriteBytes(
        path, "Image Path=/p/\r\n/p/=a.jpg,\r\nWindow Width=9000\r\nSelected Patterns=1,2,\r\nOld=x\r\n");
    // Two windows, as two processes: each loads, then changes other values.
    AppSettings first(path);
    AppSettings second(path);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    first.Table().SetSettingValue("/p/", "a.jpg,b.jpg,");
    first.Table().SetSettingValue("New One", "1");
    ASSERT_TRUE(first.SaveProperties());
    second.Table().SetSettingValue("window width", "7000");
    second.Table().SetSettingValue("/q/", "c.jpg,");
    second.Table().Entry(second.Table().Find("Old")).Name.clear();
    ASSERT_TRUE(second.SaveProperties());
    // A third writer that rewrites the file whole (an older version, an editor).
    SettingsTable third;
    ReadSettingsFile(path, third);
    third.SetSettingValue("Selected Patterns", "3,");
    ASSERT_TRUE(WriteSettingsFile(third, path));
    first.Table().SetSettingValue("Music Path", "/m/");
    ASSERT_TRUE(first.SaveProperties());

    EXPECT_EQ(TestFiles::ReadBytes(path),
        "Image Path=/p/\r\n/p/=a.jpg,b.jpg,\r\nWindow Width=7000\r\nSelected Patterns=3,\r\n"
        "New One=1\r\n/q/=c.jpg,\r\nMusic Path=/m/\r\n");
}

TEST(SettingsMerge, ChangesAreFoundByNameAsLookupsFindThem)
{
    SettingsTable saved;
    saved.SetSettingValue("Image Path", "/p/");
    saved.SetSettingValue("/p/", "a,");
    saved.SetSettingValue("Gone", "1");
    SettingsTable current = saved;
    current.SetSettingValue("IMAGE PATH", "/p/");
    current.SetSettingValue("/P/", "b,"); // another folder: paths keep their letter case
    current.Entry(current.Find("Gone")).Name.clear();
    const SettingsChanges changes = DiffSettings(saved, current);
    ASSERT_EQ(changes.set.size(), 1u);
    EXPECT_EQ(changes.set.front().Name, "/P/");
    EXPECT_EQ(changes.removed, QStringList({ "Gone" }));
    EXPECT_TRUE(DiffSettings(current, current).Empty());
}

TEST(SettingsSaver, TheWindowGoesOnWhileTheLockIsHeldAndSavesWhenItIsFree)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Backdropcycle.ini");
    const QString lock = dir.filePath("lock");
    AppSettings settings(path);
    settings.SetLockPath(lock);
    settings.SetLockTimeoutMs(200);
    std::mutex mutex;
    QStringList reports;
    settings.SaveInBackground([&](const QString& reason) {
        std::lock_guard guard(mutex);
        reports << reason;
    });
    QProcess holder;
    HoldLock(holder, lock, 30);

    // Each tick returns at once; the file is not written under another's lock.
    for (int i = 1; i <= 5; ++i) {
        settings.Table().SetSettingValue("Tick", QString::number(i));
        EXPECT_TRUE(settings.SaveProperties());
    }
    settings.Table().SetSettingValue("Window Width", "9000");
    EXPECT_TRUE(settings.SaveProperties());
    // Several time-outs pass: the user is told once, not at every retry.
    QThread::msleep(900);
    EXPECT_FALSE(QFile::exists(path));
    {
        std::lock_guard guard(mutex);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports.front().contains("not saved yet")) << reports.front().toStdString();
    }
    holder.kill();
    holder.waitForFinished();
    settings.FlushSaves();
    // The last of the ticks, in the order given: nothing in between is lost.
    EXPECT_EQ(TestFiles::ReadBytes(path), "Tick=5\r\nWindow Width=9000\r\n");

    // A failure after a success is told again, once.
    QFile::remove(lock);
    QDir().mkpath(lock); // a folder where the lock file should be: it cannot be opened
    settings.Table().SetSettingValue("Tick", "6");
    settings.SaveProperties();
    settings.Table().SetSettingValue("Tick", "7");
    settings.SaveProperties();
    settings.FlushSaves();
    std::lock_guard guard(mutex);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports.back().contains("could not be saved")) << reports.back().toStdString();
    EXPECT_EQ(TestFiles::ReadBytes(path), "Tick=5\r\nWindow Width=9000\r\n");
}

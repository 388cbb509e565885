// The settings object never rewrites a file it could not read, nor one the
// user made read-only.
#include "core/app_settings.h"
#include "test_files.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray Original = "Image Path=/home/u/Pictures/\r\nWallpaper Style=Tile,Center,Tile\r\n";

// Loads the file, stores a change and tries to save it, as a log-on run
// that falls back to the default picture folder does. True when the save was
// refused, the file is untouched and one line said why.
bool RefusesToRewrite(const QString& path)
{
    AppSettings settings(path);
    testing::internal::CaptureStderr();
    settings.Load();
    const std::string said = testing::internal::GetCapturedStderr();
    settings.Table().SetSettingValue("Image Path", "/app/Images/");
    const bool refused = !settings.SaveProperties() && !settings.SaveRefusal().isEmpty();
    const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1
        && said.find(path.toStdString()) != std::string::npos;
    return refused && oneLine;
}

// Root reads every file whatever its mode, so a read denied is tried as an
// unprivileged user in a child process.
bool AsUnprivilegedUser(const std::function<bool()>& body)
{
    if (::geteuid() != 0)
        return body();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(AppSettings, UnreadableOrReadOnlyFileIsNeverRewritten)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString path = dir.filePath("Backdropcycle.ini");

    TestFiles::WriteBytes(path, Original);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        AppSettings settings(path);
        EXPECT_TRUE(settings.Load()) << "a read-only file is still read";
        EXPECT_EQ(settings.Table().GetSettingValue("Image Path"), "/home/u/Pictures/");
    }
    EXPECT_TRUE(RefusesToRewrite(path)) << "read-only";
    EXPECT_EQ(TestFiles::ReadBytes(path), Original);

    QFile::setPermissions(path, QFileDevice::Permissions());
    EXPECT_TRUE(AsUnprivilegedUser([&] { return RefusesToRewrite(path); })) << "read denied";
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(TestFiles::ReadBytes(path), Original);

    // Reading this file fails with an I/O error at the first byte.
    const QString failing = dir.filePath("failing.ini");
    ASSERT_TRUE(QFile::link("/proc/self/mem", failing));
    EXPECT_TRUE(RefusesToRewrite(failing)) << "I/O error";
    AppSettings defaults(failing);
    defaults.Load();
    EXPECT_EQ(defaults.Table().UpperBound(), 1) << "the run goes on with defaults";
}

TEST(AppSettings, MissingOrEmptyFileIsWrittenAsUsual)
{
    QTemporaryDir dir;
    for (const bool exists : { false, true }) {
        const QString path = dir.filePath(exists ? "empty.ini" : "missing.ini");
        if (exists)
            TestFiles::WriteBytes(path, "");
        AppSettings settings(path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(settings.Load());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        settings.Table().SetSettingValue("Image Path", "/app/Images/");
        EXPECT_TRUE(settings.SaveProperties());
        EXPECT_EQ(TestFiles::ReadBytes(path), "Image Path=/app/Images/\r\n");
    }
}

TEST(AppSettings, SaveWaitsWhileAnotherProcessHoldsTheUserLock)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("lock");
    AppSettings settings(dir.filePath("Backdropcycle.ini"));
    settings.SetLockPath(lock);
    // -o: the lock stays with flock itself, so killing it frees the lock.
    QProcess holder;
    holder.start("flock", { "-o", lock, "sleep", "30" });
    ASSERT_TRUE(holder.waitForStarted());
    for (int i = 0; i < 300; ++i) {
        QProcess probe;
        probe.start("flock", { "-n", lock, "true" });
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            break;
    }
    settings.Table().SetSettingValue("Window Width", "9000");
    std::atomic<bool> saved = false;
    std::thread save([&] { saved = settings.SaveProperties(); });
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(dir.filePath("Backdropcycle.ini"))) << "nothing written under another's lock";
    holder.kill();
    holder.waitForFinished();
    save.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(TestFiles::ReadBytes(dir.filePath("Backdropcycle.ini")), "Window Width=9000\r\n");
}

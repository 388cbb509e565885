// A system install: the executable in a bin/ folder that its user cannot
// write, defaults in share/backdropcycle/. A first log-on run seeds the
// per-user folder and already sets a wallpaper.
#include "app_run.h"
#include "cannot_run.h"
#include "platform/store/registry_file_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The uid and gid passed to setpriv; the home folder is handed to this owner.
constexpr uid_t Nobody = 65534;

class SystemLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Root may write anywhere, so only another user sees a folder that
        // is really not writable.
        if (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
            BDC_CANNOT_RUN("needs root and setpriv to run the program as an ordinary user");
        if (server.Name().isEmpty())
            BDC_CANNOT_RUN("Xvfb is not installed");
        // Others get read and search rights on the temporary root, so the unprivileged user can
        // reach bin/ and share/ beneath it.
        QFile(m_root.path())
            .setPermissions(
                QFile(m_root.path()).permissions() | QFileDevice::ExeOther | QFileDevice::ReadOther);
        const QString build = qEnvironmentVariable("BDC_BINARY_DIR") + "/app/";
        QDir().mkpath(Prefix() + "bin");
        ASSERT_TRUE(QFile::copy(build + "Backdropcycle", Prefix() + "bin/Backdropcycle"));
        // The defaults tree holds the settings file from data/, the help page from docs/ and each
        // built sample under Images/.
        const QString defaults = Prefix() + "share/backdropcycle/";
        QDir().mkpath(defaults + "Images");
        const QString source = qEnvironmentVariable("BDC_SOURCE_DIR");
        ASSERT_TRUE(QFile::copy(source + "/data/Backdropcycle.ini", defaults + "Backdropcycle.ini"));
        ASSERT_TRUE(QFile::copy(source + "/docs/Backdropcycle.html", defaults + "Backdropcycle.html"));
        for (const QString& sample : QDir(build + "samples").entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(build + "samples/" + sample, defaults + "Images/" + sample));
        // Only the home folder is given to uid 65534; everything under the prefix stays root's, so
        // bin/ is not writable for the user.
        QDir().mkpath(Home());
        ASSERT_EQ(::chown(QFile::encodeName(Home()).constData(), Nobody, Nobody), 0);
    }

    QString Prefix() const { return m_root.path() + "/usr/"; }
    // The user's name holds non-ASCII bytes and a space, so every path the program builds must
    // carry them intact.
    QString Home() const { return m_root.path() + "/home/\xc3\xa9 user"; }
    QString UserFolder() const { return Home() + "/.local/share/Backdropcycle/"; }

    // Runs the installed copy as nobody, with a fresh account's environment;
    // as root when asked (root may write to bin/).
    int RunAsUser(const QStringList& arguments, bool asRoot = false)
    {
        // The environment starts empty: only HOME, PATH and DISPLAY are set and no XDG variables.
        // The checks look for the per-user folders under HOME.
        QProcessEnvironment env;
        env.insert("HOME", Home());
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("DISPLAY", QString::fromLatin1(server.Name()));
        QProcess process;
        process.setProcessEnvironment(env);
        // setpriv sets both real and effective uid and gid to 65534 and drops supplementary groups
        // before running the program.
        if (asRoot)
            process.start(Prefix() + "bin/Backdropcycle", arguments);
        else
            process.start("setpriv",
                QStringList {
                    "--reuid=65534", "--regid=65534", "--clear-groups", "--", Prefix() + "bin/Backdropcycle" }
                    + arguments);
        // A run that does not end within 30 s is killed and reaped, then reported as -1.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    PrivateXServer server { 320, 240 };
    QTemporaryDir m_root;
};

} // namespace

TEST_F(SystemLayout, FirstLogonRunSeedsTheUserFolderAndSetsAWallpaper)
{
    // The screen before the run is kept, to prove below that the first run changed it.
    const QImage before = RootPixels(server.Name());
    ASSERT_EQ(RunAsUser({ "noshow" }), 0);

    for (const char* file : { "Backdropcycle.ini", "Backdropcycle.html" })
        EXPECT_TRUE(QFileInfo(UserFolder() + file).isFile()) << file;
    EXPECT_TRUE(QFileInfo(UserFolder() + "Music").isDir());
    const QStringList samples = QDir(UserFolder() + "Images").entryList(QDir::Files);
    // The user's Images folder must list exactly the files shipped in share/backdropcycle/Images.
    EXPECT_EQ(samples, QDir(Prefix() + "share/backdropcycle/Images").entryList(QDir::Files));
    EXPECT_FALSE(QFileInfo::exists(Prefix() + "bin/Backdropcycle.ini"))
        << "nothing lands beside the executable";

    EXPECT_NE(RootPixels(server.Name()), before) << "the first log-on run sets a wallpaper";
    const RegistryFileStore store(Home() + "/.config/Backdropcycle/registry.reg");
    const auto currentPath = store.Read("Software\\Backdropcycle\\Setting", "CurrentPath");
    ASSERT_TRUE(currentPath);
    // The current path must be the per-user folder, not the read-only defaults.
    EXPECT_EQ(currentPath->text, UserFolder());
    const auto currentImage = store.Read("Software\\Backdropcycle\\Setting", "CurrentImage");
    ASSERT_TRUE(currentImage);
    EXPECT_TRUE(samples.contains(currentImage->text));

    // Later runs use the folder as the user left it: a removed sample stays
    // removed and the settings file is not replaced.
    ASSERT_TRUE(QFile::remove(UserFolder() + "Images/" + samples.first()));
    // A marker line is appended; if the next run replaced the settings file, the marker would be
    // gone.
    const QByteArray settings = TestFiles::ReadBytes(UserFolder() + "Backdropcycle.ini") + "Mine=1\r\n";
    ASSERT_TRUE(TestFiles::WriteBytes(UserFolder() + "Backdropcycle.ini", settings));
    ASSERT_EQ(RunAsUser({ "noshow" }), 0);
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + "Images/" + samples.first()));
    EXPECT_TRUE(TestFiles::ReadBytes(UserFolder() + "Backdropcycle.ini").contains("Mine=1\r\n"));
}

TEST_F(SystemLayout, RootWritesNothingBesideTheExecutable)
{
    // Hidden entries are listed too, so a dot-file written beside the executable would also show.
    const QStringList before = QDir(Prefix() + "bin").entryList(QDir::AllEntries | QDir::Hidden);
    // Runs as root directly, still with HOME set to the test user's home.
    ASSERT_EQ(RunAsUser({ "noshow" }, true), 0);
    EXPECT_EQ(QDir(Prefix() + "bin").entryList(QDir::AllEntries | QDir::Hidden), before);
    EXPECT_TRUE(QFileInfo(UserFolder() + "Backdropcycle.ini").isFile())
        << "root gets a per-user folder like everyone else";
}

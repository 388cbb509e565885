// The real executable against what another program or user can leave in
// its way: a link planted in the bitmap cache, a store it cannot write or
// that grew huge, a display that never answers and no session bus.
#include "app_run.h"
#include "cannot_run.h"
#include "test_files.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr int ScreenW = 160;
constexpr int ScreenH = 120;

struct Outcome {
    int exitCode = -1; // -1: crashed or did not end in time
    QString err;
};

Outcome RunCapturing(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
    int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        outcome.exitCode = process.exitCode();
    }
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

class HostileFilesRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.Name().isEmpty())
            BDC_CANNOT_RUN("Xvfb is not installed; the rotation needs a real X server");
        pictures = app.Root() + "/Pics/";
        TestFiles::WritePicture(pictures + "red.jpg", 16, 12, QColor(220, 20, 20));
        TestFiles::WritePicture(pictures + "green.jpg", 16, 12, QColor(20, 200, 20));
        app.WriteSettings(
            ("Image Path=" + pictures + "\r\n" + pictures + "=red.jpg,green.jpg,\r\n").toUtf8());
    }

    Outcome Run(const QStringList& arguments, QProcessEnvironment env = {})
    {
        if (env.isEmpty())
            env = app.Environment(server.Name());
        return RunCapturing(app.AppFolder() + "Backdropcycle", arguments, env);
    }

    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
    QString pictures;
};

} // namespace

TEST_F(HostileFilesRun, ALinkPlantedInTheCacheIsReplacedNeverWrittenThrough)
{
    // Another user's file, or one of the user's own outside the cache: a
    // step that followed the link would replace it with a bitmap.
    const QString outside = app.Root() + "/outside.txt";
    TestFiles::WriteBytes(outside, "not yours to write");
    // The cached bitmap's name says its style and the screen it is made for.
    app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Center,Center,Tile,Stretch\r\n"
        + pictures + "=red.jpg,green.jpg,\r\n")
                          .toUtf8());
    const QString cached = app.AppFolder() + "Images/" + pictures.mid(1)
        + QStringLiteral("red.Center-%1x%2.BMP").arg(ScreenW).arg(ScreenH);
    QDir().mkpath(QFileInfo(cached).path());
    ASSERT_TRUE(QFile::link(outside, cached));

    ASSERT_EQ(Run({ "noshow" }).exitCode, 0);
    EXPECT_EQ(TestFiles::ReadBytes(outside), "not yours to write");
    EXPECT_FALSE(QFileInfo(cached).isSymLink());
    EXPECT_TRUE(QFileInfo(cached).isFile());
    EXPECT_EQ(app.StoredValue("CurrentImage"), "red.jpg");
    const QRgb shown = RootPixels(server.Name()).pixel(ScreenW / 2, ScreenH / 2);
    EXPECT_GT(qRed(shown), 180) << "the picture is on the screen all the same";
}

TEST_F(HostileFilesRun, AStoreThatCannotBeUsedStopsTheStepAndSaysWhich)
{
    const QString store = app.RegistryFile();
    const QByteArray small
        = "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n\"CurrentImage\"=\"red.jpg\"\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        bool asOtherUser; // root left the file behind; the user runs the step
        const char* says;
    };
    const Case cases[] = {
        { "read-only",
            [&] { TestFiles::WriteBytes(store, small), QFile::setPermissions(store, QFile::ReadOwner); },
            false, "read-only" },
        { "over 16 MB", [&] { TestFiles::WriteBytes(store, small + QByteArray(17 << 20, ';')); }, false,
            "larger than 16 MB" },
        { "root's", [&] { TestFiles::WriteBytes(store, small); }, true, "Permission denied" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(store);
        c.make();
        QProcessEnvironment env = app.Environment(server.Name());
        for (const char* mode : { "--next", "noshow" }) {
            Outcome outcome;
            if (c.asOtherUser) {
                // Everything is the user's but the store, which root made
                // with the user's HOME: 0600 and root's.
                QFile::setPermissions(app.Root(), QFile::permissions(app.Root()) | QFile::ExeOther);
                QProcess::execute("chown", { "-R", "65534:65534", app.Root() });
                QProcess::execute("chown", { "0:0", store });
                QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
                outcome = RunCapturing("setpriv",
                    { "--reuid=65534", "--regid=65534", "--clear-groups", app.AppFolder() + "Backdropcycle",
                        mode },
                    env);
            } else {
                outcome = Run({ mode }, env);
            }
            const QByteArray before = TestFiles::ReadBytes(store);
            EXPECT_EQ(outcome.exitCode, 1) << mode << ": " << outcome.err.toStdString();
            EXPECT_TRUE(outcome.err.contains("registry.reg")) << outcome.err.toStdString();
            EXPECT_TRUE(outcome.err.contains(c.says)) << outcome.err.toStdString();
            EXPECT_EQ(outcome.err.count("registry.reg"), 1) << "said once: " << outcome.err.toStdString();
            EXPECT_EQ(TestFiles::ReadBytes(store), before);
        }
    }
}

TEST_F(HostileFilesRun, ATrayWhoseDisplayNeverAnswersEndsWithAMessage)
{
    // A display number nothing serves.
    int free = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    QProcessEnvironment env = app.Environment(QByteArray(":") + QByteArray::number(free));
    env.insert("BDC_BENCH_DISPLAY_WAIT_MS", "2500");
    const Outcome outcome = Run({ "--tray" }, env);
    EXPECT_EQ(outcome.exitCode, 1) << "never an abort: " << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("did not answer")) << outcome.err.toStdString();
}

TEST_F(HostileFilesRun, ATrayStartedBeforeItsDisplayWaitsForIt)
{
    int free = 120;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const QByteArray display = QByteArray(":") + QByteArray::number(free);
    QProcess tray;
    QProcessEnvironment env = app.Environment(display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    tray.setProcessEnvironment(env);
    tray.start(app.AppFolder() + "Backdropcycle", { "--tray" });
    ASSERT_TRUE(tray.waitForStarted());
    // The display comes up a little later, as at a log-on.
    EXPECT_FALSE(tray.waitForFinished(1500)) << tray.readAllStandardError().toStdString();
    QProcess xvfb;
    xvfb.start("Xvfb", { QString::fromLatin1(display), "-noreset", "-screen", "0", "160x120x24" });
    ASSERT_TRUE(xvfb.waitForStarted());
    // Up and rotating: the first step puts the first picture on the screen.
    QString shown;
    for (int i = 0; i < 100 && shown.isEmpty(); ++i) {
        QThread::msleep(100);
        shown = app.StoredValue("CurrentImage");
    }
    EXPECT_EQ(shown, "red.jpg");
    EXPECT_EQ(tray.state(), QProcess::Running) << tray.readAllStandardError().toStdString();
    tray.terminate();
    tray.waitForFinished(10000);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
}

TEST_F(HostileFilesRun, WithNoSessionBusTheTrayLeavesNoBusBehind)
{
    // No bus address and no bus socket in the run-time folder: Qt and the
    // desktop tools would start a bus of their own (dbus-launch records it
    // under ~/.dbus) that outlives the tray.
    const QProcessEnvironment env = app.Environment(server.Name());
    ASSERT_FALSE(env.contains("DBUS_SESSION_BUS_ADDRESS"));
    QProcess tray;
    tray.setProcessEnvironment(env);
    tray.start(app.AppFolder() + "Backdropcycle", { "--tray" });
    ASSERT_TRUE(tray.waitForStarted());
    QString shown;
    for (int i = 0; i < 100 && shown.isEmpty(); ++i) {
        QThread::msleep(100);
        shown = app.StoredValue("CurrentImage");
    }
    EXPECT_EQ(shown, "red.jpg");
    tray.terminate();
    tray.waitForFinished(10000);
    QStringList buses;
    QDirIterator it(app.Root() + "/.dbus", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        buses << it.next();
    EXPECT_TRUE(buses.isEmpty()) << buses.join(' ').toStdString();
}

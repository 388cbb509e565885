// One owner per user, with the real executable: a second window start
// brings the open window forward, and the command words reach the running
// tray over a private session bus, or work alone without one.
#include "app_run.h"
#include "cannot_run.h"
#include "private_bus.h"
#include "test_files.h"
#include "test_process.h"

#include <QColor>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Ends the test (a skip here, a failure in CI) when something it needs is missing.
#define BDC_REQUIRE(missing)                                                                                 \
    do {                                                                                                     \
        const QString whatIsMissing = (missing);                                                             \
        if (!whatIsMissing.isEmpty())                                                                        \
            BDC_CANNOT_RUN(whatIsMissing.toStdString());                                                     \
    } while (false)

namespace {

// Holds one finished run; exitCode stays -1 when RunWith gave up on a timeout or the process did
// not exit normally.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts exe with env and waits up to timeoutMs; on a timeout it stops the process and returns a
// default Ran, so exitCode -1 and both outputs empty.
Ran RunWith(
    const QProcessEnvironment& env, const QString& exe, const QStringList& arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(exe, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        StopProcess(process);
        return {};
    }
    // A crash still keeps whatever output was written, but reports -1 as the exit code so it
    // cannot pass for a 0 or 1.
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// Polls done about every 70 ms until it holds or timeoutMs passes, then asks once more so a
// condition met on the last pass still counts.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        // Lets this thread's queued events and signals run between polls, so a check that depends
        // on them can change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(50);
    }
    return done();
}

// xdotool's answer, one word a line.
QStringList Xdotool(const QByteArray& display, const QStringList& arguments)
{
    // Runs xdotool against the given display and waits up to 10 s; an empty answer gives an empty
    // list, which callers read as no match.
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    tool.setProcessEnvironment(env);
    tool.start("xdotool", arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList VisibleWindows(const QByteArray& display)
{
    // The name is anchored at both ends, and only mapped windows match, so a minimised window
    // drops out of the list.
    return Xdotool(display, { "search", "--onlyvisible", "--name", "^Backdrop Cycle$" });
}

// The processes that hold a lock on the file, as the kernel lists them.
QList<qint64> LockHolders(const QString& path)
{
    // The lock is found by inode, so the file must exist; a missing file or an unreadable
    // /proc/locks gives an empty list.
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    QList<qint64> holders;
    // Matched as the end of the maj:min:inode field, e.g. inode 5123 matches "08:01:5123" but not
    // "08:01:15123".
    const QString inode = QString(":%1").arg(status.st_ino);
    for (const QString& line : QString::fromLatin1(locks.readAll()).split('\n')) {
        // simplified() collapses runs of spaces so the fields split at fixed places: field 4 is
        // the pid, field 5 the device and inode.
        const QStringList fields = line.simplified().split(' ');
        // "1: FLOCK ADVISORY WRITE pid maj:min:inode 0 EOF"; waiters have "->" first.
        if (fields.size() >= 6 && fields.at(1) != "->" && fields.at(5).endsWith(inode))
            holders << fields.at(4).toLongLong();
    }
    return holders;
}

// True when each channel of a is within 11 of b's, e.g. 225,18,30 is near 220,20,20.
bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12
        && std::abs(qBlue(a) - b.blue()) < 12;
}

} // namespace

TEST(OneOwner, ASecondWindowStartBringsTheOpenOneForwardAndEnds)
{
    TestSession session(SessionKind::Openbox, 800, 600);
    BDC_REQUIRE(session.Missing());
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        BDC_REQUIRE("xdotool is not installed");
    PrivateBus bus;
    // An empty reason lets the test run on, so the bus check only ends it when no address came
    // back.
    BDC_REQUIRE(bus.Address().isEmpty() ? QString("dbus-daemon could not be started") : QString());
    AppRun app;
    QProcessEnvironment env = app.Environment(session);
    // Both starts get the same private bus, so the second finds the first there and not on the
    // user's own session bus.
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(app.AppFolder() + "Backdropcycle", {});
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows(session.Display()).size() == 1; }));
    const QString window = VisibleWindows(session.Display()).first();
    Xdotool(session.Display(), { "windowminimize", window });
    // With the window minimised, a visible window later proves the second start brought it back.
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows(session.Display()).isEmpty(); })) << "minimised";

    QElapsedTimer clock;
    clock.start();
    // A second start that opened its own window would keep running and hit the 30 s timeout,
    // giving -1 and failing the time check too.
    const Ran second = RunWith(env, app.AppFolder() + "Backdropcycle", {});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_LT(clock.elapsed(), 15000) << "handed over, not a window of its own";
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows(session.Display()) == QStringList { window }; }))
        << "the open window came back, and no second one";
    EXPECT_TRUE(WaitFor([&] {
        return Xdotool(session.Display(), { "getactivewindow" }) == QStringList { window };
    })) << "and it has the focus";
    // The first process must survive the hand-over.
    EXPECT_EQ(first.state(), QProcess::Running);

    // The screen saver's shows are no window starts: they run beside the
    // window, one per monitor, and the first holds the music for its life.
    QDir().mkpath(app.ConfigHome() + "/Backdropcycle");
    const QString musicLock = app.ConfigHome() + "/Backdropcycle/music.lock";
    QProcess show;
    show.setProcessEnvironment(env);
    show.start(app.AppFolder() + "Backdropcycle", { "/s" });
    ASSERT_TRUE(show.waitForStarted());
    // The first show alone must hold music.lock before the second starts, so the later check shows
    // the second did not take it.
    EXPECT_TRUE(WaitFor([&] { return LockHolders(musicLock) == QList<qint64> { show.processId() }; }));
    QProcess secondShow;
    secondShow.setProcessEnvironment(env);
    secondShow.start(app.AppFolder() + "Backdropcycle", { "/s" });
    ASSERT_TRUE(secondShow.waitForStarted());
    // Not finishing within 3 s means the first show kept running beside the second.
    EXPECT_FALSE(show.waitForFinished(3000))
        << "the show runs on: " << show.readAllStandardError().toStdString();
    EXPECT_EQ(secondShow.state(), QProcess::Running);
    EXPECT_EQ(LockHolders(musicLock), QList<qint64> { show.processId() }) << "one show plays the music";
    // Every process started here is stopped, whatever the checks found.
    StopProcess(show);
    StopProcess(secondShow);
    StopProcess(first);
}

TEST(OneOwner, CommandWordsReachTheTrayOrWorkAlone)
{
    PrivateXServer server(200, 150);
    BDC_REQUIRE(server.Name().isEmpty() ? QString("Xvfb is not installed") : QString());
    PrivateBus bus;
    BDC_REQUIRE(bus.Address().isEmpty() ? QString("dbus-daemon could not be started") : QString());
    AppRun app;
    const QString pictures = app.Root() + "/Pics/";
    const QColor red(220, 20, 20), green(20, 200, 20);
    TestFiles::WritePicture(pictures + "red.bmp", 8, 8, red);
    TestFiles::WritePicture(pictures + "green.bmp", 8, 8, green);
    app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n"
        + pictures + "=red.bmp,green.bmp,\r\n")
                          .toUtf8());
    const QString exe = app.AppFolder() + "Backdropcycle";
    // Samples the centre of the 200 x 150 root window.
    const auto root = [&] { return RootPixels(server.Name()).pixel(100, 75); };

    // No bus, no tray: the words that need one say so; the others work alone.
    const QProcessEnvironment alone = app.Environment(server.Name());
    // Each word that needs the tray fails with exit code 1 and names the missing tray.
    for (const char* word : { "--pause", "--resume", "--toggle-pause", "--skip", "--quit" }) {
        const Ran ran = RunWith(alone, exe, { word });
        EXPECT_EQ(ran.exitCode, 1) << word;
        EXPECT_TRUE(ran.err.contains("no Backdropcycle tray is running")) << word << ran.err.toStdString();
    }
    const Ran folder = RunWith(alone, exe, { "--set", pictures });
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains("not a regular file")) << folder.err.toStdString();
    // Before any picture is set --current has nothing to print; --next alone then sets the first
    // selected picture.
    EXPECT_EQ(RunWith(alone, exe, { "--current" }).exitCode, 1) << "nothing set yet";
    EXPECT_EQ(RunWith(alone, exe, { "--next" }).exitCode, 0);
    EXPECT_EQ(RunWith(alone, exe, { "--current" }).out, pictures + "red.bmp\n");
    const Ran help = RunWith(alone, exe, { "-h" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--toggle-pause"));
    // The stored picture is still the one --next set, so -h stored nothing.
    EXPECT_EQ(app.StoredValue("CurrentImage"), "red.bmp") << "-h changed nothing";

    // With a tray on the bus the words go to it.
    QProcessEnvironment env = alone;
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    QProcess tray;
    tray.setProcessEnvironment(env);
    // The tray's start advances from red.bmp, stored above, to green.bmp, which the wait below
    // checks through the bus.
    tray.start(exe, { "--tray" });
    // A named connection to the private bus, removed by name at the end of the test.
    QDBusConnection client = QDBusConnection::connectToBus(bus.Address(), "bdc-e2e-client");
    // Reads one Rotation property; an error or a tray not yet on the bus gives an empty reply,
    // hence an invalid QVariant, so WaitFor keeps polling.
    const auto property = [&](const char* name) {
        QDBusMessage get = QDBusMessage::createMethodCall("io.github.backdropcycle.Backdropcycle",
            "/io/github/backdropcycle/Backdropcycle", "org.freedesktop.DBus.Properties", "Get");
        get << "io.github.backdropcycle.Rotation" << name;
        const QDBusMessage reply = client.call(get, QDBus::Block, 5000);
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().first().value<QDBusVariant>().variant();
    };
    ASSERT_TRUE(WaitFor([&] { return property("CurrentImage").toString() == pictures + "green.bmp"; }))
        << "the tray's log-on step: " << property("CurrentImage").toString().toStdString() << " "
        << tray.readAllStandardError().toStdString();
    EXPECT_EQ(RunWith(env, exe, { "--pause" }).exitCode, 0);
    EXPECT_EQ(property("Paused").toBool(), true);
    EXPECT_EQ(RunWith(env, exe, { "--toggle-pause" }).exitCode, 0);
    EXPECT_EQ(property("Paused").toBool(), false);
    // From green.bmp the selection wraps to red.bmp, and the tray draws it on the root window.
    EXPECT_EQ(RunWith(env, exe, { "--next" }).exitCode, 0);
    EXPECT_TRUE(Near(root(), red)) << "the tray took the step";
    EXPECT_EQ(RunWith(env, exe, { "--current" }).out, pictures + "red.bmp\n");
    // A missing file is refused by the tray with exit code 1.
    const Ran refused = RunWith(env, exe, { "--set", app.Root() + "/missing.jpg" });
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("does not exist")) << refused.err.toStdString();

    const Ran quit = RunWith(env, exe, { "--quit" });
    EXPECT_EQ(quit.exitCode, 0) << quit.err.toStdString();
    EXPECT_TRUE(tray.waitForFinished(10000)) << "--quit ends the tray";
    EXPECT_EQ(tray.exitCode(), 0);
    // Quitting the tray leaves the last picture on the root window.
    EXPECT_TRUE(Near(root(), red)) << "the wallpaper stays";
    QDBusConnection::disconnectFromBus("bdc-e2e-client");
}

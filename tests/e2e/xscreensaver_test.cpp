// xscreensaver runs the slideshow as its screen saver: the entry written by
// the screen-saver host starts the program in xscreensaver's own window,
// which the slideshow fills, and deactivating ends it. Run in desktop
// sessions with a window manager, which would take and frame any top-level
// window of ours.
#include "app_run.h"
#include "cannot_run.h"
#include "platform/screensaver/xscreensaver_host.h"
#include "platform/store/registry_file_store.h"
#include "test_files.h"
#include "test_process.h"
#include "test_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Screen size for the test session; the three screenshot probes below come from it: (2, 2), the
// centre (160, 120) and (317, 237).
constexpr int ScreenW = 320;
constexpr int ScreenH = 240;

// The first process whose command line starts with program; 0 when none.
qint64 FindProcess(const QString& program)
{
    // Each numeric /proc entry is a process id, and other names fail toLongLong and are skipped.
    // Arguments in cmdline are separated by NUL bytes, so matching program plus '\0' means the
    // first argument must be exactly program and not just start with it.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (cmdline.open(QIODevice::ReadOnly)
            && cmdline.readAll().startsWith(QFile::encodeName(program) + '\0'))
            return pid;
    }
    return 0;
}

bool Running(qint64 pid)
{
    // A status file that cannot be opened, because the process is gone and reaped, also counts as
    // ended.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that ended but is not reaped yet counts as ended.
    return status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

// Windows of the process that the window manager lists as its clients.
int ManagedWindowsOf(const QByteArray& display, qint64 pid)
{
    // Opens and closes its own connection on each call, so every poll reads the window manager's
    // current client list. An unreachable display counts as no managed windows.
    Display* d = XOpenDisplay(display.constData());
    if (!d)
        return 0;
    const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int managed = 0;
    // Reads up to 4096 entries of the root window's _NET_CLIENT_LIST. Xlib returns 32-bit-format
    // items as an array of long, which is why the data is read as Window values.
    if (XGetWindowProperty(d, DefaultRootWindow(d), clientList, 0, 4096, False, XA_WINDOW, &type, &format,
            &count, &after, &data)
            == Success
        && data) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            unsigned char* pidData = nullptr;
            unsigned long pidCount = 0;
            // Reads one item of _NET_WM_PID. Windows without it, or with another pid, are not
            // counted, and each reply is freed inside the loop.
            if (XGetWindowProperty(d, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &pidCount,
                    &after, &pidData)
                    == Success
                && pidData && pidCount == 1
                && static_cast<qint64>(*reinterpret_cast<const long*>(pidData)) == pid)
                ++managed;
            if (pidData)
                XFree(pidData);
        }
    }
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return managed;
}

// Loose thresholds, so colours near pure red still count.
bool Red(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Each session kind gets its own session, temporary root and daemon process.
class XScreenSaverRun : public ::testing::TestWithParam<SessionKind> {
protected:
    void SetUp() override
    {
        // xscreensaver starts no screen saver for root, so both run as nobody.
        if (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
            BDC_CANNOT_RUN("needs root and setpriv to run xscreensaver as an ordinary user");
        // Each missing prerequisite skips the test rather than failing it.
        if (QStandardPaths::findExecutable("xscreensaver").isEmpty())
            BDC_CANNOT_RUN("xscreensaver is not installed");
        if (!session.Missing().isEmpty())
            BDC_CANNOT_RUN(session.Missing().toStdString());
    }
    // gtest runs TearDown even after a failed ASSERT, so the daemon is stopped on every path.
    void TearDown() override { StopProcess(m_daemon); }

    QString Home() const { return m_root.path() + "/home"; }
    // Ends with a slash so file names can be appended directly.
    QString App() const { return m_root.path() + "/app/"; }

    QProcessEnvironment UserEnvironment() const { return session.UserEnvironment(Home()); }

    // Runs as uid and gid 65534 with no supplementary groups. The "--" keeps the command's own
    // arguments from being parsed by setpriv.
    QStringList AsNobody(const QStringList& command) const
    {
        return QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", "--" } + command;
    }

    // Uses the same user and environment as the daemon. Returns true only on a normal exit with
    // code 0 within 10 seconds.
    bool Command(const QString& argument)
    {
        QProcess command;
        command.setProcessEnvironment(UserEnvironment());
        command.start("setpriv", AsNobody({ "xscreensaver-command", argument }));
        return command.waitForFinished(10000) && command.exitStatus() == QProcess::NormalExit
            && command.exitCode() == 0;
    }

    // Built from the test parameter when the fixture is constructed, so SetUp can already ask it
    // what is missing.
    TestSession session { GetParam(), ScreenW, ScreenH };
    QTemporaryDir m_root;
    QProcess m_daemon;
};

} // namespace

TEST_P(XScreenSaverRun, ActivatingShowsTheSlideshowAndDeactivatingEndsIt)
{
    const QString exe = App() + "Backdropcycle";
    QDir().mkpath(Home());
    QDir().mkpath(App());
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("BDC_BINARY_DIR") + "/app/Backdropcycle", exe));
    const QString pictures = App() + "pics/";
    ASSERT_TRUE(TestFiles::WritePicture(pictures + "a.bmp", 64, 48, Qt::red));
    ASSERT_TRUE(TestFiles::WritePicture(pictures + "b.bmp", 64, 48, Qt::red));
    // Both pictures are pure red, so whichever one the slideshow shows passes the red checks.
    ASSERT_TRUE(TestFiles::WriteBytes(App() + "Backdropcycle.ini",
        "Image Path=" + pictures.toUtf8() + "\r\n" + pictures.toUtf8()
            + "=a.bmp,b.bmp,\r\nSelected Patterns=Pattern 1,Pattern 2,\r\nRotate Wallpaper Timer=1,0,1\r\n"));

    // The entry as the screen-saver button writes it.
    RegistryFileStore store(m_root.path() + "/registry.reg");
    XScreenSaverHost host(Home() + "/.xscreensaver", store);
    ASSERT_EQ(host.Install(exe, 60, false), "");

    // QTemporaryDir creates an owner-only directory. Others need execute permission on it to reach
    // home and app through it.
    QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFileDevice::ExeOther);
    QProcess chown;
    // Gives nobody ownership of the home tree, including the .xscreensaver file just written, and
    // of the program and its pictures.
    chown.start("chown", { "-R", "65534:65534", Home(), App() });
    ASSERT_TRUE(chown.waitForFinished());
    ASSERT_EQ(chown.exitCode(), 0);

    m_daemon.setProcessEnvironment(UserEnvironment());
    // Daemon output is discarded.
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start("setpriv", AsNobody({ "xscreensaver", "-no-splash" }));
    ASSERT_TRUE(m_daemon.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    // Polls for up to 15 seconds until the daemon answers, so -activate is not sent before it is
    // ready.
    while (!Command("-time") && clock.elapsed() < 15000)
        QThread::msleep(200);
    ASSERT_TRUE(Command("-activate")) << "xscreensaver answers";

    // After xscreensaver's fade the slideshow fills its window; the window
    // manager never gets a window of ours to frame.
    bool filled = false;
    qint64 pid = 0;
    int managed = 0;
    clock.restart();
    while (!filled && clock.elapsed() < 30000) {
        QThread::msleep(100);
        // The pid is looked up once by the copied program's full path and then kept.
        pid = pid ? pid : FindProcess(exe);
        if (pid)
            managed = std::max(managed, ManagedWindowsOf(session.Display(), pid));
        const QImage screen = session.Screenshot();
        // A corner pixel, the centre and the opposite corner must all be red, so the pictures must
        // span the whole screen.
        filled = !screen.isNull() && Red(screen.pixel(2, 2)) && Red(screen.pixel(ScreenW / 2, ScreenH / 2))
            && Red(screen.pixel(ScreenW - 3, ScreenH - 3));
    }
    EXPECT_TRUE(filled) << "the slideshow's red pictures cover the screen";
    // An ASSERT here, so the wait below never polls pid 0.
    ASSERT_NE(pid, 0) << "xscreensaver started the program";
    EXPECT_EQ(managed, 0) << "a window of ours was handed to the window manager";

    ASSERT_TRUE(Command("-deactivate"));
    clock.restart();
    // Waits up to 10 seconds for the process to end or become a zombie.
    while (Running(pid) && clock.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_FALSE(Running(pid)) << "the program ends when xscreensaver stops it";
}

// Each instance is named after its session kind.
INSTANTIATE_TEST_SUITE_P(Sessions, XScreenSaverRun,
    ::testing::Values(SessionKind::Openbox, SessionKind::Xfce),
    [](const auto& info) { return std::string(TestSession::Name(info.param)); });

// The XFCE back end against the real xfconf-query and xfconfd, on a private
// session bus whose daemon keeps its files in a temporary folder.
#include "cannot_run.h"
#include "platform/desktop/desktop_xfce_backend.h"
#include "platform/system/process_runner.h"
#include "test_process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts a dbus-daemon whose children see only the temporary home. Environment() holds the bus
// address once the daemon prints it; the destructor stops the daemon.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const QString& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // xfconfd is started by the bus and inherits these, so it never sees the real home.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        // Removed so nothing started here can reach the real session bus before the private
        // address is added below.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setStandardErrorFile(QProcess::nullDevice());
        // --print-address=1 writes the address to stdout, and --nofork keeps the daemon as this
        // QProcess's child so it can be stopped.
        m_daemon.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address=1" });
        QByteArray line;
        // The address can arrive in pieces. Reading stops at the first newline, or when 10 seconds
        // pass with no new output.
        while (!line.contains('\n') && m_daemon.waitForReadyRead(10000))
            line += m_daemon.readAllStandardOutput();
        // Without an address m_environment stays empty, which the test asserts on.
        if (line.trimmed().isEmpty())
            return;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(line.trimmed()));
        m_environment = env;
    }
    ~PrivateSessionBus() { StopProcess(m_daemon); }
    // Empty when the bus did not start.
    const QProcessEnvironment& Environment() const { return m_environment; }

private:
    QProcess m_daemon;
    QProcessEnvironment m_environment;
};

} // namespace

TEST(DesktopXfceReal, EveryMonitorTakesTheNastyPathAndStyle)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xfconf-query")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        BDC_CANNOT_RUN("xfconf-query or dbus-daemon is not installed");
    QTemporaryDir home;
    PrivateSessionBus bus(home.path());
    ASSERT_FALSE(bus.Environment().isEmpty()) << "the private session bus did not start";
    SystemProcessRunner runner(bus.Environment());

    auto query = [&runner](const QStringList& arguments) {
        return runner.Run(QStringLiteral("xfconf-query"), QStringList { "-c", "xfce4-desktop" } + arguments);
    };
    // What xfdesktop leaves behind on two monitors, one with two workspaces.
    const QStringList bases { "/backdrop/screen0/monitorVirtual-1/workspace0",
        "/backdrop/screen0/monitorVirtual-1/workspace1", "/backdrop/screen0/monitorHDMI-2/workspace0" };
    // -n creates the property and -t gives its type, matching what xfdesktop leaves behind.
    for (const QString& base : bases)
        ASSERT_TRUE(
            query({ "-p", base + "/last-image", "-n", "-t", "string", "-s", "/old.jpg" }).Succeeded());
    // A style already set on one workspace shows that the back end overwrites it.
    ASSERT_TRUE(query({ "-p", bases[0] + "/image-style", "-n", "-t", "int", "-s", "5" }).Succeeded());

    // Three workspaces now, and a monitor plugged in that xfdesktop has not seen.
    ASSERT_TRUE(runner
                    .Run(QStringLiteral("xfconf-query"),
                        { "-c", "xfwm4", "-p", "/general/workspace_count", "-n", "-t", "int", "-s", "3" })
                    .Succeeded());
    const QString picture = home.filePath(QString::fromUtf8("it's \"q\" $(touch pwned) \xc3\xa9.bmp"));
    DesktopXfceBackend backend(runner, [] {
        return std::vector<DesktopMonitor> { { "HDMI-2", QRect(0, 0, 800, 600) },
            { "DP-3", QRect(800, 0, 800, 600) } };
    });
    ASSERT_TRUE(backend.SetWallpaper(picture, WallpaperMode::Tile));
    QStringList every;
    // Every monitor, whether known to xfconf or to the monitor source, with each of the three
    // workspaces, gives nine bases.
    for (const char* monitor : { "Virtual-1", "HDMI-2", "DP-3" })
        for (int workspace = 0; workspace < 3; ++workspace)
            every << QStringLiteral("/backdrop/screen0/monitor%1/workspace%2").arg(monitor).arg(workspace);
    for (const QString& base : every) {
        // The path must be stored byte for byte; xfconf-query prints it followed by a newline.
        EXPECT_EQ(query({ "-p", base + "/last-image" }).StdOut, picture.toUtf8() + '\n');
        // Tile is stored as style 2, including over the earlier 5.
        EXPECT_EQ(query({ "-p", base + "/image-style" }).StdOut, QByteArray("2\n"));
    }
}

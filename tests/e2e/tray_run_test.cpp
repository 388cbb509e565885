// The rotation outside the window, with the real executable under Xvfb:
// the tray, --next, --help, a second tray, and many log-on steps at once.
#include "app_run.h"
#include "cannot_run.h"
#include "platform/store/registry_file_store.h"
#include "status_notifier_watcher.h"
#include "test_files.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/types.h>

namespace {

constexpr int ScreenW = 200;
constexpr int ScreenH = 150;

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12
        && std::abs(qBlue(a) - b.blue()) < 12;
}

class TrayRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.Name().isEmpty())
            BDC_CANNOT_RUN("Xvfb is not installed; the rotation needs a real X server");
        pictures = app.Root() + "/Pics/";
    }

    // Solid pictures, all ticked in this order, stretched over the screen,
    // and "Rotate Every" stored as seconds.
    void Pictures(const std::vector<std::pair<QString, QColor>>& list, int rotateEvery)
    {
        QString selection;
        for (const auto& [name, colour] : list) {
            TestFiles::WritePicture(pictures + name, 8, 8, colour);
            selection += name + ",";
        }
        app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n"
            + pictures + "=" + selection + "\r\n")
                              .toUtf8());
        QDir().mkpath(app.ConfigHome() + "/Backdropcycle");
        TestFiles::WriteBytes(app.RegistryFile(),
            "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n\"Rotate Every\"=dword:"
                + QByteArray::number(rotateEvery, 16).rightJustified(8, '0') + "\n");
    }

    QRgb Root() { return RootPixels(server.Name()).pixel(ScreenW / 2, ScreenH / 2); }

    std::unique_ptr<QProcess> Start(const QStringList& arguments, const QString& bus = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = app.Environment(server.Name());
        if (!bus.isEmpty())
            env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
        process->setProcessEnvironment(env);
        process->start(app.AppFolder() + "Backdropcycle", arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
    QString pictures;
};

const QColor Red(220, 20, 20);
const QColor Green(20, 200, 20);
const QColor Blue(20, 20, 220);

// The process of the window named Backdrop Cycle on the display, once one
// is up (Qt sets _NET_WM_PID); 0 when none came.
qint64 WindowProcess(const QByteArray& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        QProcess tree;
        tree.setProcessEnvironment(env);
        tree.start("xwininfo", { "-root", "-tree" });
        tree.waitForFinished();
        for (const QByteArray& line : tree.readAllStandardOutput().split('\n')) {
            if (!line.contains("\"Backdrop Cycle\""))
                continue;
            QProcess prop;
            prop.setProcessEnvironment(env);
            prop.start(
                "xprop", { "-id", QString::fromLatin1(line.trimmed().split(' ').first()), "_NET_WM_PID" });
            prop.waitForFinished();
            const QByteArray out = prop.readAllStandardOutput();
            if (out.contains(" = "))
                return out.split('=').last().trimmed().toLongLong();
        }
        QThread::msleep(100);
    }
    return 0;
}

} // namespace

TEST_F(TrayRun, TrayRotatesInOrderAndNextHelpAndASecondTrayBehave)
{
    Pictures({ { "red.bmp", Red }, { "green.bmp", Green }, { "blue.bmp", Blue } }, 5);
    std::unique_ptr<QProcess> tray = Start({ "--tray" });

    // The colours the root window shows, each change once, for 15 s.
    std::vector<QColor> seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        const QRgb pixel = Root();
        for (const QColor& colour : { Red, Green, Blue })
            if (Near(pixel, colour) && (seen.empty() || seen.back() != colour))
                seen.push_back(colour);
        QThread::msleep(100);
    }
    ASSERT_GE(seen.size(), 3u) << "the log-on step, then at least two rotations";
    const std::vector<QColor> order { Red, Green, Blue };
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], order[i % 3]) << "change " << i;

    // A second tray leaves the rotating to the first and ends at once.
    QElapsedTimer second;
    second.start();
    EXPECT_EQ(app.Run({ "--tray" }, server.Name(), 10000), 0);
    EXPECT_LT(second.elapsed(), 5000);

    // --help changes nothing; --next takes exactly one step, even with the
    // tray running (right after one of its steps, so it stays out of the way).
    const auto waitForChange = [&](QRgb from) {
        QElapsedTimer wait;
        wait.start();
        while (Root() == from && wait.elapsed() < 7000)
            QThread::msleep(20);
    };
    waitForChange(Root());
    // The step stores "CurrentImage" once the picture shows, a moment later.
    const QStringList names { "red.bmp", "green.bmp", "blue.bmp" };
    const auto shown = [&] {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (Near(Root(), order[i]))
                return names.at(static_cast<qsizetype>(i));
        return QString();
    };
    QElapsedTimer settle;
    settle.start();
    while (app.StoredValue("CurrentImage") != shown() && settle.elapsed() < 5000)
        QThread::msleep(20);
    const QString before = app.StoredValue("CurrentImage");
    const QRgb rootBefore = Root();
    QProcess help;
    help.setProcessEnvironment(app.Environment(server.Name()));
    help.start(app.AppFolder() + "Backdropcycle", { "--help" });
    ASSERT_TRUE(help.waitForFinished(10000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("--tray"));
    EXPECT_EQ(Root(), rootBefore) << "--help leaves the wallpaper alone";
    EXPECT_EQ(app.StoredValue("CurrentImage"), before);

    ASSERT_EQ(app.Run({ "--next" }, server.Name()), 0);
    const qsizetype next = (names.indexOf(before) + 1) % 3;
    EXPECT_EQ(app.StoredValue("CurrentImage"), names.at(next));
    EXPECT_TRUE(Near(Root(), order[static_cast<std::size_t>(next)]));

    tray->terminate();
    ASSERT_TRUE(tray->waitForFinished(10000));
    const QByteArray errors = tray->readAllStandardError();
    EXPECT_EQ(errors.count("shows no tray icons"), 1) << "said once: " << errors.toStdString();
}

TEST_F(TrayRun, VersionAndAMistypedOption)
{
    QProcess version;
    version.setProcessEnvironment(app.Environment(server.Name()));
    version.start(app.AppFolder() + "Backdropcycle", { "--version" });
    ASSERT_TRUE(version.waitForFinished(10000));
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_TRUE(version.readAllStandardOutput().startsWith("Backdropcycle 0."));

    Pictures({ { "red.bmp", Red } }, 0);
    QProcess typo;
    typo.setProcessEnvironment(app.Environment(server.Name()));
    typo.start(app.AppFolder() + "Backdropcycle", { "--tary" });
    ASSERT_TRUE(typo.waitForFinished(10000));
    EXPECT_EQ(typo.exitCode(), 2);
    EXPECT_TRUE(typo.readAllStandardError().contains("--help"));
    EXPECT_EQ(app.StoredValue("CurrentImage"), "") << "a typo changes no wallpaper";
}

TEST_F(TrayRun, TwentyLogonStepsAtOnceLoseNoneAndAgreeWithTheScreen)
{
    std::vector<std::pair<QString, QColor>> list;
    for (int i = 0; i < 25; ++i)
        list.push_back(
            { QString("p%1.bmp").arg(i, 2, 10, QChar('0')), QColor::fromHsv(i * 360 / 25, 230, 230) });
    Pictures(list, 0);
    const QByteArray settings = app.Settings();

    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back(Start({ "noshow" }));
    for (auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(120000));
        EXPECT_EQ(run->exitCode(), 0);
    }
    // Twenty steps from the start of the list: the twentieth picture.
    EXPECT_EQ(app.StoredValue("CurrentImage"), list[19].first);
    EXPECT_TRUE(Near(Root(), list[19].second)) << "the screen shows what CurrentImage names";
    EXPECT_EQ(app.Settings(), settings);
    const QByteArray store = TestFiles::ReadBytes(app.RegistryFile());
    EXPECT_TRUE(store.startsWith("[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"))
        << store.toStdString();
    EXPECT_EQ(store.count("\"CurrentImage\"="), 1);
    EXPECT_EQ(store.count("\"CurrentPath\"="), 1);
    EXPECT_TRUE(store.contains("\"Rotate Every\"=dword:00000000"));
}

TEST_F(TrayRun, ALockFileThatCannotBeOpenedStopsEveryModeAndSaysWhich)
{
    // A folder in the lock file's place cannot be opened even by root, like
    // a lock file that a run under sudo left to root is for the user.
    Pictures({ { "red.bmp", Red }, { "green.bmp", Green } }, 0);
    const QString lock = app.ConfigHome() + "/Backdropcycle/lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    const QRgb before = Root();
    for (const char* mode : { "--next", "noshow" }) {
        std::unique_ptr<QProcess> step = Start({ mode });
        ASSERT_TRUE(step->waitForFinished(30000)) << mode;
        EXPECT_EQ(step->exitCode(), 1) << mode;
        const QString errors = QString::fromUtf8(step->readAllStandardError());
        EXPECT_EQ(errors.count(lock), 1) << "said once, naming the file: " << errors.toStdString();
    }
    EXPECT_EQ(app.StoredValue("CurrentImage"), "") << "nothing done unlocked";
    EXPECT_EQ(Root(), before);

    // The tray's own lock the same way: the tray does not start, and says so.
    ASSERT_TRUE(QDir(lock).removeRecursively());
    const QString trayLock = app.ConfigHome() + "/Backdropcycle/tray.lock";
    ASSERT_TRUE(QDir().mkpath(trayLock));
    std::unique_ptr<QProcess> tray = Start({ "--tray" });
    ASSERT_TRUE(tray->waitForFinished(10000)) << "ends at once";
    EXPECT_EQ(tray->exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tray->readAllStandardError()).contains(trayLock));
    EXPECT_EQ(app.StoredValue("CurrentImage"), "");

    // With the lock files back in order the steps go on.
    ASSERT_TRUE(QDir(trayLock).removeRecursively());
    EXPECT_EQ(app.Run({ "--next" }, server.Name()), 0);
    EXPECT_EQ(app.StoredValue("CurrentImage"), "red.bmp");
}

TEST_F(TrayRun, TrayMenuAsAPanelUsesIt)
{
    StatusNotifierWatcher watcher;
    if (watcher.Address().isEmpty())
        BDC_CANNOT_RUN("dbus-daemon could not be started; the tray menu needs a session bus");
    // A day between steps: every change below comes from the menu.
    Pictures({ { "red.bmp", Red }, { "green.bmp", Green }, { "blue.bmp", Blue } }, 86400);
    std::unique_ptr<QProcess> tray = Start({ "--tray" }, watcher.Address());
    const QString item = watcher.WaitForItem(15000);
    ASSERT_FALSE(item.isEmpty()) << "the tray registered its icon with the watcher";
    const auto waitFor = [&](const std::function<bool()>& done) {
        QElapsedTimer wait;
        wait.start();
        while (!done() && wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return Near(Root(), Red); })) << "the log-on step first";

    std::map<QString, int> menu = watcher.MenuItems(item);
    for (const char* label : { "Next Wallpaper", "Pause Rotation", "Change Every", "Open Backdrop Cycle",
             "Start Slideshow", "Quit" })
        EXPECT_TRUE(menu.count(label)) << label;

    ASSERT_TRUE(watcher.Click(item, menu["Next Wallpaper"]));
    EXPECT_TRUE(waitFor([&] { return Near(Root(), Green); }));
    EXPECT_TRUE(waitFor([&] { return app.StoredValue("CurrentImage") == "green.bmp"; }));

    ASSERT_TRUE(watcher.Click(item, menu["Pause Rotation"]));
    EXPECT_TRUE(waitFor([&] { return watcher.MenuItems(item).count("Resume Rotation") == 1; }));
    // Paused, a new interval that has long run out changes nothing...
    const auto storeInterval = [&](std::uint32_t seconds) {
        RegistryFileStore(app.RegistryFile())
            .Write("Software\\Backdropcycle\\Setting", "Rotate Every", StoreValue::Number(seconds));
    };
    storeInterval(1);
    QThread::msleep(6500);
    EXPECT_TRUE(Near(Root(), Green));
    // ...until the rotation resumes: then, with no restart, every 5 s.
    ASSERT_TRUE(watcher.Click(item, menu["Pause Rotation"]));
    EXPECT_TRUE(waitFor([&] { return watcher.MenuItems(item).count("Pause Rotation") == 1; }));
    EXPECT_TRUE(waitFor([&] { return Near(Root(), Blue); })) << "the interval the window stored took effect";
    storeInterval(86400);

    // The tray may end before its answer to the click goes out.
    watcher.Click(item, menu["Quit"]);
    EXPECT_TRUE(tray->waitForFinished(10000)) << "Quit ends the tray";
    EXPECT_EQ(tray->exitCode(), 0);
    EXPECT_FALSE(tray->readAllStandardError().contains("shows no tray icons"));
    EXPECT_TRUE(Near(Root(), Blue)) << "the wallpaper stays as it was";
}

TEST_F(TrayRun, ALeftClickOpensTheWindowAndOffEndsTheTray)
{
    StatusNotifierWatcher watcher;
    if (watcher.Address().isEmpty())
        BDC_CANNOT_RUN("dbus-daemon could not be started; the tray icon needs a session bus");
    Pictures({ { "red.bmp", Red }, { "green.bmp", Green } }, 86400);
    std::unique_ptr<QProcess> tray = Start({ "--tray" }, watcher.Address());
    const QString item = watcher.WaitForItem(15000);
    ASSERT_FALSE(item.isEmpty()) << "the tray registered its icon with the watcher";

    ASSERT_TRUE(watcher.Activate(item));
    const qint64 window = WindowProcess(server.Name());
    EXPECT_NE(window, 0) << "a left click opens the window";
    if (window != 0)
        ::kill(static_cast<pid_t>(window), SIGTERM);

    // "Off", stored as the window's menu or the tray's own stores it, ends the tray.
    RegistryFileStore(app.RegistryFile())
        .Write("Software\\Backdropcycle\\Setting", "Rotate Every", StoreValue::Number(0));
    EXPECT_TRUE(tray->waitForFinished(10000)) << "Off ends the tray";
    EXPECT_EQ(tray->exitCode(), 0);
    const QByteArray said = tray->readAllStandardError();
    EXPECT_FALSE(said.contains("qt.") || said.contains("QSystemTrayIcon")) << said.toStdString();
}

TEST_F(TrayRun, WithoutATrayOneLineSaysSoAndQtSaysNothing)
{
    Pictures({ { "red.bmp", Red }, { "green.bmp", Green } }, 86400);
    // A platform without an X11 tray, as a Wayland session without a tray
    // host (GNOME) is.
    auto tray = std::make_unique<QProcess>();
    QProcessEnvironment env = app.Environment(server.Name());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tray->setProcessEnvironment(env);
    tray->start(app.AppFolder() + "Backdropcycle", { "--tray" });
    ASSERT_TRUE(tray->waitForStarted());
    QElapsedTimer wait;
    wait.start();
    while (!Near(Root(), Red) && wait.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_TRUE(Near(Root(), Red)) << "the log-on step first";
    RegistryFileStore(app.RegistryFile())
        .Write("Software\\Backdropcycle\\Setting", "Rotate Every", StoreValue::Number(0));
    ASSERT_TRUE(tray->waitForFinished(10000)) << "Off ends the tray";
    const QString said = QString::fromLocal8Bit(tray->readAllStandardError());
    // Our own lines only (this session has no bus either, which is said too),
    // and the missing tray said once.
    for (const QString& line : said.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith("Backdropcycle: ")) << said.toStdString();
    EXPECT_EQ(said.count("shows no tray icons"), 1) << said.toStdString();
}

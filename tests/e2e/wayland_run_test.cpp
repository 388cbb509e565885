// A Wayland session (headless sway): the window and the full-screen show run
// on Qt's Wayland platform, not through XWayland. The session offers no X
// display at all, so a window that fell back to X would never appear; sway's
// own tree says which shell each window came through.
#include "cannot_run.h"
#include "test_files.h"
#include "test_process.h"
#include "test_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int ScreenW = 640;
constexpr int ScreenH = 480;
const QString AppId = QStringLiteral("io.github.backdropcycle.Backdropcycle");

bool Red(QRgb pixel)
{
    // A pixel counts as red only when its red channel is above 200 and green and blue are both
    // below 60. Pure Qt::red (255, 0, 0) passes, and so do slightly blended shades.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The node of sway's tree that shows our window, once it is there.
std::optional<QJsonObject> FindWindow(const QJsonObject& node)
{
    if (node.value("app_id").toString() == AppId && node.value("visible").toBool())
        return node;
    // The search is depth-first: it walks the tiled children first, then the floating ones, and
    // returns the first visible node whose app_id matches. A full-screen window may sit in either
    // list.
    for (const char* children : { "nodes", "floating_nodes" })
        for (const QJsonValue& child : node.value(children).toArray())
            if (const auto found = FindWindow(child.toObject()))
                return found;
    return std::nullopt;
}

class WaylandRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!session.Missing().isEmpty())
            BDC_CANNOT_RUN(session.Missing().toStdString());
        if (!QFileInfo::exists(
                QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
            BDC_CANNOT_RUN("Qt's Wayland platform plugin (qt6-wayland) is not installed");
        // Others get search permission on the temporary root, so the unprivileged session user can
        // reach the home and app folders beneath it.
        QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFileDevice::ExeOther);
        QDir().mkpath(Home());
        QDir().mkpath(App());
        ASSERT_TRUE(QFile::copy(
            qEnvironmentVariable("BDC_BINARY_DIR") + "/app/Backdropcycle", App() + "Backdropcycle"));
        const QString pictures = App() + "pics/";
        ASSERT_TRUE(TestFiles::WritePicture(pictures + "a.bmp", 64, 48, Qt::red));
        ASSERT_TRUE(TestFiles::WritePicture(pictures + "b.bmp", 64, 48, Qt::red));
        // The settings file uses CRLF line endings. It names the picture folder, then lists both
        // red pictures under that folder's own key, each entry with a trailing comma.
        ASSERT_TRUE(TestFiles::WriteBytes(App() + "Backdropcycle.ini",
            "Image Path=" + pictures.toUtf8() + "\r\n" + pictures.toUtf8()
                + "=a.bmp,b.bmp,\r\nSelected Patterns=Pattern 1,Pattern 2,\r\nRotate Wallpaper "
                  "Timer=1,0,1\r\n"));
        // Both trees go to uid and gid 65534, so the session user can read and write them. A chown
        // that fails or exits non-zero stops the test here.
        QProcess chown;
        chown.start("chown", { "-R", "65534:65534", Home(), App() });
        ASSERT_TRUE(chown.waitForFinished());
        ASSERT_EQ(chown.exitCode(), 0);
    }
    void TearDown() override { StopProcess(m_app); }

    QString Home() const { return m_root.path() + "/home"; }
    QString App() const { return m_root.path() + "/app/"; }

    QProcessEnvironment UserEnvironment() const { return session.UserEnvironment(Home()); }

    void Start(const QStringList& arguments)
    {
        m_app.setProcessEnvironment(UserEnvironment());
        m_app.setProcessChannelMode(QProcess::MergedChannels);
        // The app runs as the session user through setpriv. Output channels are merged, so
        // WaitForWindow's readAll also reports anything the program printed to stderr.
        m_app.start("setpriv", session.AsSessionUser() + QStringList { App() + "Backdropcycle" } + arguments);
        ASSERT_TRUE(m_app.waitForStarted());
    }

    QJsonObject Tree() const
    {
        QProcess swaymsg;
        swaymsg.setProcessEnvironment(UserEnvironment());
        // If swaymsg fails or takes longer than 10 s, its output does not parse and fromJson
        // yields an empty object. FindWindow then finds nothing, and the caller simply polls
        // again.
        swaymsg.start("setpriv", session.AsSessionUser() + QStringList { "swaymsg", "-r", "-t", "get_tree" });
        swaymsg.waitForFinished(10000);
        return QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
    }

    // Our window in sway's tree, waited for; fails the test when it never shows.
    QJsonObject WaitForWindow()
    {
        QElapsedTimer clock;
        clock.start();
        // The loop polls every 100 ms for up to 20 s. It stops early if the app exits, so a crash
        // is reported at once with its output.
        while (clock.elapsed() < 20000 && m_app.state() == QProcess::Running) {
            if (const auto window = FindWindow(Tree()))
                return *window;
            QThread::msleep(100);
        }
        ADD_FAILURE() << "no window of ours appeared; the program said: " << m_app.readAll().toStdString();
        return {};
    }

    // Members are built in declaration order, so the session comes up before the app process, and
    // m_app is destroyed first.
    TestSession session { SessionKind::Sway, ScreenW, ScreenH };
    QTemporaryDir m_root;
    QProcess m_app;
};

} // namespace

TEST_F(WaylandRun, TheFullScreenShowIsANativeWindowCoveringTheOutput)
{
    Start({ "/s" });
    const QJsonObject window = WaitForWindow();
    EXPECT_EQ(window.value("shell").toString(), "xdg_shell") << "not through XWayland";
    // A value of 1 is sway's mode for full screen on a single output.
    EXPECT_EQ(window.value("fullscreen_mode").toInt(), 1);
    const QJsonObject rect = window.value("rect").toObject();
    EXPECT_EQ(QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                  rect.value("height").toInt()),
        QRect(0, 0, ScreenW, ScreenH));

    // The slideshow's red pictures reach every corner of the output.
    bool covered = false;
    QElapsedTimer clock;
    clock.start();
    // Five points are sampled: each corner inset by one pixel, plus the centre. With a 640 x 480
    // screen, that gives (1,1), (638,478), (320,240), (638,1) and (1,478). A null screenshot
    // counts as not covered.
    while (!covered && clock.elapsed() < 20000) {
        const QImage shot = session.Screenshot();
        covered = !shot.isNull() && Red(shot.pixel(1, 1)) && Red(shot.pixel(ScreenW - 2, ScreenH - 2))
            && Red(shot.pixel(ScreenW / 2, ScreenH / 2)) && Red(shot.pixel(ScreenW - 2, 1))
            && Red(shot.pixel(1, ScreenH - 2));
        QThread::msleep(100);
    }
    EXPECT_TRUE(covered) << "the show's pictures do not cover the output";
}

TEST_F(WaylandRun, TheWindowIsNativeAndNamedForItsLauncherEntry)
{
    // With no arguments the app opens its ordinary window, so mode 0 below means it is not full
    // screen.
    Start({});
    const QJsonObject window = WaitForWindow();
    EXPECT_EQ(window.value("shell").toString(), "xdg_shell") << "not through XWayland";
    EXPECT_EQ(window.value("name").toString(), "Backdrop Cycle");
    EXPECT_EQ(window.value("fullscreen_mode").toInt(), 0);
}

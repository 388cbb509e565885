// The normal and full-screen starts of the real executable on a real X server.
#include "app_run.h"
#include "cannot_run.h"
#include "test_audio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int ScreenW = 800;
constexpr int ScreenH = 600;

struct ShownWindow {
    unsigned long id = 0;
    QSize size;
};

// The window named Backdrop Cycle (the full-screen face goes by the
// application's name), once it is up. Qt also makes a 1 x 1
// group-leader window of the same name, so the largest one counts.
ShownWindow WaitForWindow(const QByteArray& display)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(display));
        info.setProcessEnvironment(env);
        info.start("xwininfo", { "-root", "-tree" });
        info.waitForFinished();
        const QString tree = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpression line(
            "(0x[0-9a-f]+) \"(?:Backdrop Cycle|Backdropcycle)\": \\(.*\\)\\s+(\\d+)x(\\d+)\\+");
        ShownWindow largest;
        for (const QRegularExpressionMatch& m : line.globalMatch(tree)) {
            const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
            if (size.width() * size.height() > largest.size.width() * largest.size.height())
                largest = { m.captured(1).toULong(nullptr, 16), size };
        }
        if (largest.size.width() > 1)
            return largest;
        QThread::msleep(100);
    }
    return {};
}

// What a window manager sends when the user clicks the close box.
void SendDeleteWindow(const QByteArray& display, unsigned long window)
{
    Display* d = XOpenDisplay(display.constData());
    ASSERT_NE(d, nullptr);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
    XCloseDisplay(d);
}

// The largest picture in a window's _NET_WM_ICON, which task bars and
// window switchers show: its width and height, or an empty size.
QSize LargestIcon(const QByteArray& display, unsigned long window)
{
    Display* d = XOpenDisplay(display.constData());
    if (!d)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QSize largest;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
            &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        // Each picture: width, height, then width * height pixels.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const QSize size(static_cast<int>(values[i]), static_cast<int>(values[i + 1]));
            if (size.width() > largest.width())
                largest = size;
            i += 2 + values[i] * values[i + 1];
        }
    }
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return largest;
}

// The icon as soon as the window carries it: Qt may set the property just
// after the window is first shown.
QSize WaitForIcon(const QByteArray& display, unsigned long window)
{
    QElapsedTimer waited;
    waited.start();
    QSize icon = LargestIcon(display, window);
    while (icon.width() < 64 && waited.elapsed() < 5000) {
        QThread::msleep(20);
        icon = LargestIcon(display, window);
    }
    return icon;
}

class WindowStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.Name().isEmpty())
            BDC_CANNOT_RUN("Xvfb did not start; the window starts need a real X server");
        process.setProcessEnvironment(app.Environment(server.Name()));
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
    QProcess process;
};

} // namespace

TEST_F(WindowStart, NormalWindowTakesTheStoredSizeAndItsCloseBoxStoresNoSize)
{
    const QString pictures = app.Root() + "/pictures/";
    QDir().mkpath(pictures);
    QFile(pictures + "a.jpg").open(QIODevice::WriteOnly);
    // The size is read as a number, whichever way it was written.
    const QByteArray settings
        = "Window Width=9000.0\r\nWindow Height= 6000 \r\nImage Path=" + pictures.toUtf8() + "\r\n";
    app.WriteSettings(settings);
    process.start(app.AppFolder() + "Backdropcycle", {});
    const ShownWindow window = WaitForWindow(server.Name());
    EXPECT_EQ(window.size, QSize(600, 400));
    ASSERT_NE(window.id, 0u);
    EXPECT_GE(WaitForIcon(server.Name(), window.id).width(), 64) << "the window carries the project's icon";

    SendDeleteWindow(server.Name(), window.id);
    ASSERT_TRUE(process.waitForFinished(10000)) << "the close box ends the program";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(app.Settings(), settings) << "closing by the close box writes nothing";
}

TEST_F(WindowStart, ScreenSaverStartFillsTheScreen)
{
    app.WriteSettings("Window Width=3000\r\nWindow Height=3000\r\n");
    process.start(app.AppFolder() + "Backdropcycle", { "/s" });
    const ShownWindow window = WaitForWindow(server.Name());
    EXPECT_EQ(window.size, QSize(ScreenW, ScreenH));
    EXPECT_GE(WaitForIcon(server.Name(), window.id).width(), 64) << "the full-screen show carries the icon";
}

TEST_F(WindowStart, ReadOnlySettingsFileIsReadButNeverWritten)
{
    // The picture folder is missing, so the start would store the default
    // folder in its place; the user made the file read-only to keep it.
    const QByteArray settings = "Image Path=/no/such/folder/\r\nWindow Width=9000\r\nWindow Height=6000\r\n";
    app.WriteSettings(settings);
    const QString file = app.AppFolder() + "Backdropcycle.ini";
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    process.start(app.AppFolder() + "Backdropcycle", {});
    const ShownWindow window = WaitForWindow(server.Name());
    EXPECT_EQ(window.size, QSize(600, 400)) << "the file's values are used";
    ASSERT_NE(window.id, 0u);
    SendDeleteWindow(server.Name(), window.id);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(app.Settings(), settings);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(said.count("Backdropcycle: "), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("read-only")) << said.toStdString();
}

TEST_F(WindowStart, SelectedMusicPlaysUntilTheCloseBoxEndsIt)
{
    const QString music = app.Root() + "/music/";
    ASSERT_TRUE(TestAudio::WriteWav(music + "long.wav", 120000));
    app.WriteSettings(
        "Music Path=" + music.toUtf8() + "\r\n" + music.toUtf8() + "=long.wav,\r\nMusic Volume=5,0,10\r\n");
    process.start(app.AppFolder() + "Backdropcycle", {});
    const ShownWindow window = WaitForWindow(server.Name());
    ASSERT_NE(window.id, 0u);

    // mpv names its threads; its audio output thread runs while a track
    // plays (into mpv's null output on a machine without sound).
    auto playing = [&] {
        const QDir tasks(QString("/proc/%1/task").arg(process.processId()));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + "/comm"));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "mpv/ao")
                return true;
        }
        return false;
    };
    QElapsedTimer clock;
    clock.start();
    while (!playing() && clock.elapsed() < 15000)
        QThread::msleep(100);
    ASSERT_TRUE(playing()) << "the selected track plays; the program said:\n"
                           << process.readAllStandardError().toStdString();

    SendDeleteWindow(server.Name(), window.id);
    ASSERT_TRUE(process.waitForFinished(10000)) << "closing ends the music and the program";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

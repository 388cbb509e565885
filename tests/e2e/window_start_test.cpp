// The normal and full-screen starts of the real executable on a real X server.
#include "app_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int ScreenW = 800;
constexpr int ScreenH = 600;

// Size of the window named Backdropcycle, once it is up. Qt also makes a 1 x 1
// group-leader window of the same name, so the largest one counts.
QSize WaitForWindow(const QByteArray& display)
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
        const QRegularExpression line("\"Backdropcycle\": \\(.*\\)\\s+(\\d+)x(\\d+)\\+");
        QSize largest;
        for (const QRegularExpressionMatch& m : line.globalMatch(tree)) {
            const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
            if (size.width() * size.height() > largest.width() * largest.height())
                largest = size;
        }
        if (largest.width() > 1)
            return largest;
        QThread::msleep(100);
    }
    return {};
}

class WindowStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.Name().isEmpty())
            GTEST_SKIP() << "Xvfb did not start; the window starts need a real X server";
    }
    QSize StartAndMeasure(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(app.Environment(server.Name()));
        process.start(app.AppFolder() + "Backdropcycle", arguments);
        const QSize size = WaitForWindow(server.Name());
        process.terminate();
        process.waitForFinished(5000);
        return size;
    }

    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
};

} // namespace

TEST_F(WindowStart, NormalWindowTakesTheStoredSizeAndWritesNothing)
{
    const QByteArray settings = "Window Width=9000\r\nWindow Height=6000\r\nImage Path=\r\n";
    app.WriteSettings(settings);
    EXPECT_EQ(StartAndMeasure({}), QSize(600, 400));
    EXPECT_TRUE(app.Settings().startsWith(settings.left(40)))
        << "closing without the exit command keeps the size";
    EXPECT_FALSE(app.Settings().contains("Window Width=9000\r\nWindow Height=6000\r\nImage Path=\r\n"))
        << "only the picture-folder fallback was stored";
}

TEST_F(WindowStart, ScreenSaverStartFillsTheScreen)
{
    app.WriteSettings("Window Width=3000\r\nWindow Height=3000\r\n");
    EXPECT_EQ(StartAndMeasure({ "/s" }), QSize(ScreenW, ScreenH));
}

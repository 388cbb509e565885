// The screen-saver start plays the slideshow over the whole screen and ends
// when the mouse moves, on a bare X server and under window managers, whose
// frames and panels must not show.
#include "app_run.h"
#include "cannot_run.h"
#include "test_process.h"
#include "test_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int ScreenW = 640;
constexpr int ScreenH = 480;

// The colour most of the screen shows, or none while it is mixed (a pattern
// half-way) or the screen cannot be read.
std::optional<QRgb> SolidColour(const TestSession& session)
{
    const QImage root = session.Screenshot();
    if (root.isNull())
        return std::nullopt;
    // The corners too: a frame or a panel would show there.
    const QPoint probes[] = { { ScreenW / 4, ScreenH / 4 }, { ScreenW / 2, ScreenH / 2 },
        { 3 * ScreenW / 4, 3 * ScreenH / 4 }, { ScreenW / 3, 2 * ScreenH / 3 }, { 1, 1 }, { ScreenW - 2, 1 },
        { 1, ScreenH - 2 }, { ScreenW - 2, ScreenH - 2 } };
    const QRgb first = root.pixel(probes[0]);
    for (const QPoint& p : probes)
        if (root.pixel(p) != first)
            return std::nullopt;
    return first;
}

QByteArray RunXdotool(const QByteArray& display, const QStringList& arguments)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    xdotool.setProcessEnvironment(env);
    xdotool.start("xdotool", arguments);
    xdotool.waitForFinished(5000);
    return xdotool.readAllStandardOutput();
}

} // namespace

// The real program in a session of the test's parameter, with an empty
// pictures folder of its own.
class ShowInSession : public ::testing::TestWithParam<SessionKind> {
protected:
    void SetUp() override
    {
        if (!session.Missing().isEmpty())
            BDC_CANNOT_RUN(session.Missing().toStdString());
        QDir().mkpath(pictures);
    }

    TestSession session { GetParam(), ScreenW, ScreenH };
    AppRun app;
    const QString pictures = app.Root() + "/pictures/";
};

class SlideshowStart : public ShowInSession { };

TEST_P(SlideshowStart, PlaysTheSelectedPicturesInOrderAndEndsOnMouseMoves)
{
    const struct {
        const char* name;
        QRgb colour;
    } files[] = { { "red.bmp", qRgb(220, 0, 0) }, { "green.bmp", qRgb(0, 200, 0) },
        { "blue.bmp", qRgb(0, 0, 230) } };
    for (const auto& f : files) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(f.colour);
        ASSERT_TRUE(image.save(pictures + f.name));
    }
    // Horizontal and vertical blinds cover the whole screen in about 1.5 s.
    app.WriteSettings("Image Path=" + pictures.toUtf8() + "\r\n" + pictures.toUtf8()
        + "=red.bmp,green.bmp,blue.bmp,\r\nSelected Patterns=Pattern 1,Pattern 3,\r\n"
          "Rotate Wallpaper Timer=1\r\n");

    QProcess process;
    process.setProcessEnvironment(app.Environment(session));
    process.start(app.AppFolder() + "Backdropcycle", { "/s" });
    ASSERT_TRUE(process.waitForStarted());

    // The second selected picture comes first, then the third, then the first.
    const QRgb expected[] = { files[1].colour, files[2].colour, files[0].colour };
    std::vector<QRgb> seen;
    QElapsedTimer clock;
    clock.start();
    while (seen.size() < 3 && clock.elapsed() < 30000) {
        const std::optional<QRgb> colour = SolidColour(session);
        const bool known
            = colour && std::find(std::begin(expected), std::end(expected), *colour) != std::end(expected);
        if (known && (seen.empty() || seen.back() != *colour))
            seen.push_back(*colour);
        QThread::msleep(40);
    }
    ASSERT_EQ(seen.size(), 3u) << "the screen did not go through the three pictures";
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], expected[i]) << "picture " << i;

    // A slight jolt is tolerated; moving on ends the show at once.
    for (int i = 0; i < 40; ++i)
        RunXdotool(
            session.Display(), { "mousemove", QString::number(100 + 7 * i), QString::number(100 + 5 * i) });
    EXPECT_TRUE(process.waitForFinished(5000)) << "still running after the mouse moved";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

class FullScreenUnderWindowManager : public ShowInSession { };

// The double-click on the preview of the normal window: the show covers the
// whole screen, no frame or panel left, and moving the mouse on ends it.
TEST_P(FullScreenUnderWindowManager, DoubleClickFillsTheScreenAndMouseMovesEndIt)
{
    const QRgb red = qRgb(220, 0, 0);
    for (const char* name : { "a.bmp", "b.bmp" }) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(red);
        ASSERT_TRUE(image.save(pictures + name));
    }
    // 600 x 400 pixels, which puts the preview's centre at (396, 171).
    app.WriteSettings("Window Width=9000\r\nWindow Height=6000\r\nImage Path=" + pictures.toUtf8() + "\r\n"
        + pictures.toUtf8()
        + "=a.bmp,b.bmp,\r\nSelected Patterns=Pattern 1,Pattern 3,\r\nRotate Wallpaper Timer=1\r\n");
    QProcess process;
    process.setProcessEnvironment(app.Environment(session));
    process.start(app.AppFolder() + "Backdropcycle", {});
    ASSERT_TRUE(process.waitForStarted());

    QString window;
    QElapsedTimer clock;
    clock.start();
    while (window.isEmpty() && clock.elapsed() < 15000) {
        QThread::msleep(100);
        window = QString::fromLatin1(
            RunXdotool(session.Display(), { "search", "--onlyvisible", "--name", "^Backdrop Cycle$" }))
                     .section('\n', 0, 0)
                     .trimmed();
    }
    ASSERT_FALSE(window.isEmpty()) << "the normal window did not show";
    // Past the animated show.
    QThread::msleep(800);
    RunXdotool(session.Display(),
        { "mousemove", "--window", window, "396", "171", "click", "--repeat", "2", "--delay", "80", "1" });

    bool filled = false;
    clock.restart();
    while (!filled && clock.elapsed() < 15000) {
        QThread::msleep(100);
        filled = SolidColour(session) == red;
    }
    EXPECT_TRUE(filled) << "the red pictures do not cover the whole screen";

    for (int i = 0; i < 40; ++i)
        RunXdotool(
            session.Display(), { "mousemove", QString::number(100 + 7 * i), QString::number(100 + 5 * i) });
    EXPECT_TRUE(process.waitForFinished(5000)) << "still running after the mouse moved";
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

class FullScreenFinalPicture : public ShowInSession { };

// The show presents only the parts of the screen that changed. Each picture
// is as large as the screen, so once its transition ends the screen must be
// that picture pixel for pixel: a part left out of a present would keep the
// previous picture. The patterns present a few blocks (12, 33), slanted bands
// (14) and the sweep that never yields (13).
TEST_P(FullScreenFinalPicture, EveryTransitionEndsWithTheWholePictureOnScreen)
{
    QImage a(ScreenW, ScreenH, QImage::Format_RGB32);
    QImage b(ScreenW, ScreenH, QImage::Format_RGB32);
    for (int y = 0; y < ScreenH; ++y)
        for (int x = 0; x < ScreenW; ++x) {
            a.setPixel(x, y, qRgb(x % 256, y % 256, (x / 40 + y / 40) % 2 ? 200 : 30));
            b.setPixel(x, y, qRgb(255 - y % 256, (x * 3) % 256, (x / 64) % 2 ? 60 : 220));
        }
    ASSERT_TRUE(a.save(pictures + "a.bmp"));
    ASSERT_TRUE(b.save(pictures + "b.bmp"));
    app.WriteSettings("Image Path=" + pictures.toUtf8() + "\r\n" + pictures.toUtf8()
        + "=a.bmp,b.bmp,\r\nSelected Patterns=Pattern 12,Pattern 13,Pattern 14,Pattern 33,\r\n"
          "Rotate Wallpaper Timer=1\r\n");

    QProcess process;
    process.setProcessEnvironment(app.Environment(session));
    process.start(app.AppFolder() + "Backdropcycle", { "/s" });
    ASSERT_TRUE(process.waitForStarted());

    // A screen that stays the same for a while is the pause after a
    // transition (once the first picture showed): it must be one of the
    // pictures, whole. Four transitions in turn, one of each pattern.
    QString shown;
    int stale = 0;
    bool started = false;
    QImage previous;
    int unchanged = 0;
    QElapsedTimer clock;
    clock.start();
    while (shown.size() < 4 && clock.elapsed() < 40000) {
        const QImage screen = session.Screenshot();
        unchanged = screen == previous ? unchanged + 1 : 0;
        previous = screen;
        const QChar now = screen == a ? 'a' : screen == b ? 'b' : QChar();
        started = started || !now.isNull();
        if (started && unchanged == 5) {
            if (now.isNull())
                ++stale;
            else if (shown.isEmpty() || shown.back() != now)
                shown += now;
        }
        QThread::msleep(50);
    }
    EXPECT_EQ(stale, 0) << "pauses showed a picture with parts of the one before";
    EXPECT_EQ(shown, QStringLiteral("baba"));
    StopProcess(process);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FullScreenFinalPicture,
    ::testing::Values(SessionKind::BareX, SessionKind::Openbox),
    [](const auto& info) { return std::string(TestSession::Name(info.param)); });

INSTANTIATE_TEST_SUITE_P(Sessions, FullScreenUnderWindowManager,
    ::testing::Values(SessionKind::Openbox, SessionKind::Xfce),
    [](const auto& info) { return std::string(TestSession::Name(info.param)); });

INSTANTIATE_TEST_SUITE_P(Sessions, SlideshowStart,
    ::testing::Values(SessionKind::BareX, SessionKind::Openbox, SessionKind::Xfce),
    [](const auto& info) { return std::string(TestSession::Name(info.param)); });

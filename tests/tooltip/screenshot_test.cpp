// Screenshots of the three ready-made looks on a real X server, for a person
// to look at. Runs only when BDC_TOOLTIP_SHOTS names a folder and the
// application runs on xcb, e.g.
//   BDC_TOOLTIP_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-noreset
//   -screen 0 1280x1024x24" tooltip_tests --gtest_filter='Screenshot*'
#include "tooltip/balloon_tooltip.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// How long a test waits for the tip to come or go before it calls that a
// failure: it goes on as soon as it happens, so a busy machine only waits longer.
constexpr int EventWaitMs = 30000;

namespace {
// The screen as the X server holds it, balloon shape included. (An xwd of
// the root window shows every Qt window that overlaps another as black under
// Xvfb, plain QLabel tooltips too, so the server is asked from here.)
bool GrabScreen(const QString& pngPath)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(pngPath);
}
} // namespace

TEST(Screenshot, ReadyMadeLooks)
{
    const QString folder = qEnvironmentVariable("BDC_TOOLTIP_SHOTS");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "set BDC_TOOLTIP_SHOTS and run under X";
    QDir().mkpath(folder);

    QWidget parent;
    parent.setWindowTitle("Backdropcycle");
    parent.setGeometry(60, 60, 420, 260);
    auto* layout = new QVBoxLayout(&parent);
    layout->addWidget(new QLabel("Image Path"));
    layout->addWidget(new QLineEdit("/home/user/Pictures/"));
    layout->addStretch();
    layout->addWidget(new QPushButton("&Set to Wallpaper"));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    CBalloonToolTip tip;
    const auto shot = [&](const char* name) {
        QTest::qWait(400);
        EXPECT_TRUE(GrabScreen(folder + "/" + name + ".png")) << name;
    };
    tip.ShowBalloonError(
        &parent, "Cannot open the picture", "The file is not a picture that can be read.", 1500, 900);
    shot("error");
    tip.ShowBalloonInfo(&parent, "Slideshow",
        "Click the preview to start or stop the slideshow of the checked pictures", 2400, 1500, 30);
    shot("info");
    // CloseBox is on now; the next window looks the same and still lets clicks through.
    tip.ShowBalloonInfo(&parent, "Slideshow", "Double-click for the full-screen slideshow", 2400, 1500, 0);
    shot("info-again");
    tip.ShowBalloonWarning(&parent, "Folder missing", "The picture folder was created again.", 4500, 3600);
    shot("warning");
    // Near the bottom of the screen the balloon goes above its point.
    parent.move(600, 780);
    QTest::qWait(200);
    tip.SetCentered(true);
    tip.ShowBalloonWarning(
        &parent, "Centred, above", "Tail in the middle, pointing down.", 3000, EventWaitMs);
    shot("warning-above-centred");
}

// Hover mode with real pointer events from the X server: the pointer is
// warped over a widget inside the parent and left to rest there.
TEST(Screenshot, HoverOverTheParent)
{
    // ctest runs this once more on the X server, as tooltip_hover_x11.
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "runs on a real X server only, as the ctest entry tooltip_hover_x11";
    QWidget parent;
    parent.setGeometry(100, 100, 360, 200);
    auto* layout = new QVBoxLayout(&parent);
    auto* edit = new QLineEdit("inside the parent");
    layout->addWidget(edit);
    QCursor::setPos(20, 20);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    CBalloonToolTip tip;
    tip.SetStyle(1);
    tip.SetIcon(1);
    tip.SetTitle("Hover");
    tip.SetTipText("Shown after the mouse rested");
    tip.SetDelayTime(100);
    tip.SetVisibleTime(800);
    tip.CreateToolTip(&parent);
    BalloonTipWindow* window = tip.Window();

    const QPoint rest = edit->mapToGlobal(edit->rect().center());
    QCursor::setPos(rest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, EventWaitMs));
    EXPECT_EQ(window->geometry().topLeft() + window->Geometry().tail.at(0), rest);
    // The tail's tip lies under the pointer; the tip must not take that for
    // the mouse leaving the parent and flicker.
    QTest::qWait(400);
    EXPECT_TRUE(window->isVisible());
    const QString folder = qEnvironmentVariable("BDC_TOOLTIP_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QTest::qWait(100);
        EXPECT_TRUE(GrabScreen(folder + "/hover.png"));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, EventWaitMs)) << "VisibleTime";

    // Leaving and coming back shows it again; leaving hides it.
    QCursor::setPos(20, 20);
    QTest::qWait(50);
    QCursor::setPos(rest + QPoint(5, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, EventWaitMs));
    QCursor::setPos(20, 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, EventWaitMs));
}

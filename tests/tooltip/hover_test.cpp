#include "tooltip/balloon_tooltip.h"
#include "tooltip/hover_tracker.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// Delays are kept short; the checks wait on the signals and on the order in
// which timers fire, never on how long a wait took.
TEST(HoverTracker, ShowsAfterRestingAndHidesAfterVisibleTime)
{
    HoverTracker tracker;
    tracker.SetDelayTime(100);
    tracker.SetVisibleTime(80);
    QSignalSpy shown(&tracker, &HoverTracker::ShowTip);
    QSignalSpy hidden(&tracker, &HoverTracker::HideTip);

    tracker.MouseEntered({ 10, 10 });
    // No event is handled while this thread sleeps, so nothing can fire yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Timers fire in the order of their deadlines however late the loop runs:
    // this one is due 25 ms after a wait that began at the entry, and 25 ms
    // before one that begins again at the move.
    int shownAtReference = -1;
    QTimer reference;
    reference.setTimerType(Qt::PreciseTimer);
    reference.setSingleShot(true);
    QObject::connect(
        &reference, &QTimer::timeout, [&] { shownAtReference = static_cast<int>(shown.count()); });
    reference.start(75);
    tracker.MouseMoved({ 12, 10 }); // moving restarts the wait
    tracker.MouseMoved({ 12, 10 }); // a repeated position does not
    ASSERT_TRUE(shown.wait(1000));
    EXPECT_EQ(shownAtReference, 0) << "the mouse had not rested long enough";
    EXPECT_EQ(shown.at(0).at(0).toPoint(), QPoint(12, 10));
    EXPECT_TRUE(tracker.TipUp());

    tracker.MouseMoved({ 30, 30 }); // moving with the tip up keeps it
    ASSERT_TRUE(hidden.wait(1000));
    EXPECT_FALSE(tracker.TipUp());

    // Not again while the mouse stays; again after it left and came back.
    tracker.MouseMoved({ 31, 30 });
    QTest::qWait(80);
    EXPECT_EQ(shown.count(), 1);
    tracker.MouseLeft();
    tracker.MouseEntered({ 5, 5 });
    EXPECT_TRUE(shown.wait(1000));
}

TEST(HoverTracker, ClickOrLeavingPutsTheTipAway)
{
    HoverTracker tracker;
    tracker.SetDelayTime(10);
    tracker.SetVisibleTime(10000);
    QSignalSpy shown(&tracker, &HoverTracker::ShowTip);
    QSignalSpy hidden(&tracker, &HoverTracker::HideTip);

    tracker.MouseEntered({ 1, 1 });
    ASSERT_TRUE(shown.wait(1000));
    tracker.Interrupted();
    EXPECT_EQ(hidden.count(), 1);

    tracker.MouseLeft();
    tracker.MouseEntered({ 1, 1 });
    ASSERT_TRUE(shown.wait(1000));
    tracker.MouseLeft();
    EXPECT_EQ(hidden.count(), 2);

    // A click before the tip came up cancels it.
    tracker.MouseEntered({ 1, 1 });
    tracker.Interrupted();
    QTest::qWait(40);
    EXPECT_EQ(shown.count(), 2);
}

// The whole path: events on the parent and on a widget inside it reach the
// tip window, which shows and hides itself.
TEST(HoverMode, TipWindowFollowsTheMouseOverTheParent)
{
    QWidget parent;
    parent.setGeometry(100, 100, 300, 200);
    auto* layout = new QVBoxLayout(&parent);
    auto* child = new QLabel("inside", &parent);
    layout->addWidget(child);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    CBalloonToolTip tip;
    tip.SetStyle(1);
    tip.SetTipText("Hover text");
    tip.SetDelayTime(30);
    tip.SetVisibleTime(150);
    tip.CreateToolTip(&parent);
    BalloonTipWindow* window = tip.Window();

    const QPoint local(50, 40);
    const QPoint global = parent.mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(&parent, &enter);
    QMouseEvent move(
        QEvent::MouseMove, child->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 1000));
    EXPECT_EQ(window->geometry().topLeft() + window->Geometry().tail.at(0), global) << "tail at the mouse";
    EXPECT_FALSE(tip.Shown()) << "hover showing is not Show";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 1000)) << "VisibleTime";

    // A click inside the parent before the delay keeps the tip down.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&parent, &leave);
    QApplication::sendEvent(&parent, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, child->mapFromGlobal(global), global, Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child, &press);
    QTest::qWait(80);
    EXPECT_FALSE(window->isVisible());

    // Changing VisibleTime reaches the running window: the tip now outlasts
    // the 150 ms it was made with.
    tip.SetVisibleTime(60000);
    QApplication::sendEvent(&parent, &leave);
    QApplication::sendEvent(&parent, &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 1000));
    QTest::qWait(300);
    EXPECT_TRUE(window->isVisible());
    QApplication::sendEvent(&parent, &leave);
    EXPECT_FALSE(window->isVisible()) << "leaving the parent hides it";
}

TEST(HoverMode, TrackingWindowIgnoresTheMouse)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    CBalloonToolTip tip;
    tip.SetTipText("On demand");
    tip.SetPopupOnDemand(true);
    tip.SetDelayTime(1);
    tip.CreateToolTip(&parent);
    const QPoint global = parent.mapToGlobal(QPoint(5, 5));
    QEnterEvent enter(QPoint(5, 5), QPoint(5, 5), global);
    QApplication::sendEvent(&parent, &enter);
    QTest::qWait(40);
    EXPECT_FALSE(tip.Window()->isVisible());
}

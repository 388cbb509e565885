/*
 * These tests check CBalloonToolTip, an object that stores tip properties and builds a
 * BalloonTipWindow from them when CreateToolTip is called. Some setters also reach a window that
 * already exists, while others take effect only at the next CreateToolTip; the tests pin down
 * which is which. Show places the tail's tip at a point given in the parent's client coordinates.
 * The ready-made looks (ShowBalloonError, Info, Warning and the Setup variants) set the icon,
 * colours, times and flags, and convert twips to pixels through BalloonPixelFromTwips. Colours are
 * packed values with red in the low byte, and 0 stands for the system tooltip colour when a window
 * is created.
 */
#include "tooltip/balloon_tooltip.h"
#include "tooltip/balloon_twips.h"
#include "tooltip/tip_colors.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {
// When no colour is set, the window falls back to the active palette's tooltip text and base
// colours. These two helpers read those palette colours for comparison.
QColor SystemTipText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipText);
}

QColor SystemTipBack()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

// A small shown parent window, as the main window would be.
std::unique_ptr<QWidget> MakeParent()
{
    // The parent is placed and shown, and the test waits until it is exposed, so that mapToGlobal
    // and screen() return real positions. EXPECT is used rather than ASSERT because gtest's ASSERT
    // macros only work in functions that return void.
    auto parent = std::make_unique<QWidget>();
    parent->setGeometry(100, 120, 320, 240);
    parent->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    return parent;
}

QPoint TailTipOnScreen(const BalloonTipWindow& window)
{
    // geometry() is the widget's rectangle on the screen, and Geometry() is the balloon layout in
    // window coordinates. Their sum is the tail tip's position on the screen.
    return window.geometry().topLeft() + window.Geometry().tail.at(0);
}
} // namespace

TEST(CBalloonToolTip, DefaultsAfterCreation)
{
    // The object is const to show that every getter works on a const object. A window exists only
    // after CreateToolTip, and colours of 0 mean that none was set.
    const CBalloonToolTip tip;
    EXPECT_FALSE(tip.CloseBox());
    EXPECT_FALSE(tip.Shown());
    EXPECT_EQ(tip.MaxLength(), 0);
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_EQ(tip.DelayTime(), 100);
    EXPECT_EQ(tip.Icon(), 0);
    EXPECT_EQ(tip.ForeColor(), 0u);
    EXPECT_EQ(tip.Title(), "");
    EXPECT_FALSE(tip.PopupOnDemand());
    EXPECT_EQ(tip.BackColor(), 0u);
    EXPECT_EQ(tip.TipText(), "");
    EXPECT_EQ(tip.Style(), 0);
    EXPECT_FALSE(tip.Centered());
    EXPECT_EQ(tip.Window(), nullptr);
}

TEST(CBalloonToolTip, CreateToolTipAppliesEveryProperty)
{
    QWidget parent;
    CBalloonToolTip tip;
    tip.SetStyle(1);
    tip.SetCloseBox(true);
    tip.SetIcon(2);
    tip.SetTitle("Careful");
    tip.SetTipText("Some text");
    tip.SetForeColor(RgbValue(0x12, 0x34, 0x56));
    tip.SetBackColor(RgbValue(0xC0, 0xFF, 0xC0));
    tip.SetVisibleTime(1234);
    tip.SetDelayTime(77);
    // CreateToolTip returns 0 when the window is made.
    EXPECT_EQ(tip.CreateToolTip(&parent), 0);

    ASSERT_NE(tip.Window(), nullptr);
    const TipWindowState& s = tip.Window()->State();
    EXPECT_TRUE(s.balloon);
    EXPECT_EQ(s.icon, 2);
    EXPECT_EQ(s.title, "Careful");
    EXPECT_EQ(s.tipText, "Some text");
    // RgbValue packs red into the low byte. The window must unpack it into the same red, green and
    // blue.
    EXPECT_EQ(s.textColor, QColor(0x12, 0x34, 0x56)) << "red is the low byte";
    EXPECT_EQ(s.backColor, QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(s.visibleTimeMs, 1234);
    EXPECT_EQ(s.delayTimeMs, 77);
    EXPECT_EQ(tip.Window()->Owner(), &parent);
    EXPECT_FALSE(tip.Window()->isVisible()) << "creating does not show";
}

TEST(CBalloonToolTip, ToolFlagsFollowCenteredAndPopupOnDemand)
{
    struct Case {
        bool centered, popupOnDemand;
        int flags;
    };
    // These are the expected toolFlags values for each combination of Centered and PopupOnDemand.
    // Hover mode is on exactly when PopupOnDemand is off.
    const Case cases[]
        = { { true, true, 35 }, { true, false, 19 }, { false, true, 289 }, { false, false, 17 } };
    QWidget parent;
    for (const Case& c : cases) {
        CBalloonToolTip tip;
        tip.SetCentered(c.centered);
        tip.SetPopupOnDemand(c.popupOnDemand);
        tip.CreateToolTip(&parent);
        EXPECT_EQ(tip.Window()->State().toolFlags, c.flags) << c.centered << c.popupOnDemand;
        EXPECT_EQ(tip.Window()->State().HoverMode(), !c.popupOnDemand);
    }
}

// Which property changes reach a window that exists, and which wait for the
// next CreateToolTip.
TEST(CBalloonToolTip, ChangesOnAnExistingWindow)
{
    QWidget parent;
    CBalloonToolTip tip;
    tip.CreateToolTip(&parent);
    BalloonTipWindow* window = tip.Window();
    // This is a copy of the state at creation. Later checks compare against it to show that
    // certain setters left the window untouched.
    const TipWindowState before = window->State();

    tip.SetVisibleTime(2500);
    tip.SetForeColor(RgbValue(0, 0, 0xC0));
    tip.SetBackColor(RgbValue(0xFF, 0xFF, 0xC0));
    tip.SetTipText("now");
    // Visible time, both colours and the text are forwarded to the live window as soon as they are
    // set.
    EXPECT_EQ(window->State().visibleTimeMs, 2500);
    EXPECT_EQ(window->State().textColor, QColor(0, 0, 0xC0));
    EXPECT_EQ(window->State().backColor, QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(window->State().tipText, "now");

    // Wait for the next window.
    tip.SetDelayTime(300);
    tip.SetStyle(1);
    tip.SetCentered(true);
    tip.SetPopupOnDemand(true);
    tip.SetCloseBox(true);
    // The delay, style, centring, popup mode and close box are only stored until the next window
    // is created.
    EXPECT_EQ(window->State().delayTimeMs, before.delayTimeMs);
    EXPECT_EQ(window->State().balloon, before.balloon);
    EXPECT_EQ(window->State().toolFlags, before.toolFlags);

    // A title needs an icon to reach the window, and an icon a title.
    tip.SetTitle("Heading");
    // Setting a title on a live window with icon 0 has no visible effect yet.
    EXPECT_EQ(window->State().title, "") << "icon 0: nothing changes until CreateToolTip";
    EXPECT_EQ(tip.Title(), "Heading") << "the property still reads back what was set";
    // A non-zero icon sends both the icon and the stored title to the window.
    tip.SetIcon(3);
    EXPECT_EQ(window->State().icon, 3);
    EXPECT_EQ(window->State().title, "Heading");
    tip.SetIcon(0);
    tip.SetTitle("");
    // Going back to icon 0 with an empty title is not forwarded, so the window keeps icon 3 and
    // "Heading".
    EXPECT_EQ(window->State().icon, 3) << "taking the icon away waits for CreateToolTip";
    EXPECT_EQ(window->State().title, "Heading");

    // Black set on an existing window is sent, unlike at creation.
    tip.SetBackColor(0);
    // On a live window, 0 means black. Only CreateToolTip treats 0 as "use the system colour".
    EXPECT_EQ(window->State().backColor, QColor(Qt::black));

    // Recreating the window applies every stored value, including the delay, style, flags and the
    // latest icon 0 and empty title.
    tip.CreateToolTip(&parent);
    EXPECT_EQ(tip.Window()->State().delayTimeMs, 300);
    EXPECT_TRUE(tip.Window()->State().balloon);
    EXPECT_EQ(tip.Window()->State().toolFlags, 35);
    EXPECT_EQ(tip.Window()->State().icon, 0);
    EXPECT_EQ(tip.Window()->State().title, "");
}

TEST(CBalloonToolTip, TitleWithoutIconIsStillAppliedAtCreation)
{
    QWidget parent;
    CBalloonToolTip tip;
    tip.SetTitle("Only a title");
    tip.CreateToolTip(&parent);
    // At creation, a title is applied even without an icon, unlike a title set on a live window.
    EXPECT_EQ(tip.Window()->State().title, "Only a title");
    EXPECT_EQ(tip.Window()->State().icon, 0);
}

TEST(CBalloonToolTip, ZeroColoursKeepTheSystemColoursAtCreation)
{
    auto parent = MakeParent();
    CBalloonToolTip tip;
    tip.SetStyle(1);
    tip.SetTipText("System colours");
    tip.SetPopupOnDemand(true);
    tip.CreateToolTip(parent.get());
    BalloonTipWindow* window = tip.Window();
    // Both colours are 0, so the state holds no colour and the window reports the palette colours.
    EXPECT_FALSE(window->State().textColor.has_value());
    EXPECT_FALSE(window->State().backColor.has_value());
    EXPECT_EQ(window->TextColor(), SystemTipText());
    EXPECT_EQ(window->BackColor(), SystemTipBack());

    // And on screen: a pixel inside the body, clear of text and outline.
    tip.Show(20, 20);
    const QImage shot = window->grab().toImage();
    const QRect body = window->Geometry().body;
    // This point is four pixels inside the body's bottom-right corner. It is away from the text,
    // which starts at the top-left, and from the outline.
    const QPoint inside(body.right() - 4, body.bottom() - 4);
    EXPECT_EQ(shot.pixelColor(inside), SystemTipBack());

    tip.SetBackColor(RgbValue(0xC0, 0xFF, 0xC0));
    // Setting the back colour repaints the shown window straight away.
    EXPECT_EQ(window->grab().toImage().pixelColor(inside), QColor(0xC0, 0xFF, 0xC0));
}

TEST(CBalloonToolTip, DestroyWithoutWindowOnlyClearsShown)
{
    CBalloonToolTip tip;
    // Show works without a window: it only sets the Shown flag.
    tip.Show(10, 10);
    EXPECT_TRUE(tip.Shown()) << "Show marks the flag even without a window";
    tip.SetTitle("kept");
    // Destroy clears Shown and the window but keeps every property. A second call is harmless.
    tip.Destroy();
    EXPECT_FALSE(tip.Shown());
    EXPECT_EQ(tip.Window(), nullptr);
    EXPECT_EQ(tip.Title(), "kept");
    tip.Destroy();
    EXPECT_FALSE(tip.Shown());
}

TEST(CBalloonToolTip, CreateReplacesAndDestroyRemovesTheWindow)
{
    QWidget parent;
    CBalloonToolTip tip;
    tip.CreateToolTip(&parent);
    // A QPointer becomes null once its object is deleted, which lets the test see that the first
    // window was destroyed.
    QPointer<BalloonTipWindow> first = tip.Window();
    tip.Show(5, 5);
    tip.CreateToolTip(&parent);
    EXPECT_TRUE(first.isNull()) << "the previous window is destroyed";
    EXPECT_TRUE(tip.Shown()) << "only Destroy clears Shown";
    QPointer<BalloonTipWindow> second = tip.Window();
    ASSERT_FALSE(second.isNull());
    tip.Destroy();
    EXPECT_TRUE(second.isNull());
    // No tip window is left among the parent's children.
    EXPECT_EQ(parent.findChildren<BalloonTipWindow*>().size(), 0);
}

TEST(CBalloonToolTip, OutlivesItsParentWindow)
{
    CBalloonToolTip tip;
    {
        QWidget parent;
        tip.CreateToolTip(&parent);
        tip.SetTipText("x");
    }
    // Deleting the parent takes the tip window with it, and Window() then returns null. The later
    // calls run with no window and must still leave Shown cleared at the end.
    EXPECT_EQ(tip.Window(), nullptr);
    tip.SetTipText("after");
    tip.SetVisibleTime(1);
    tip.Show(1, 1);
    tip.Destroy();
    EXPECT_FALSE(tip.Shown());
}

// The way the main window holds it: the object is the window's child and so
// is the tip window, and both go when the window does.
TEST(CBalloonToolTip, OwnedByTheWindowItTipsFor)
{
    auto parent = std::make_unique<QWidget>();
    // Both the tip object and its window belong to the parent. Resetting the parent deletes both,
    // which both QPointers then show.
    QPointer<CBalloonToolTip> tip = new CBalloonToolTip(parent.get());
    tip->ShowBalloonError(parent.get(), "Title", "text", 300, 300);
    QPointer<BalloonTipWindow> window = tip->Window();
    parent.reset();
    EXPECT_TRUE(tip.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST(CBalloonToolTip, ShowPointsTheTailAtTheClientPoint)
{
    auto parent = MakeParent();
    CBalloonToolTip tip;
    tip.SetStyle(1);
    tip.SetTipText("Here");
    tip.SetPopupOnDemand(true);
    tip.CreateToolTip(parent.get());
    tip.Show(40, 30);
    BalloonTipWindow* window = tip.Window();
    EXPECT_TRUE(tip.Shown());
    EXPECT_TRUE(window->isVisible());
    // Show takes the point in the parent's client coordinates. The window stores it in global
    // coordinates as trackPoint.
    const QPoint expected = parent->mapToGlobal(QPoint(40, 30));
    EXPECT_EQ(window->State().trackPoint, expected);
    EXPECT_EQ(TailTipOnScreen(*window), expected);

    // The point itself is left uncovered, whichever way the tail points.
    EXPECT_EQ(window->Geometry().side, TailSide::Top);
    // The window's mask leaves out the tail's tip pixel, so the pointed-at point stays uncovered,
    // while the body's centre is inside the mask.
    EXPECT_FALSE(window->mask().contains(window->Geometry().tail.at(0)));
    EXPECT_TRUE(window->mask().contains(window->Geometry().body.center()));
    const QRect screen = parent->screen()->availableGeometry();
    // This is a point two rows above the bottom of the available screen, converted into parent
    // coordinates. There is no room below it, so the balloon must go above.
    tip.Show(40, parent->mapFromGlobal(QPoint(0, screen.bottom() - 2)).y());
    EXPECT_EQ(window->Geometry().side, TailSide::Bottom);
    EXPECT_FALSE(window->mask().contains(window->Geometry().tail.at(0)));

    // Moving a shown tip follows the new point; hiding the parent hides it.
    tip.Show(200, 100);
    EXPECT_EQ(TailTipOnScreen(*window), parent->mapToGlobal(QPoint(200, 100)));
    // Hiding the parent hides the tip window, but the object's Shown flag stays set.
    parent->hide();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(tip.Shown()) << "Shown tells whether Show ran since Destroy";
}

TEST(CBalloonToolTip, TipWithoutTextDoesNotShow)
{
    auto parent = MakeParent();
    CBalloonToolTip tip;
    tip.SetPopupOnDemand(true);
    tip.SetTitle("Title only");
    tip.SetIcon(1);
    tip.CreateToolTip(parent.get());
    tip.Show(10, 10);
    // A title and an icon are not enough: without tip text, Show leaves the window hidden.
    EXPECT_FALSE(tip.Window()->isVisible());
    tip.SetTipText("text");
    tip.Show(10, 10);
    EXPECT_TRUE(tip.Window()->isVisible());
    tip.SetTipText("");
    // Clearing the text hides a tip that is already showing.
    EXPECT_FALSE(tip.Window()->isVisible());
}

TEST(CBalloonToolTip, HugeTitleAndTextKeepWithinTheScreenWidth)
{
    auto parent = MakeParent();
    CBalloonToolTip tip;
    // This call uses a maxLength of 0, a point at 600,600 twips, and a very long title and text.
    // The checks then require the window to stay within the available screen width.
    tip.ShowBalloonInfo(
        parent.get(), QString("Title ").repeated(200), QString("word ").repeated(300), 600, 600, 0);
    const QRect screen = parent->screen()->availableGeometry();
    const QRect window = tip.Window()->geometry();
    EXPECT_GE(window.left(), screen.left());
    EXPECT_LE(window.right(), screen.right()) << "long lines wrap, a long title is cut short";
}

TEST(CBalloonToolTip, ReadyMadeLooks)
{
    auto parent = MakeParent();
    const QScreen* screen = parent->screen();
    // The point is converted from twips to pixels with the screen's logical DPI for each axis. The
    // ready-made looks must do the same when they place the tail.
    const auto pixel = [&](double twips, bool horizontal) {
        return BalloonPixelFromTwips(
            twips, horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
    };
    struct Look {
        const char* name;
        int icon;
        QColor text, back;
    };
    // These are the icon and colours each look must produce. The info look keeps the system text
    // colour.
    const Look error { "error", 3, QColor(0xFF, 0, 0), QColor(0xC0, 0xFF, 0xFF) };
    const Look info { "info", 1, SystemTipText(), QColor(0xC0, 0xFF, 0xC0) };
    const Look warning { "warning", 2, QColor(0, 0, 0xC0), QColor(0xFF, 0xFF, 0xC0) };
    const auto check = [&](CBalloonToolTip& tip, const Look& look, double x, double y) {
        SCOPED_TRACE(look.name);
        BalloonTipWindow* window = tip.Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->State().balloon);
        EXPECT_EQ(window->State().icon, look.icon);
        EXPECT_EQ(window->State().title, "Title");
        EXPECT_EQ(window->TextColor(), look.text);
        EXPECT_EQ(window->BackColor(), look.back);
        EXPECT_EQ(window->State().toolFlags, 289) << "tracking, off-centre";
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(tip.Shown());
        EXPECT_EQ(TailTipOnScreen(*window), parent->mapToGlobal(QPoint(pixel(x, true), pixel(y, false))));
    };

    CBalloonToolTip tip;
    tip.ShowBalloonError(parent.get(), "Title", "Something failed", 1515, 1215);
    // The error look is placed at 1515 x 1215 twips. Its tail tip must land on that point once
    // converted to pixels.
    check(tip, error, 1515, 1215);
    EXPECT_EQ(tip.Window()->State().tipText, "Something failed");

    tip.ShowBalloonInfo(parent.get(), "Title", "the quick brown fox", 3000, 600, 10);
    check(tip, info, 3000, 600);
    // The last argument to ShowBalloonInfo, 10 here, breaks the text into lines separated by CRLF.
    EXPECT_EQ(tip.Window()->State().tipText, "the quick\r\nbrown\r\nfox") << "wrapped to maxLength";
    // The info look also sets a visible time of 10000 ms and a delay of 500 ms, and it turns
    // CloseBox on.
    EXPECT_EQ(tip.Window()->State().visibleTimeMs, 10000);
    EXPECT_EQ(tip.Window()->State().delayTimeMs, 500);
    EXPECT_TRUE(tip.CloseBox());

    // ReloadBalloonInfo replaces the text and the point and keeps the info look.
    tip.ReloadBalloonInfo("Updated", 450, 450);
    check(tip, info, 450, 450);
    EXPECT_EQ(tip.Window()->State().tipText, "Updated");

    tip.ShowBalloonWarning(parent.get(), "Title", "Watch out", 1500, 1500);
    check(tip, warning, 1500, 1500);
    // The warning window must still let clicks pass through, even though CloseBox is still on from
    // the info look.
    EXPECT_TRUE(tip.Window()->windowFlags() & Qt::WindowTransparentForInput)
        << "CloseBox, left on by the info look, does not make the next tip catch clicks";
}

TEST(CBalloonToolTip, SetupLooksWaitForTheMouse)
{
    QWidget parent;
    CBalloonToolTip tip;
    tip.BalloonWarningSetup(&parent, "Warn", "text");
    // The Setup looks create the window without showing it. They use the flags for hover mode
    // without centring, 17, as in the combinations table above.
    EXPECT_EQ(tip.Window()->State().toolFlags, 17) << "hover mode";
    EXPECT_EQ(tip.Window()->State().icon, 2);
    EXPECT_FALSE(tip.Window()->isVisible());
    EXPECT_FALSE(tip.Shown());

    // With maxLength 0 the text is left unwrapped.
    tip.BalloonInfoSetup(&parent, "Info", "one two three", 0);
    EXPECT_EQ(tip.Window()->State().tipText, "one two three");
    EXPECT_EQ(tip.Window()->State().toolFlags, 17);
    EXPECT_FALSE(tip.Window()->isVisible());
}

TEST(Twips, BalloonPixelConversion)
{
    struct Case {
        double twips, dpi;
        int pixel;
    };
    // The expected pixel is twips × dpi / 1440, minus one, rounded half to even. For example, 22.5
    // twips at 96 dpi gives 1.5, less one gives 0.5, which rounds to 0.
    const Case cases[] = {
        { 1500, 96, 99 }, // 15 twips per pixel, then one less
        { 15, 96, 0 },
        { 0, 96, -1 },
        { 22.5, 96, 0 }, // 0.5 rounds to the even neighbour
        { 37.5, 96, 2 }, // 1.5 likewise
        { 1200, 120, 99 }, // 12 twips per pixel
        { 1440, 192, 191 }, // 7.5 twips per pixel
        { 1500, 0, 99 }, // no dpi reported: taken as 96
        { std::nan(""), 96, 0 },
        { 1e300, 96, std::numeric_limits<int>::max() },
        { -1e300, 96, std::numeric_limits<int>::min() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BalloonPixelFromTwips(c.twips, c.dpi), c.pixel) << c.twips << " twips at " << c.dpi;
}

TEST(TipColors, ValuesAndSystemForm)
{
    EXPECT_EQ(ColorFromValue(RgbValue(0xFF, 0, 0)), QColor(0xFF, 0, 0));
    // The low byte is red (FF), the next is green (FF) and the third is blue (C0).
    EXPECT_EQ(ColorFromValue(0x00C0FFFFu), QColor(0xFF, 0xFF, 0xC0)) << "blue in the third byte";
    // The two system constants must map to the palette's tooltip colours rather than to fixed
    // colours.
    EXPECT_EQ(ColorFromValue(TipColors::SystemToolTipText), SystemTipText());
    EXPECT_EQ(ColorFromValue(TipColors::SystemToolTipBack), SystemTipBack());
}

/*
 * Tests LayoutController, which places the main window's controls at the twip positions MainLayout
 * computes and handles dragging of the splitter bar. Pixels converts both edges of a twip
 * rectangle and takes their difference, so widths come from rounded edges rather than a rounded
 * width. Send feeds a left-button mouse event at x, y 2 to SplitterEvent and expects it to be
 * handled.
 */
#include "controller_fixture.h"
#include "core/screen_twips.h"
#include "display/preview_widget.h"
#include "mainwindow/layout_controller.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QRect Pixels(const MainLayout::Rect& r)
{
    const int left = Twips::ToPixels(r.Left);
    const int top = Twips::ToPixels(r.Top);
    return QRect(
        left, top, Twips::ToPixels(r.Left + r.Width) - left, Twips::ToPixels(r.Top + r.Height) - top);
}

void Send(LayoutController& layout, QEvent::Type type, int x)
{
    QMouseEvent event(type, QPointF(x, 2), QPointF(x, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(layout.SplitterEvent(&event));
}
} // namespace

TEST(LayoutController, PlacesTheControlsAtTheLayoutsNumbers)
{
    ControllerFixture f;
    int redrawn = 0;
    // The callback counts redraw requests.
    LayoutController layout(f.controls, f.state, [&] { ++redrawn; });
    // PixelSize turns 12000 by 8000 twips into a pixel size for the resize.
    f.window.resize(layout.PixelSize(12000, 8000));
    EXPECT_EQ(layout.WidthTwips(), Twips::FromPixels(f.window.width()));
    layout.Arrange();

    const MainLayout::Geometry& g = layout.Geometry();
    // The stored geometry is exactly MainLayout's output for the window's frame size in twips.
    EXPECT_EQ(g,
        MainLayout::ArrangeControls(Twips::FromPixels(f.window.frameGeometry().width()),
            Twips::FromPixels(f.window.frameGeometry().height()), false, layout.CaptionMetrics()));
    EXPECT_EQ(f.controls.lstImages->geometry(), Pixels(g.lstImages));
    EXPECT_EQ(f.controls.Pd->geometry(), Pixels(g.Preview));
    EXPECT_EQ(f.controls.Ps.Size(), f.controls.Pd->size());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.controls.cmdOperation[i]->geometry(), Pixels(g.cmdOperation[i])) << i;
    // The longest caption a button can carry fits the width it was given.
    EXPECT_GE(g.cmdOperation[1].Width, layout.CaptionMetrics().ButtonWidth[1]);

    // In full screen the preview takes the whole window; nothing else moves.
    const QRect list = f.controls.lstImages->geometry();
    f.state.Mode = DisplayMode::FullScreen;
    layout.Arrange();
    EXPECT_EQ(f.controls.Pd->geometry(), f.window.rect());
    EXPECT_EQ(f.controls.lstImages->geometry(), list);
    EXPECT_EQ(redrawn, 0) << "the caller draws after a layout pass";
}

TEST(LayoutController, SplitterDragIsClampedAndAppliedOnRelease)
{
    ControllerFixture f;
    int redrawn = 0;
    LayoutController layout(f.controls, f.state, [&] { ++redrawn; });
    f.window.resize(layout.PixelSize(12000, 8000));
    layout.Arrange();
    const int width = Twips::FromPixels(f.window.frameGeometry().width());

    // A press on the splitter shows the drag bar.
    Send(layout, QEvent::MouseButtonPress, 0);
    EXPECT_TRUE(f.controls.picSplitter->isVisibleTo(&f.window));
    // Dragged far past the right edge, the bar stops where the handle can be reached.
    Send(layout, QEvent::MouseMove, 100000);
    // Any x far past the right edge clamps to the same place, so clamping 1000000 twips gives the
    // expected position.
    const int clamped = MainLayout::ClampSplitterBar(1000000, width);
    EXPECT_EQ(layout.Geometry().picSplitter.Left, clamped);
    EXPECT_EQ(f.controls.picSplitter->x(), Twips::ToPixels(clamped));

    // Release hides the bar, applies the clamped position to the layout and asks for exactly one
    // redraw.
    Send(layout, QEvent::MouseButtonRelease, 100000);
    EXPECT_FALSE(f.controls.picSplitter->isVisibleTo(&f.window));
    EXPECT_EQ(layout.Geometry().imgSplitter.Left,
        MainLayout::ApplySplitter(layout.Geometry(), clamped, width).imgSplitter.Left);
    EXPECT_EQ(f.controls.Pd->geometry(), Pixels(layout.Geometry().Preview));
    EXPECT_EQ(redrawn, 1);

    // An Enter event is not one SplitterEvent handles.
    QEvent other(QEvent::Enter);
    EXPECT_FALSE(layout.SplitterEvent(&other));
}

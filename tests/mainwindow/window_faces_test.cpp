/*
 * Tests WindowFaces: RevealedPart's rectangle for a given fraction of a window size, and the
 * full-screen layout, which drops the title and frame, hides every control but the preview and
 * asks for one arrangement.
 */
#include "controller_fixture.h"
#include "display/preview_widget.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(WindowFaces, TheRevealGrowsFromTheCentre)
{
    // At 0.5 of 400 by 200 the shown rectangle is 200 by 100 at (100, 50); at 0 it is one pixel at
    // the centre, and a 1 by 1 window stays whole.
    const struct {
        QSize size;
        double part;
        QRect shown;
    } cases[] = {
        { { 400, 200 }, 0.0, { 200, 100, 1, 1 } },
        { { 400, 200 }, 0.5, { 100, 50, 200, 100 } },
        { { 400, 200 }, 1.0, { 0, 0, 400, 200 } },
        { { 1, 1 }, 0.25, { 0, 0, 1, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowFaces::RevealedPart(c.size, c.part), c.shown) << c.part;
}

TEST(WindowFaces, FullScreenLeavesOnlyThePreview)
{
    ControllerFixture f;
    f.window.setWindowTitle("Backdrop Cycle");
    f.faces.ShowNormal(QSize(600, 400));
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_TRUE(f.window.windowFlags() & Qt::WindowStaysOnTopHint);

    f.faces.EnterFullScreenLayout();
    EXPECT_EQ(f.arranged, 1);
    EXPECT_TRUE(f.window.isFullScreen());
    EXPECT_TRUE(f.window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.window.windowTitle(), "");
    for (QWidget* control : f.controls.AllButPreview())
        EXPECT_FALSE(control->isVisible()) << control->accessibleName().toStdString();
    EXPECT_TRUE(f.controls.Pd->isVisible());

    f.faces.ShowAnimated(false);
    EXPECT_FALSE(f.window.isVisible());
}

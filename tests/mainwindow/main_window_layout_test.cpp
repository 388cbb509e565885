/*
 * Checks the main window's layout in twips against the geometry MainLayout computes. It covers
 * where the list, splitter, preview and buttons sit after a layout pass, after a splitter drag
 * followed by a resize, and in the full-screen face. Pixel positions are converted to twips at the
 * screen's DPI and compared within 15 twips, one pixel at 96 DPI. The tests also check that a
 * layout pass sets the timer to SkipOne while a drag does not.
 */
#include "app/session_factories.h"
#include "core/screen_twips.h"
#include "display/main_layout.h"
#include "display/preview_widget.h"
#include "main_fixture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/layout_controller.h"
#include "mainwindow/window_faces.h"
#include "media/media_list_widget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
int Twip(int pixels)
{
    // Converts at the screen's DPI; at 96 DPI one pixel is 15 twips.
    return Twips::FromPixels(pixels, Twips::Dpi());
}

// The window's outer width in twips, frame included, which the rules use.
int OuterWidth(const QWidget& window)
{
    return Twip(window.frameGeometry().width());
}

// Whether two controls' rectangles share any pixel.
bool Overlap(const QWidget* a, const QWidget* b)
{
    return a->geometry().intersects(b->geometry());
}
} // namespace

TEST(MainWindowLayout, PlacesEveryControlAndSkipsATick)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Backdrop Cycle");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    // RunSteps is set first so a change to SkipOne shows that ArrangeControls skips the next tick.
    window.Timer1().SetState(TickState::RunSteps);
    window.ArrangeControls();
    EXPECT_EQ(window.Timer1().State(), TickState::SkipOne);
    // The preview's picture is drawn at its new size in the same pass.
    EXPECT_EQ(window.Controls().Pd->Box().Image().size(), window.Controls().Pd->size());
    EXPECT_EQ(window.Controls().Ps.Size(), window.Controls().Pd->size());

    const MainLayout::Geometry& g = window.Layout().Geometry();
    // The splitter sits at a third of the outer width, rounded by Nearest. The list runs from 80
    // twips to 110 short of the splitter, and the preview starts 90 past it.
    const int third = MainLayout::Nearest(OuterWidth(window) / 3.0);
    EXPECT_EQ(g.imgSplitter.Left, third);
    EXPECT_NEAR(Twip(window.Controls().lstImages->x()), 80, 15);
    EXPECT_NEAR(Twip(window.Controls().lstImages->width()), third - 110, 15);
    EXPECT_NEAR(Twip(window.Controls().Pd->x()), third + 90, 15);
    EXPECT_NEAR(
        Twip(window.Controls().Pd->width()), MainLayout::Nearest(OuterWidth(window) * 2.0 / 3.0 - 300), 15);
    EXPECT_NEAR(Twip(window.Controls().cmdOperation[0]->x()), g.cmdOperation[0].Left, 15);

    // Nothing a user sees overlaps, and every caption fits its button.
    const QWidget* controls[] = { window.Controls().Pathlabel, window.Controls().lblPath,
        window.Controls().lstImages, window.Controls().hsclImageSelection, window.Controls().Pd,
        window.Controls().cmdOperation[0], window.Controls().cmdOperation[1],
        window.Controls().cmdOperation[2], window.Controls().cmdOperation[3] };
    // Each control must lie inside the client area and share no pixel with any other control.
    for (const QWidget* a : controls) {
        EXPECT_TRUE(window.rect().contains(a->geometry())) << a->objectName().toStdString();
        for (const QWidget* b : controls) {
            if (a == b)
                continue;
            EXPECT_FALSE(Overlap(a, b))
                << a->objectName().toStdString() << " / " << b->objectName().toStdString();
        }
    }
    // sizeHint width is what the caption needs, so a narrower button would cut its caption off.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(window.Controls().cmdOperation[i]->width(),
            window.Controls().cmdOperation[i]->sizeHint().width());
}

TEST(MainWindowLayout, SplitterDragThenResize)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* handle = window.Controls().imgSplitter;
    window.Timer1().SetState(TickState::RunSteps);

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 50));
    EXPECT_TRUE(window.Controls().picSplitter->isVisible());
    // Drag the bar 100 pixels (1500 twips) to the right of the handle.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), handle->mapToGlobal(QPointF(0, 50)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    const int bar = window.Layout().Geometry().imgSplitter.Left + 1500;
    EXPECT_NEAR(Twip(window.Controls().picSplitter->x()), bar, 15);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(100, 50));
    // Releasing the button ends the drag and hides the moving bar.
    EXPECT_FALSE(window.Controls().picSplitter->isVisible());
    EXPECT_EQ(window.Timer1().State(), TickState::RunSteps) << "a drag is not a layout pass";

    const MainLayout::Geometry& g = window.Layout().Geometry();
    EXPECT_EQ(g.imgSplitter.Left, bar);
    // The list ends 110 twips before the new bar, and the preview fills the outer width less the
    // list width and 450 twips.
    EXPECT_EQ(g.lstImages.Width, bar - 110);
    EXPECT_EQ(g.Preview.Left, bar + 90);
    EXPECT_EQ(g.Preview.Width, OuterWidth(window) - (bar - 110) - 450);
    EXPECT_NEAR(Twip(window.Controls().lstImages->width()), bar - 110, 15);
    EXPECT_NEAR(Twip(window.Controls().Pd->x()), bar + 90, 15);
    EXPECT_EQ(window.Controls().Pd->Box().Image().size(), window.Controls().Pd->size());

    // Any resize puts the splitter back at a third of the width, dropping the dragged position,
    // and counts as a layout pass.
    window.resize(window.width() + 60, window.height());
    EXPECT_EQ(window.Layout().Geometry().imgSplitter.Left, MainLayout::Nearest(OuterWidth(window) / 3.0));
    EXPECT_EQ(window.Timer1().State(), TickState::SkipOne);
}

TEST(MainWindowLayout, FullScreenShowsOnlyThePreview)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SetTag("3");
    window.Faces().EnterFullScreenLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // The preview fills the whole client area, and its image is rendered at the window size.
    EXPECT_EQ(window.Controls().Pd->geometry(), window.rect());
    EXPECT_EQ(window.Controls().Pd->Box().Image().size(), window.size());
    const QWidget* hidden[] = { window.Controls().Pathlabel, window.Controls().lblPath,
        window.Controls().lstImages, window.Controls().hsclImageSelection, window.Controls().imgSplitter,
        window.Controls().picSplitter, window.Controls().cmdOperation[0], window.Controls().cmdOperation[1],
        window.Controls().cmdOperation[2], window.Controls().cmdOperation[3] };
    for (const QWidget* w : hidden)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

#include "frm_main.h"
#include "main_fixture.h"
#include "main_layout.h"
#include "media_list_widget.h"
#include "preview_widget.h"
#include "screen_twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
int Twip(int pixels)
{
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
    frmMain window(f.settings, f.registry, f.appFolder);
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Backdrop Cycle");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    window.SetTickState(0);
    window.ArrangeControls();
    EXPECT_EQ(window.TickState(), 2);
    // The preview's picture is drawn at its new size in the same pass.
    EXPECT_EQ(window.Pd()->Box().Image().size(), window.Pd()->size());
    EXPECT_EQ(window.Ps().Size(), window.Pd()->size());

    const MainLayout::Geometry& g = window.LayoutGeometry();
    const int third = MainLayout::Nearest(OuterWidth(window) / 3.0);
    EXPECT_EQ(g.imgSplitter.Left, third);
    EXPECT_NEAR(Twip(window.lstImages()->x()), 80, 15);
    EXPECT_NEAR(Twip(window.lstImages()->width()), third - 110, 15);
    EXPECT_NEAR(Twip(window.Pd()->x()), third + 90, 15);
    EXPECT_NEAR(Twip(window.Pd()->width()), MainLayout::Nearest(OuterWidth(window) * 2.0 / 3.0 - 300), 15);
    EXPECT_NEAR(Twip(window.cmdOperation(0)->x()), g.cmdOperation[0].Left, 15);

    // Nothing a user sees overlaps, and every caption fits its button.
    const QWidget* controls[] = { window.Pathlabel(), window.lblPath(), window.lstImages(),
        window.hsclImageSelection(), window.Pd(), window.cmdOperation(0), window.cmdOperation(1),
        window.cmdOperation(2), window.cmdOperation(3) };
    for (const QWidget* a : controls) {
        EXPECT_TRUE(window.rect().contains(a->geometry())) << a->objectName().toStdString();
        for (const QWidget* b : controls) {
            if (a == b)
                continue;
            EXPECT_FALSE(Overlap(a, b))
                << a->objectName().toStdString() << " / " << b->objectName().toStdString();
        }
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(window.cmdOperation(i)->width(), window.cmdOperation(i)->sizeHint().width());
}

TEST(MainWindowLayout, SplitterDragThenResize)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder);
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* handle = window.imgSplitter();
    window.SetTickState(0);

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 50));
    EXPECT_TRUE(window.picSplitter()->isVisible());
    // Drag the bar 100 pixels (1500 twips) to the right of the handle.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), handle->mapToGlobal(QPointF(0, 50)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    const int bar = window.LayoutGeometry().imgSplitter.Left + 1500;
    EXPECT_NEAR(Twip(window.picSplitter()->x()), bar, 15);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_FALSE(window.picSplitter()->isVisible());
    EXPECT_EQ(window.TickState(), 0) << "a drag is not a layout pass";

    const MainLayout::Geometry& g = window.LayoutGeometry();
    EXPECT_EQ(g.imgSplitter.Left, bar);
    EXPECT_EQ(g.lstImages.Width, bar - 110);
    EXPECT_EQ(g.Preview.Left, bar + 90);
    EXPECT_EQ(g.Preview.Width, OuterWidth(window) - (bar - 110) - 450);
    EXPECT_NEAR(Twip(window.lstImages()->width()), bar - 110, 15);
    EXPECT_NEAR(Twip(window.Pd()->x()), bar + 90, 15);
    EXPECT_EQ(window.Pd()->Box().Image().size(), window.Pd()->size());

    window.resize(window.width() + 60, window.height());
    EXPECT_EQ(window.LayoutGeometry().imgSplitter.Left, MainLayout::Nearest(OuterWidth(window) / 3.0));
    EXPECT_EQ(window.TickState(), 2);
}

TEST(MainWindowLayout, FullScreenShowsOnlyThePreview)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder);
    window.ShowNormal(12000, 8000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SetTag("3");
    window.EnterFullScreenLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.Pd()->geometry(), window.rect());
    EXPECT_EQ(window.Pd()->Box().Image().size(), window.size());
    const QWidget* hidden[] = { window.Pathlabel(), window.lblPath(), window.lstImages(),
        window.hsclImageSelection(), window.imgSplitter(), window.picSplitter(), window.cmdOperation(0),
        window.cmdOperation(1), window.cmdOperation(2), window.cmdOperation(3) };
    for (const QWidget* w : hidden)
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

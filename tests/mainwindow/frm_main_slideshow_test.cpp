/*
 * Tests the slideshow in the main window over a folder of three one-colour bitmaps, all ticked. A
 * right press on the preview opens a menu whose action toggles play and stop, and a left press
 * starts the show. Each step draws the next picture into the preview, and closing ends a running
 * pattern step. Full screen closes on a double-click, on Escape or after enough mouse moves.
 * SlideshowFixture writes the pictures and settings before any window is built, and OpenWindow
 * hands back a window already initialized and exposed.
 */
#include "app/session_factories.h"
#include "display/preview_widget.h"
#include "main_fixture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/slideshow_controller.h"
#include "media/media_list_widget.h"
#include "test_files.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window over a folder of three one-colour pictures, all selected, with
// the given patterns selected and no pause between pictures.
struct SlideshowFixture : MainFixture {
    // Ends with a slash because file names are appended to it, and the same string is the settings
    // key for the ticked list.
    QString pics = dir.path() + "/pics/";
    explicit SlideshowFixture(const QString& patterns)
    {
        TestFiles::WritePicture(pics + "a.bmp", 40, 30, Qt::red);
        TestFiles::WritePicture(pics + "b.bmp", 40, 30, Qt::green);
        TestFiles::WritePicture(pics + "c.bmp", 40, 30, Qt::blue);
        settings.Table().SetSettingValue("Image Path", pics);
        settings.Table().SetSettingValue(pics, "a.bmp,b.bmp,c.bmp,");
        settings.Table().SetSettingValue("Selected Patterns", patterns);
    }

    // The normal window, started and on screen.
    std::unique_ptr<frmMain> OpenWindow()
    {
        auto window = std::make_unique<frmMain>(settings, registry, appFolder, SessionWindowFactories());
        window->Initialize();
        window->ShowNormal(9000, 6000);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
};

// Samples the top-left corner, a point a third of the way down the middle and the bottom-right
// corner, and compares each exactly, so a blended or shifted pixel at any sample fails the check.
bool Filled(const QImage& image, const QColor& colour)
{
    for (const QPoint p : { QPoint(0, 0), QPoint(image.width() / 2, image.height() / 3),
             QPoint(image.width() - 1, image.height() - 1) })
        if (image.pixelColor(p) != colour)
            return false;
    return !image.isNull();
}

} // namespace

TEST(frmMainSlideshow, PreviewPressesAndMenuStartAndStopTheShow)
{
    SlideshowFixture f("Pattern 1,Pattern 3,");
    const auto owned = f.OpenWindow();
    frmMain& window = *owned;

    // A right press on the preview opens ImageMenu, and the PlayPatterns caption says what
    // triggering it will do next.
    QTest::mousePress(window.Controls().Pd, Qt::RightButton);
    EXPECT_EQ(window.Slideshow().PlayPatterns()->text(), "Play Patterns");
    EXPECT_TRUE(window.Slideshow().ImageMenu()->isVisible());
    // The open menu is hidden by hand and its action is then triggered directly rather than
    // clicked.
    window.Slideshow().ImageMenu()->hide();
    window.Slideshow().PlayPatterns()->trigger();
    EXPECT_TRUE(window.Slideshow().Player().IsPlaying());

    // Pressed again while playing, the same action now reads as a stop.
    QTest::mousePress(window.Controls().Pd, Qt::RightButton);
    EXPECT_EQ(window.Slideshow().PlayPatterns()->text(), "Stop Playing Patterns");
    window.Slideshow().ImageMenu()->hide();
    window.Slideshow().PlayPatterns()->trigger();
    EXPECT_FALSE(window.Slideshow().Player().IsPlaying());

    // A left press on the preview starts the show without going through the menu.
    QTest::mousePress(window.Controls().Pd, Qt::LeftButton);
    EXPECT_TRUE(window.Slideshow().Player().IsPlaying());
}

TEST(frmMainSlideshow, AStepDrawsTheNextPictureIntoThePreview)
{
    SlideshowFixture f("Pattern 1,Pattern 3,");
    const auto owned = f.OpenWindow();
    frmMain& window = *owned;
    QTest::mousePress(window.Controls().Pd, Qt::LeftButton);

    // The first step lands on b.bmp, so the preview's source is tagged with its path.
    EXPECT_TRUE(window.Slideshow().PlayNextSlide());
    EXPECT_EQ(window.Controls().Ps.Tag(), f.pics + "b.bmp");
    // The drawn image has the widget's own size, so the picture is scaled to fill the preview.
    EXPECT_EQ(window.Controls().Pd->Box().Image().size(), window.Controls().Pd->size());
    EXPECT_TRUE(Filled(window.Controls().Pd->Box().Image(), Qt::green));
    EXPECT_TRUE(window.Slideshow().PlayNextSlide());
    EXPECT_TRUE(Filled(window.Controls().Pd->Box().Image(), Qt::blue));
}

TEST(frmMainSlideshow, ClosingDuringAPatternEndsTheStepAtOnce)
{
    // Fireworks run for about a minute and a pause of 100 s follows.
    SlideshowFixture f("Pattern 41,Pattern 41,");
    // A 100 s pause between pictures, far beyond the 5 s probe below.
    f.settings.Table().SetSettingValue("Rotate Wallpaper Timer", "100");
    const auto owned = f.OpenWindow();
    frmMain& window = *owned;
    QTest::mousePress(window.Controls().Pd, Qt::LeftButton);

    bool stillRunning = false;
    // Both timers can only fire while PlayNextSlide runs events. The close comes at 200 ms and the
    // probe at 5000 ms, so a step that went on after the close is caught by the probe.
    QTimer::singleShot(200, &window, [&] { window.close(); });
    QTimer::singleShot(5000, &window, [&] { stillRunning = window.Slideshow().Player().StepRunning(); });
    window.Slideshow().PlayNextSlide();
    EXPECT_FALSE(stillRunning) << "the step went on after the window closed";
    EXPECT_TRUE(Filled(window.Controls().Pd->Box().Image(), Qt::green))
        << "a stopped pattern shows the whole picture";
}

TEST(frmMainSlideshow, DoubleClickGoesFullScreenAndTheThirtySecondMoveCloses)
{
    SlideshowFixture f("Pattern 1,Pattern 3,");
    const auto owned = f.OpenWindow();
    frmMain& window = *owned;

    // Over the normal window's preview the mouse may move at will.
    QTest::mousePress(window.Controls().Pd, Qt::LeftButton);
    // x alternates between 10 and 11, so each of the forty calls is a real move.
    for (int move = 1; move <= 40; ++move)
        QTest::mouseMove(window.Controls().Pd, QPoint(10 + move % 2, 10));
    ASSERT_TRUE(window.isVisible()) << "the normal window closed on mouse moves";
    // Moves over the normal window are not even counted.
    EXPECT_EQ(window.Slideshow().Player().MouseMoveCount(), 0);

    // A double-click switches to the full screen show: the timer runs steps, the show plays and
    // the pointer is hidden.
    QTest::mouseDClick(window.Controls().Pd, Qt::LeftButton);
    EXPECT_EQ(window.Tag(), "3");
    EXPECT_EQ(window.Timer1().State(), TickState::RunSteps);
    EXPECT_TRUE(window.Slideshow().Player().IsPlaying());
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor) << "no pointer over the playing show";

    // Thirty-one small moves are tolerated, and the window must stay open after each one.
    for (int move = 1; move <= 31; ++move) {
        QTest::mouseMove(window.Controls().Pd, QPoint(10 + move % 2, 10));
        ASSERT_TRUE(window.isVisible()) << "move " << move;
    }
    // The next move, a larger jump to 40,40, closes the full screen window.
    QTest::mouseMove(window.Controls().Pd, QPoint(40, 40));
    EXPECT_FALSE(window.isVisible());

    // In full screen a double-click ends the application as well.
    frmMain second(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    second.Initialize();
    // This window is opened straight into the full screen show, without ShowNormal.
    second.ShowFullScreenSlideshow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QTest::mouseDClick(second.Controls().Pd, Qt::LeftButton);
    EXPECT_FALSE(second.isVisible());
}

TEST(frmMainSlideshow, EscapeEndsTheFullScreenShowButNotTheNormalWindow)
{
    SlideshowFixture f("Pattern 1,Pattern 3,");
    const auto owned = f.OpenWindow();
    frmMain& window = *owned;
    // Escape on the window and on the list both leave the normal window open.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(window.Controls().lstImages, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());

    frmMain show(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    show.Initialize();
    // The tag is set to the same value the double-click gave the first window, before the full
    // screen show opens.
    show.SetTag("3");
    show.ShowFullScreenSlideshow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    QTest::keyClick(&show, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible());
}

/*
 * Tests ListController on its own, built by ListFixture over ControllerFixture's controls and
 * services, with a button-update callback that counts its calls. The cases cover how each list
 * mode shows its folder controls and reload caption, and previewing by left press. They also cover
 * copying dropped files in folder modes only, storing music ticks at once, and keeping the step
 * pace when a list walk and a slideshow pause overlap.
 */
#include "controller_fixture.h"
#include "display/preview_widget.h"
#include "file_ops_fixture.h"
#include "files/file_operations.h"
#include "mainwindow/list_controller.h"
#include "mainwindow/main_popup_menu.h"
#include "media/list_mode.h"
#include "media/list_walk.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
struct ListFixture : ControllerFixture {
    int buttonUpdates = 0;
    // Members initialize in declaration order after the base, so buttonUpdates exists and the
    // fixture's objects are built before the controller takes them.
    ListController list { controls, library, selections, music, slideshow, timer, [this] { ++buttonUpdates; },
        turns };
};
} // namespace

TEST(ListController, ModesShowTheirFolderControlsAndReloadCaption)
{
    ListFixture f;
    // Shown so that isVisible reflects each control's own visibility.
    f.window.show();
    // Each case calls one show handler through a member pointer. The Patterns row expects the
    // caption "&Reload Images", ampersand included, with the button disabled.
    const struct {
        void (ListController::*show)();
        ListMode mode;
        const char* what;
        bool folderControls;
        QString reloadCaption;
        bool reloadEnabled;
    } cases[] = {
        { &ListController::ShowPatterns_Click, ListMode::Patterns, "Patterns", false, "&Reload Images",
            false },
        { &ListController::ShowMusic_Click, ListMode::Music, "Music", true, "Reload Music", true },
        { &ListController::ShowImages_Click, ListMode::Images, "Images", true, "Reload Images", true },
    };
    for (const auto& c : cases) {
        (f.list.*c.show)();
        EXPECT_EQ(f.library.Mode(), c.mode) << c.what;
        EXPECT_EQ(f.controls.lblPath->isVisible(), c.folderControls) << c.what;
        EXPECT_EQ(f.controls.Pathlabel->isVisible(), c.folderControls) << c.what;
        EXPECT_EQ(f.controls.PopupMenu->PopupMenuItem[0]->isVisible(), c.folderControls);
        EXPECT_EQ(f.controls.cmdOperation[3]->text(), c.reloadCaption);
        EXPECT_EQ(f.controls.cmdOperation[3]->isEnabled(), c.reloadEnabled);
    }
    EXPECT_EQ(f.controls.lstImages->count(), 0) << "the private picture folder is empty";
}

TEST(ListController, ALeftPressOnAPictureRowPreviewsIt)
{
    ListFixture f;
    const QString folder = f.ListPictures({ "a.bmp", "b.bmp" });
    // Widget and drawing box are both set to 40 by 30.
    f.controls.Pd->resize(40, 30);
    f.controls.Pd->Box().SetSize(QSize(40, 30));

    // A right press on row 1 neither previews nor updates the buttons.
    f.list.lstImages_MouseDown(Qt::RightButton, 1);
    EXPECT_EQ(f.buttonUpdates, 0);
    EXPECT_FALSE(f.controls.cmdOperation[2]->isEnabled());

    f.list.lstImages_MouseDown(Qt::LeftButton, 1);
    EXPECT_EQ(f.controls.Ps.Tag(), folder + "b.bmp");
    EXPECT_TRUE(f.controls.cmdOperation[2]->isEnabled());
    EXPECT_EQ(f.buttonUpdates, 1);

    // Below the rows nothing is previewed, but the buttons are brought up to date.
    f.list.lstImages_MouseDown(Qt::LeftButton, -1);
    EXPECT_EQ(f.controls.Ps.Tag(), folder + "b.bmp");
    EXPECT_EQ(f.buttonUpdates, 2);
}

TEST(ListController, FilesDroppedOnTheListAreCopiedInOnlyInAFolderMode)
{
    ListFixture f;
    const QString folder = f.ListPictures({ "old.bmp" });
    const QString source = f.dir.path() + "/elsewhere/new.jpg";
    TestFiles::WritePicture(source, 4, 4, Qt::red);
    // A local file URL and a web URL, CRLF-separated; only the local file is expected to show up
    // in the folder.
    const QByteArray uriList = QUrl::fromLocalFile(source).toEncoded() + "\r\nhttps://example.com/x.jpg\r\n";

    emit f.controls.lstImages->UriListDropped(uriList);
    QCoreApplication::processEvents();
    // SettleCopies waits for the copying to end; the new file then heads the list.
    ASSERT_TRUE(SettleCopies(f.list.FileOps()));
    EXPECT_TRUE(QFile::exists(folder + "new.jpg"));
    EXPECT_EQ(f.controls.lstImages->RowText(0), "new.jpg");

    // Removed, so the second drop in Patterns mode can be seen to copy nothing.
    QFile::remove(folder + "new.jpg");
    f.list.ShowPatterns_Click();
    emit f.controls.lstImages->UriListDropped(uriList);
    QCoreApplication::processEvents();
    ASSERT_TRUE(SettleCopies(f.list.FileOps()));
    EXPECT_FALSE(QFile::exists(folder + "new.jpg"));
}

TEST(ListController, ATickMadeInMusicModeIsStored)
{
    ListFixture f;
    const QString tunes = ControllerFixture::MakeFolder(f.dir.path() + "/tunes/");
    for (const QString name : { "a.mp3", "b.wav" })
        TestFiles::WriteBytes(tunes + name, "x");
    f.settings.Table().SetSettingValue("Music Path", tunes);
    f.list.ShowMusic_Click();
    ASSERT_EQ(f.library.Mode(), ListMode::Music);
    ASSERT_EQ(f.controls.lstImages->count(), 2);

    f.window.show();
    f.controls.lstImages->setFocus();
    f.controls.lstImages->setCurrentRow(1);
    QTest::keyClick(f.controls.lstImages, Qt::Key_Space);
    ASSERT_TRUE(f.controls.lstImages->IsChecked(1));
    // The value under the folder's key lists only b.wav, comma-ended.
    EXPECT_EQ(f.settings.Table().GetSettingValue(tunes), "b.wav,");
    EXPECT_TRUE(TestFiles::ReadBytes(f.settings.FilePath()).contains((tunes + "=b.wav,\r\n").toUtf8()))
        << "written at once, not at the next press";
}

TEST(ListController, AWalkDuringAPauseAndAPauseDuringAWalkKeepTheirOwnPace)
{
    ListFixture f;
    f.ListPictures({ "a.bmp", "b.bmp", "c.bmp" });
    // A 1 s pause between slides, hence the 995 ms lower bounds below.
    f.settings.Table().SetSettingValue("Rotate Wallpaper Timer", "1");
    QElapsedTimer clock;
    QList<qint64> visits;
    QObject::connect(f.controls.lstImages, &QListWidget::currentRowChanged, [&](int row) {
        if (row >= 0)
            visits << clock.elapsed();
    });
    QSignalSpy walked(&f.list.Walk(), &ListWalk::Finished);
    // Consecutive row visits must be at least StepMs apart, less 5 ms for timer slack.
    const auto expectPace = [&](const char* what) {
        ASSERT_EQ(visits.size(), 3) << what << ": every row visited";
        for (int i = 1; i < visits.size(); ++i)
            EXPECT_GE(visits[i] - visits[i - 1], ListWalk::StepMs - 5) << what << ", row " << i;
    };

    // Ctrl+A while the slideshow pauses.
    clock.start();
    // The walk starts 50 ms into the pause, from a timer that fires while Pause is still waiting.
    QTimer::singleShot(50, [&] { f.list.StepThroughList(); });
    EXPECT_TRUE(f.slideshow.Pause());
    EXPECT_GE(clock.elapsed(), 995) << "the pause lasts its interval";
    // The walk may have finished during the pause already.
    ASSERT_TRUE(walked.count() == 1 || walked.wait(10000));
    expectPace("walk during a pause");

    // A slideshow pause that starts while the list is walked.
    visits.clear();
    clock.restart();
    f.list.StepThroughList();
    qint64 paused = -1;
    // Here the pause starts 100 ms into the walk, and paused records how long Pause held.
    QTimer::singleShot(100, [&] {
        const qint64 start = clock.elapsed();
        f.slideshow.Pause();
        paused = clock.elapsed() - start;
    });
    ASSERT_TRUE(walked.wait(10000));
    // paused stays -1 until Pause has returned, so this waits for that.
    QTRY_VERIFY_WITH_TIMEOUT(paused >= 0, 10000);
    EXPECT_GE(paused, 995) << "no pictures back to back";
    expectPace("pause during a walk");
}

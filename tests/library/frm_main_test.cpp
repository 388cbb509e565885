/*
 * Drives the main window built over one AppSettings in a temporary folder. The exit button's mouse
 * press stores the window size in twips and writes the file, while other closes and key presses
 * leave it untouched. A right press on the background opens a one-item menu whose Properties entry
 * opens a dialog. The picture list shows only the listed pictures, with check marks from the
 * settings, and the tooltip is made once.
 */
#include "app_settings.h"
#include "balloon_tooltip.h"
#include "frm_main.h"
#include "frm_properties.h"
#include "media_folder.h"
#include "test_files.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct MainFixture {
    QTemporaryDir dir;
    // Each fixture gets its own temporary directory, so the settings file starts absent and the
    // tests share nothing.
    AppSettings settings { dir.filePath("Backdropcycle.ini") };
};
} // namespace

TEST(frmMain, ExitCommandStoresTheSizeInTwipsAndWritesTheFile)
{
    MainFixture f;
    TestFiles::WriteBytes(f.settings.FilePath(), "Music Volume=5,0,10\r\n");
    f.settings.Load();
    frmMain window(f.settings);
    // 7200 by 4500 twips come out as a 480 by 300 pixel window, 15 twips to a pixel.
    window.ShowNormal(7200, 4500);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(480, 300));

    QTest::mousePress(window.cmdOperation(0), Qt::LeftButton);
    // The stored size is appended after the loaded line, and each entry ends in CRLF.
    EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()),
        "Music Volume=5,0,10\r\nWindow Width=7200\r\nWindow Height=4500\r\n");
}

TEST(frmMain, OtherClosesWriteNothingAndKeysDoNotPressButtons)
{
    MainFixture f;
    TestFiles::WriteBytes(f.settings.FilePath(), "A=1\r\n");
    f.settings.Load();
    frmMain window(f.settings);
    window.ShowNormal(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A stored size of 0 by 0 gives the smallest window the layout allows.
    EXPECT_EQ(window.size(), window.minimumSizeHint().expandedTo(window.minimumSize()))
        << "no stored size gives the smallest window";
    // The animated click and the Space key are not mouse presses on the button, and the test
    // expects neither, nor the close, to change the file.
    window.cmdOperation(0)->animateClick();
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::qWait(50);
    window.close();
    EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()), "A=1\r\n");
}

TEST(frmMain, BackgroundPressOpensTheWindowMenuWithProperties)
{
    MainFixture f;
    frmMain window(f.settings);
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(2, 2));
    ASSERT_TRUE(window.FormMenu()->isVisible());
    ASSERT_EQ(window.FormMenu()->actions().size(), 1);
    EXPECT_EQ(window.FormMenu()->actions().front()->text(), "Properties");
    window.FormMenu()->actions().front()->trigger();
    window.FormMenu()->hide();
    const auto dialogs = window.findChildren<frmProperties*>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front()->isVisible());
    dialogs.front()->hide();
}

TEST(frmMain, ListShowsThePicturesWithTheirCheckMarks)
{
    MainFixture f;
    const QString folder = f.dir.path() + "/pics/";
    // notes.txt and d.jpeg are written too, but the expected rows leave them out.
    for (const char* name : { "b.jpg", "A.bmp", "c.GIF", "notes.txt", "d.jpeg" })
        TestFiles::WriteBytes(folder + name, "x");
    // The check marks for a folder are kept under the folder's own path as the key, as a
    // comma-separated list of names with a trailing comma.
    f.settings.Table().SetSettingValue(folder, "c.GIF,A.bmp,");
    frmMain window(f.settings);
    window.ShowPictureFolder(folder, MediaFolder::ScanImagePaths(folder));
    QStringList rows;
    for (int i = 0; i < window.lstImages()->count(); ++i) {
        const QListWidgetItem* item = window.lstImages()->item(i);
        rows << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
    }
    // Rows come sorted without regard to case, and a row is checked exactly when its name is in
    // that list.
    EXPECT_EQ(rows, QStringList({ "A.bmp+", "b.jpg-", "c.GIF+" }));
    EXPECT_EQ(window.ImagePaths().value("b.jpg"), folder + "b.jpg");
    EXPECT_EQ(window.lblPath()->text(), folder);
}

TEST(frmMain, ToolTipIsCreatedOnce)
{
    MainFixture f;
    frmMain window(f.settings);
    window.CreateToolTip();
    CBalloonToolTip* first = window.ToolTip();
    window.CreateToolTip();
    EXPECT_NE(first, nullptr);
    // A second call keeps the first tooltip rather than making another.
    EXPECT_EQ(window.ToolTip(), first);
}

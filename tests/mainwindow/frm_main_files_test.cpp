/*
 * Runs the full main window over a temporary settings file to test its file commands. The folder
 * label opens a folder browser for the list mode in use, the Add menu item copies the chosen
 * pictures into the image folder, files dropped on the list are copied in, and Delete asks and
 * then removes the ticked files. Prompts are recorded instead of shown, and copies finish later,
 * so the tests wait with SettleCopies before checking the list and the disk.
 */
#include "app/session_factories.h"
#include "browser/frm_folder.h"
#include "file_ops_fixture.h"
#include "files/file_operations.h"
#include "main_fixture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/list_controller.h"
#include "mainwindow/main_popup_menu.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/media_list_widget.h"
#include "test_files.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
bool WaitForFiles(frmFolder* browser, int count)
{
    // The browser fills its file list after the folder is set, so this polls until it holds count
    // names and gives false once qWaitFor's timeout ends.
    return QTest::qWaitFor([&] { return browser->FileNames().size() == count; });
}

// A drop of urls on the list, as a file manager's drag ends.
void Drop(MediaListWidget* list, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // All three events go to the viewport centre with both copy and move offered, in the order a
    // drag delivers them.
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    // The list must accept the enter event for the rest of the drag to count.
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Copy is expected even though move is offered too.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
}
} // namespace

TEST(frmMainFiles, FolderLabelChoosesTheFolderOfTheListMode)
{
    MainFixture f;
    const QString songs = f.dir.path() + "/songs";
    TestFiles::WriteBytes(songs + "/b.mp3", "b");
    TestFiles::WriteBytes(songs + "/a.wav", "a");
    TestFiles::WriteBytes(songs + "/cover.jpg", "c");
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    // With the music list shown, a click on the label browses in mode 0, starting at Music under
    // the application folder.
    window.List().ShowMusic_Click();

    QTest::mouseClick(window.Controls().lblPath, Qt::LeftButton);
    frmFolder* browser = window.List().FolderBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->BrowseMode(), 0);
    EXPECT_EQ(browser->FileListFolder(), f.appFolder + "Music");

    browser->SetFileListFolder(songs);
    ASSERT_TRUE(WaitForFiles(browser, 2));
    // Only the two audio files are listed, sorted, and cover.jpg is left out.
    EXPECT_EQ(browser->FileNames(), QStringList({ "a.wav", "b.mp3" }));
    // Button 1 accepts the folder: the browser hides, the label and Music Path get the folder with
    // a trailing slash, and the list shows the two songs.
    browser->cmdOperation_Click(1);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(window.Controls().lblPath->text(), songs + "/");
    EXPECT_EQ(f.settings.Table().GetSettingValue("Music Path"), songs + "/");
    EXPECT_EQ(window.Controls().lstImages->count(), 2);

    // The window is kept and opened again.
    QTest::mouseClick(window.Controls().lblPath, Qt::LeftButton);
    // The same browser object comes back and reopens at the folder chosen last, without the slash.
    EXPECT_EQ(window.List().FolderBrowser(), browser);
    EXPECT_EQ(browser->FileListFolder(), songs);
}

TEST(frmMainFiles, AddOpensTheFilesAndOkCopiesTheChosenOnes)
{
    MainFixture f;
    const QString walls = f.dir.path() + "/walls/";
    const QString pics = f.dir.path() + "/pics";
    TestFiles::WritePicture(walls + "old.jpg", 4, 4, Qt::red);
    TestFiles::WritePicture(pics + "/new.jpg", 4, 4, Qt::blue);
    TestFiles::WritePicture(pics + "/old.jpg", 4, 4, Qt::blue);
    f.settings.Table().SetSettingValue("Image Path", walls);
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    RecordingPrompts prompts;
    window.List().FileOps().SetPrompts(prompts);

    // Popup item 0 opens the browser in mode 1, for picking files.
    window.Controls().PopupMenu->PopupMenuItem[0]->trigger();
    frmFolder* browser = window.List().FolderBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->BrowseMode(), 1);
    browser->SetFileListFolder(pics);
    ASSERT_TRUE(WaitForFiles(browser, 2));
    browser->PopupFileMenuItem(0)->trigger();
    browser->cmdOperation_Click(1);
    ASSERT_TRUE(SettleCopies(window.List().FileOps()));

    EXPECT_EQ(window.Controls().lstImages->RowText(0), "new.jpg");
    EXPECT_TRUE(window.Controls().lstImages->IsChecked(0));
    EXPECT_TRUE(QFile::exists(walls + "new.jpg"));
    // old.jpg already exists in the image folder and draws an info prompt naming it; new.jpg is
    // copied and shown ticked.
    EXPECT_EQ(prompts.shown, QStringList({ "info:Add File|old.jpg exists in " + walls }));
}

TEST(frmMainFiles, FilesDroppedOnTheListAreCopiedIn)
{
    MainFixture f;
    const QString walls = f.dir.path() + "/walls/";
    const QString pics = f.dir.path() + "/pics/";
    QDir().mkpath(walls);
    // The name has an accented letter, a space and a '#', which must come through the file URL
    // intact.
    TestFiles::WritePicture(pics + "été #1.jpg", 4, 4, Qt::blue);
    f.settings.Table().SetSettingValue("Image Path", walls);
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    window.List().RefreshFolder(walls);

    // The https URL is not a local file, and only the local picture ends up copied.
    Drop(window.Controls().lstImages,
        { QUrl::fromLocalFile(pics + "été #1.jpg"), QUrl("https://example.com/x.jpg") });
    // The copies wait until the drop has ended.
    EXPECT_EQ(window.Controls().lstImages->count(), 0);
    // processEvents lets the deferred copies start, and SettleCopies then waits for them to
    // finish.
    QCoreApplication::processEvents();
    ASSERT_TRUE(SettleCopies(window.List().FileOps()));
    EXPECT_EQ(window.Controls().lstImages->RowText(0), "été #1.jpg");
    EXPECT_TRUE(QFile::exists(walls + "été #1.jpg"));

    // The pattern list takes no files.
    window.List().ShowPatterns_Click();
    TestFiles::WritePicture(pics + "b.jpg", 4, 4, Qt::blue);
    Drop(window.Controls().lstImages, { QUrl::fromLocalFile(pics + "b.jpg") });
    QCoreApplication::processEvents();
    // In the pattern list the drop copies nothing into the image folder.
    EXPECT_FALSE(QFile::exists(walls + "b.jpg"));
}

TEST(frmMainFiles, DeleteItemAsksAndDeletesTheTickedFiles)
{
    MainFixture f;
    const QString walls = f.dir.path() + "/walls/";
    for (const char* name : { "a.jpg", "b.jpg" })
        TestFiles::WritePicture(walls + name, 4, 4, Qt::red);
    f.settings.Table().SetSettingValue("Image Path", walls);
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    RecordingPrompts prompts;
    window.List().FileOps().SetPrompts(prompts);
    // Not into the trash of whoever runs the tests.
    window.List().FileOps().SetTrash([](const QString&) { return false; });
    // Ticks row 1, which is b.jpg because the rows are sorted.
    window.Controls().lstImages->SetChecked(1, true);

    window.Controls().PopupMenu->PopupMenuItem[1]->trigger();
    EXPECT_EQ(prompts.shown, QStringList({ "ask:Delete File|Do you want to delete this file \nb.jpg?" }));
    EXPECT_FALSE(QFile::exists(walls + "b.jpg"));
    EXPECT_EQ(window.Controls().lstImages->count(), 1);
    // After the delete, the row and its ImagePaths entry are gone, and a.jpg stays listed.
    EXPECT_FALSE(window.ImagePaths().contains("b.jpg"));
}

/*
 * Tests the main window end to end against a fixture's settings file, registry and application
 * folder. The tests cover start-up listing with its fallback folders, previewing and ticking
 * pictures, and the close button's press-only rule with the size it writes. They also cover the
 * window and list menus, accessible names, the single tooltip, and presses on disabled buttons.
 * Rows turns the list into names tagged with their tick state, so one comparison checks order and
 * ticks together, and ClickRow clicks a row as a user would.
 */
#include "app/session_factories.h"
#include "core/cache_paths.h"
#include "display/preview_widget.h"
#include "main_fixture.h"
#include "mainwindow/button_options_menu.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_popup_menu.h"
#include "mainwindow/slideshow_controller.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/media_list_widget.h"
#include "properties/frm_properties.h"
#include "test_files.h"
#include "tooltip/balloon_tooltip.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// For a list with A.bmp unticked and b.jpg ticked this gives "A.bmp-", "b.jpg+".
QStringList Rows(const MediaListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->RowText(i) + (list->IsChecked(i) ? "+" : "-");
    return rows;
}

// Presses and releases the left button on a row, as a user's click does.
void ClickRow(MediaListWidget* list, int row)
{
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the row's
    // centre.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

TEST(frmMain, StartUpListsTheFolderAndStoresTheFallbacks)
{
    MainFixture f;
    const QString empty = f.dir.path() + "/empty/";
    QDir().mkpath(empty);
    // Written and reloaded so that Image Path points at the empty folder from the start.
    TestFiles::WriteBytes(f.settings.FilePath(), ("Image Path=" + empty + "\r\n").toUtf8());
    f.settings.Load();
    TestFiles::WritePicture(f.appFolder + "Images/b.jpg", 8, 8, Qt::red);
    TestFiles::WritePicture(f.appFolder + "Images/A.bmp", 8, 8, Qt::blue);
    // Not a picture, so it must stay out of the list.
    TestFiles::WriteBytes(f.appFolder + "Images/notes.txt", "x");

    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    // The constructor alone records the application folder as CurrentPath in the user registry.
    EXPECT_EQ(
        f.registry.ReadUserRegistryString("Software\\Backdropcycle\\Setting", "CurrentPath"), f.appFolder);
    window.Initialize();
    // An empty picture folder gives way to the default one, which is stored.
    EXPECT_EQ(window.Controls().lblPath->text(), f.appFolder + "Images/");
    EXPECT_EQ(window.Controls().Pathlabel->text(), "Image Folder");
    // The fallback folder is written back over the empty one, CRLF-ended.
    EXPECT_EQ(
        TestFiles::ReadBytes(f.settings.FilePath()), ("Image Path=" + f.appFolder + "Images/\r\n").toUtf8());
    EXPECT_EQ(Rows(window.Controls().lstImages), QStringList({ "A.bmp-", "b.jpg-" }));
    EXPECT_EQ(window.Library().Mode(), ListMode::Images);
    EXPECT_EQ(window.ImagePaths().value("b.jpg"), f.appFolder + "Images/b.jpg");
    EXPECT_FALSE(window.Slideshow().Player().IsPlaying());
}

TEST(frmMain, ClickingAPictureRecordsAndPreviewsIt)
{
    MainFixture f;
    const QString pics = f.dir.path() + "/pics/";
    TestFiles::WritePicture(pics + "red.jpg", 300, 200, Qt::red);
    TestFiles::WritePicture(pics + "blue.bmp", 30, 20, Qt::blue);
    // A GIF header with no image data after it, which cannot be decoded.
    TestFiles::WriteBytes(pics + "broken.gif", "GIF89a and then nothing");
    f.settings.Table().SetSettingValue("Image Path", pics);
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(Rows(window.Controls().lstImages), QStringList({ "blue.bmp-", "broken.gif-", "red.jpg-" }));
    // Set to Wallpaper stays greyed out until something is previewed.
    EXPECT_FALSE(window.Controls().cmdOperation[2]->isEnabled());

    ClickRow(window.Controls().lstImages, 2);
    EXPECT_EQ(window.Controls().Ps.Tag(), pics + "red.jpg");
    const QImage& shown = window.Controls().Pd->Box().Image();
    ASSERT_EQ(shown.size(), window.Controls().Pd->size());
    for (const QPoint p : { QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1) }) {
        const QColor c = shown.pixelColor(p);
        // The red picture is scaled to the preview, so corner pixels are checked within a
        // tolerance, since JPEG encoding can shift the colour slightly.
        EXPECT_TRUE(c.red() > 240 && c.green() < 20 && c.blue() < 20) << "the picture fills the preview";
    }
    EXPECT_TRUE(window.Controls().cmdOperation[2]->isEnabled());
    // The press recorded the selection before the tick; the tick itself is
    // stored as soon as it is made.
    EXPECT_EQ(f.settings.Table().GetSettingValue(pics), "");
    // Space on the focused list ticks the current row, which the click made row 2.
    window.Controls().lstImages->setFocus();
    QTest::keyClick(window.Controls().lstImages, Qt::Key_Space);
    ASSERT_TRUE(window.Controls().lstImages->IsChecked(2));
    EXPECT_EQ(f.settings.Table().GetSettingValue(pics), "red.jpg,");
    // The tick also reaches the file on disk, not only the table in memory.
    EXPECT_TRUE(TestFiles::ReadBytes(f.settings.FilePath()).contains("red.jpg,"));

    // A picture that cannot be decoded leaves the preview and its tag alone.
    const QImage before = shown.copy();
    ClickRow(window.Controls().lstImages, 1);
    EXPECT_EQ(window.Controls().Ps.Tag(), pics + "red.jpg");
    EXPECT_EQ(window.Controls().Pd->Box().Image(), before);
}

TEST(frmMain, ExitCommandStoresTheSizeInTwipsAndWritesTheFile)
{
    MainFixture f;
    TestFiles::WriteBytes(f.settings.FilePath(), "Music Volume=5,0,10\r\n");
    f.settings.Load();
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    // 9600 by 7200 twips become 640 by 480 pixels here.
    window.ShowNormal(9600, 7200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(640, 480));

    // Exit acts on the left press itself, and the size in twips is appended after the line the
    // file already held.
    QTest::mousePress(window.Controls().cmdOperation[0], Qt::LeftButton);
    EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()),
        "Music Volume=5,0,10\r\nWindow Width=9600\r\nWindow Height=7200\r\n");

    // The command asked the application to end. The suite goes on, so the
    // request is taken back (an application loop that starts and ends
    // clears it); otherwise every later wait in an event loop in this
    // program would return at once.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(frmMain, OtherClosesWriteNothingAndKeysDoNotPressButtons)
{
    MainFixture f;
    TestFiles::WriteBytes(f.settings.FilePath(), "A=1\r\n");
    f.settings.Load();
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    // A stored size of zero by zero means none is stored.
    window.ShowNormal(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), window.minimumSizeHint().expandedTo(window.minimumSize()))
        << "no stored size gives the smallest window";
    // Only the press counts: a release alone, the right button and the
    // keyboard do nothing.
    QTest::mouseRelease(window.Controls().cmdOperation[0], Qt::LeftButton);
    QTest::mousePress(window.Controls().cmdOperation[0], Qt::RightButton);
    QTest::mouseRelease(window.Controls().cmdOperation[0], Qt::RightButton);
    // click() sends no mouse press event, so it writes nothing either.
    window.Controls().cmdOperation[0]->click();
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // A plain close leaves the file exactly as loaded.
    window.close();
    EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()), "A=1\r\n");
}

TEST(frmMain, BackgroundPressOpensTheWindowMenuWithProperties)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The right press lands at 2,2 on the window's own background, away from the controls.
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(2, 2));
    ASSERT_TRUE(window.Controls().FormMenu->isVisible());
    ASSERT_EQ(window.Controls().FormMenu->actions().size(), 1);
    EXPECT_EQ(window.Controls().FormMenu->actions().front()->text(), "Properties");
    window.Controls().FormMenu->actions().front()->trigger();
    window.Controls().FormMenu->hide();
    // Triggering Properties creates a dialog parented to the window, so findChildren finds it.
    const auto dialogs = window.findChildren<frmProperties*>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front()->isVisible());
    dialogs.front()->hide();
}

TEST(frmMain, ListMenuSwitchesModesAndFolderControls)
{
    MainFixture f;
    TestFiles::WriteBytes(f.appFolder + "Images/a.jpg", "x");
    TestFiles::WriteBytes(f.appFolder + "Music/song.mp3", "x");
    TestFiles::WriteBytes(f.appFolder + "Music/note.txt", "x");
    // Ticks patterns 2 and 41 of the pattern list.
    f.settings.Table().SetSettingValue("Selected Patterns", "Pattern 2,Pattern 41,");
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The right button released over the list opens its menu.
    QTest::mouseClick(window.Controls().lstImages->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    MainPopupMenu* menu = window.Controls().PopupMenu;
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    QStringList top;
    for (QAction* a : menu->actions())
        top << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(top,
        QStringList({ "Show", "Show Selection", "-", "Selection", "Save Selection", "-", "Add", "Delete" }));

    menu->ShowPatterns->trigger();
    EXPECT_EQ(window.Library().Mode(), ListMode::Patterns);
    // Forty-one rows, named "Pattern 1" to "Pattern 41".
    EXPECT_EQ(window.Controls().lstImages->count(), 41);
    EXPECT_EQ(window.Controls().lstImages->RowText(0), "Pattern 1");
    EXPECT_EQ(window.Controls().lstImages->RowText(40), "Pattern 41");
    EXPECT_EQ(window.Controls().lstImages->CheckedTexts(), QStringList({ "Pattern 2", "Pattern 41" }));
    EXPECT_FALSE(window.Controls().lblPath->isVisible());
    // The folder label and PopupMenuItem[0] are hidden, since patterns have no folder.
    EXPECT_FALSE(menu->PopupMenuItem[0]->isVisible());
    EXPECT_FALSE(window.Controls().cmdOperation[3]->isEnabled());

    menu->ShowMusic->trigger();
    EXPECT_EQ(window.Library().Mode(), ListMode::Music);
    // note.txt is left out of the music list.
    EXPECT_EQ(Rows(window.Controls().lstImages), QStringList({ "song.mp3-" }));
    EXPECT_EQ(window.Controls().lblPath->text(), f.appFolder + "Music/");
    EXPECT_EQ(window.Controls().Pathlabel->text(), "Music Folder");
    EXPECT_EQ(window.Controls().cmdOperation[3]->text(), "Reload Music");
    EXPECT_TRUE(window.Controls().lblPath->isVisible());
    EXPECT_TRUE(menu->PopupMenuItem[1]->isVisible());
    // Opening music mode stores its default folder as Music Path.
    EXPECT_EQ(f.settings.Table().GetSettingValue("Music Path"), f.appFolder + "Music/");

    menu->ShowImages->trigger();
    EXPECT_EQ(Rows(window.Controls().lstImages), QStringList({ "a.jpg-" }));
    EXPECT_EQ(window.Controls().cmdOperation[3]->text(), "Reload Images");
}

TEST(frmMain, EveryControlHasAnAccessibleName)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    // Each of these must have a non-empty name; three controls are also checked for exact names.
    const QWidget* named[] = { window.Controls().lstImages, window.Controls().Pd, window.Controls().lblPath,
        window.Controls().hsclImageSelection };
    for (const QWidget* w : named)
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(window.Controls().lstImages->accessibleName(), "Media list");
    EXPECT_EQ(window.Controls().Pd->accessibleName(), "Preview");
    EXPECT_EQ(window.Controls().cmdOperation[0]->accessibleName(), "Close");
}

TEST(frmMain, ToolTipIsCreatedOnce)
{
    MainFixture f;
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.CreateToolTip();
    CBalloonToolTip* first = window.ToolTip();
    // A second call keeps the tooltip made by the first.
    window.CreateToolTip();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(window.ToolTip(), first);
}

TEST(frmMain, PressesOnADisabledButtonDoNothing)
{
    MainFixture f;
    const QString pictures = f.dir.path() + "/pictures/";
    TestFiles::WritePicture(pictures + "a.bmp", 8, 8, Qt::red);
    f.settings.Table().SetSettingValue("Image Path", pictures);
    // Where a copy of a.bmp is kept, under the cache folder name derived from the picture folder,
    // inside the application's Images folder.
    const QString cached = f.appFolder + "Images/" + CachePaths::CacheFolderName(pictures) + "a.bmp";
    frmMain window(f.settings, f.registry, f.appFolder, SessionWindowFactories());
    window.Initialize();
    window.ShowNormal(9000, 6000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The cached file is written once the window is up, for the reload below to clear.
    TestFiles::WritePicture(cached, 8, 8, Qt::red);

    // Patterns mode greys out "Reload Images"; nothing is previewed, so "Set
    // to Wallpaper" is greyed out too.
    window.Controls().PopupMenu->ShowPatterns->trigger();
    QPushButton* reload = window.Controls().cmdOperation[3];
    QPushButton* wallpaper = window.Controls().cmdOperation[2];
    ASSERT_FALSE(reload->isEnabled());
    ASSERT_FALSE(wallpaper->isEnabled());

    // A full click on the greyed-out reload button.
    QTest::mouseClick(reload, Qt::LeftButton, {}, reload->rect().center());
    EXPECT_TRUE(QFile::exists(cached)) << "the cached bitmaps stay";
    EXPECT_EQ(window.Controls().lstImages->count(), 41) << "the pattern list stays";
    QTest::mouseClick(wallpaper, Qt::RightButton, {}, wallpaper->rect().center());
    EXPECT_FALSE(window.Controls().ButtonOptions->isVisible()) << "no option menu opens";

    // Enabled again, the same press reloads and clears the cache.
    window.Controls().PopupMenu->ShowImages->trigger();
    QTest::mouseClick(reload, Qt::LeftButton, {}, reload->rect().center());
    // The clearing may finish later, so the check is retried for up to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(cached), 5000);
}

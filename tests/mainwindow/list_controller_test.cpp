#include "browser/folder_browser_owner.h"
#include "controller_fixture.h"
#include "display/preview_widget.h"
#include "files/file_operations.h"
#include "mainwindow/list_controller.h"
#include "mainwindow/main_popup_menu.h"
#include "media/list_modes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Hears the folder browser's choice; nothing here opens it.
struct SilentOwner : FolderBrowserOwner {
    void RefreshFolder(const QString&) override { }
    void AddFile(const QString&, const QString&) override { }
};

struct ListFixture : ControllerFixture {
    SilentOwner owner;
    int buttonUpdates = 0;
    ListController list { controls, library, selections, music, slideshow, timer, owner,
        [this] { ++buttonUpdates; } };
};
} // namespace

TEST(ListController, ModesShowTheirFolderControlsAndReloadCaption)
{
    ListFixture f;
    f.window.show();
    const struct {
        void (ListController::*show)();
        QString mode;
        bool folderControls;
        QString reloadCaption;
        bool reloadEnabled;
    } cases[] = {
        { &ListController::ShowPatterns_Click, ListModes::Patterns, false, "&Reload Images", false },
        { &ListController::ShowMusic_Click, ListModes::Music, true, "Reload Music", true },
        { &ListController::ShowImages_Click, ListModes::Images, true, "Reload Images", true },
    };
    for (const auto& c : cases) {
        (f.list.*c.show)();
        EXPECT_EQ(f.library.ListMode(), c.mode);
        EXPECT_EQ(f.controls.lblPath->isVisible(), c.folderControls) << c.mode.toStdString();
        EXPECT_EQ(f.controls.Pathlabel->isVisible(), c.folderControls) << c.mode.toStdString();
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
    f.controls.Pd->resize(40, 30);
    f.controls.Pd->Box().SetSize(QSize(40, 30));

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
    const QByteArray uriList = QUrl::fromLocalFile(source).toEncoded() + "\r\nhttps://example.com/x.jpg\r\n";

    emit f.controls.lstImages->UriListDropped(uriList);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(folder + "new.jpg"));
    EXPECT_EQ(f.controls.lstImages->RowText(0), "new.jpg");

    QFile::remove(folder + "new.jpg");
    f.list.ShowPatterns_Click();
    emit f.controls.lstImages->UriListDropped(uriList);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(folder + "new.jpg"));
}

/*
 * Tests MediaListView, which keeps a list widget, two labels and a horizontal scroll bar in step
 * with a MediaLibrary in both directions. The fixture writes four pictures, stores their folder
 * with b.jpg selected, then loads the list so the view starts out showing it. Library changes must
 * appear in the widgets, and ticks and scroll-bar moves made in the widgets must reach the library
 * and the stored selection.
 */
#include "main_fixture.h"
#include "media/media_library.h"
#include "media/media_list_view.h"
#include "media/media_list_widget.h"
#include "media/selections.h"
#include "test_files.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ViewFixture : MainFixture {
    MediaLibrary library { settings, appFolder };
    Selections selections { settings, library };
    QWidget window;
    MediaListWidget* list = new MediaListWidget(&window);
    QLabel* lblPath = new QLabel(&window);
    QLabel* pathLabel = new QLabel(&window);
    QScrollBar* scrollBar = new QScrollBar(Qt::Horizontal, &window);
    // Declared after the widgets it refers to, because members are built in declaration order.
    MediaListView view { library, *list, *lblPath, *pathLabel, *scrollBar };
    QString pics = dir.path() + "/pics/";

    ViewFixture()
    {
        for (const char* name : { "a.jpg", "b.jpg", "c.jpg", "d.jpg" })
            TestFiles::WriteBytes(pics + name, "x");
        settings.Table().SetSettingValue("Image Path", pics);
        settings.Table().SetSettingValue(pics, "b.jpg,");
        library.LoadImageList(library.LoadCurrentFolder(), false);
    }
    // What the widget shows, each row as its name and "+" or "-".
    QStringList Shown() const
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->RowText(i) + (list->IsChecked(i) ? "+" : "-");
        return rows;
    }
};

} // namespace

TEST(MediaListView, ShowsWhatTheLibraryHolds)
{
    ViewFixture f;
    EXPECT_EQ(f.Shown(), QStringList({ "a.jpg-", "b.jpg+", "c.jpg-", "d.jpg-" }));
    EXPECT_EQ(f.lblPath->text(), f.pics);
    EXPECT_EQ(f.pathLabel->text(), "Image Folder");

    // bb.jpg sorts into row 2; made current there, it moves up to row 1 when row 0 goes, and the
    // new row 0, b.jpg, is then unticked.
    f.library.InsertSorted("bb.jpg", true);
    f.library.SetCurrentRow(2);
    f.library.RemoveRow(0);
    f.library.SetChecked(0, false);
    EXPECT_EQ(f.Shown(), QStringList({ "b.jpg-", "bb.jpg+", "c.jpg-", "d.jpg-" }));
    EXPECT_EQ(f.list->currentRow(), 1) << "the current row follows the removal";

    f.library.ResetScrollRange();
    // Four rows give a range of 0 to 3.
    EXPECT_EQ(f.scrollBar->maximum(), 3);
    f.library.RefreshFolder(f.dir.path() + "/empty");
    EXPECT_EQ(f.list->count(), 0);
    // The missing folder is shown with a trailing slash added.
    EXPECT_EQ(f.lblPath->text(), f.dir.path() + "/empty/");
    EXPECT_EQ(f.scrollBar->maximum(), 0);
}

TEST(MediaListView, WhatTheUserChangesReachesTheLibrary)
{
    ViewFixture f;
    f.library.ResetScrollRange();
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));

    // A tick with the space bar, as a user makes it.
    f.list->setFocus();
    f.list->setCurrentRow(2);
    EXPECT_EQ(f.library.CurrentRow(), 2);
    QTest::keyClick(f.list, Qt::Key_Space);
    EXPECT_TRUE(f.library.IsChecked(2));
    f.selections.RecordSelection();
    EXPECT_EQ(f.settings.Table().GetSettingValue(f.pics), "b.jpg,c.jpg,");

    // The scroll bar moves the current row and ticks it alone among its neighbours.
    f.scrollBar->setValue(3);
    EXPECT_EQ(f.library.CurrentRow(), 3);
    EXPECT_EQ(f.list->currentRow(), 3);
    EXPECT_EQ(f.Shown(), QStringList({ "a.jpg-", "b.jpg+", "c.jpg-", "d.jpg+" }));
}

/*
 * Drives the real `frmFolder` window through its accessors, with simulated mouse and key input
 * over a temporary folder tree. The fixture gives the window `Services` that record dialogs and
 * help requests instead of showing them. The owner is a recorder that logs each callback, so a
 * test can compare the exact calls OK makes. The tests cover folder mode and file mode, what OK
 * and Cancel send, error and removal handling, a symlink loop, the splitter drag and F1, and where
 * the window opens and scrolls. They also check the accessible names and labels.
 */
#include "browser/browser_texts.h"
#include "browser/file_list_model.h"
#include "browser/folder_browser_owner.h"
#include "browser/frm_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

// Readable failures for lists of names.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Logs each callback as one string, in call order, so a test can compare a whole sequence with one
// `EXPECT_EQ`.
struct RecordingOwner : FolderBrowserOwner {
    QStringList calls;
    void RefreshFolder(const QString& folder) override { calls << "RefreshFolder " + folder; }
    void AddFile(const QString& sourceFolder, const QString& fileName) override
    {
        calls << "AddFile " + sourceFolder + " " + fileName;
    }
};

// Members are built in declaration order. `root` needs `dir`, and `window` comes last because its
// `Services()` lambdas capture `this` and use `root`, `messages` and `helps`.
struct BrowserFixture {
    QTemporaryDir dir;
    QString root = dir.path();
    QStringList messages;
    int helps = 0;
    RecordingOwner owner;
    frmFolder window { nullptr, Services() };

    // The drives are the file-system root, the temporary root and a "card" entry whose folder is
    // never created. The second string of each entry is the text the combo box shows, as the check
    // on `Drive1()->currentText()` confirms.
    frmFolder::Services Services()
    {
        frmFolder::Services services;
        services.OpenHelp = [this] { ++helps; };
        services.Critical = [this](QWidget*, const QString& title, const QString& text) {
            messages << "critical:" + title + "|" + text;
        };
        services.Warn = [this](QWidget*, const QString& title, const QString& text) {
            messages << "warn:" + title + "|" + text;
        };
        services.Drives = [this] {
            return QList<BrowserDrive> { { "/", "/" }, { root + "/", root }, { root + "/card/", "card" } };
        };
        return services;
    }

    // Builds pics with three images, a .gif and a .txt, and pics/holiday with one .bmp and one
    // .txt, so each pattern test has files both in and out of the match.
    BrowserFixture()
    {
        for (const char* path : { "/pics/a.jpg", "/pics/b.jpg", "/pics/c.gif", "/pics/d.jpg",
                 "/pics/notes.txt", "/pics/holiday/x.bmp", "/pics/holiday/y.txt" }) {
            QDir().mkpath(QFileInfo(root + path).path());
            QFile file(root + path);
            file.open(QIODevice::WriteOnly);
        }
    }

    // Waits until the file list shows the files of its folder.
    bool WaitForFiles(int count)
    {
        // The count alone is not enough: a row must have a valid rectangle before a click can land
        // on it, and the names must already be sorted.
        return QTest::qWaitFor([&] {
            // Laid out, so that a row can be clicked.
            const QModelIndex first = window.FileModel()->index(0, 0, window.File1()->rootIndex());
            // and sorted by name, which the list does once the folder is read.
            const QStringList names = window.FileNames();
            return names.size() == count && window.File1()->visualRect(first).isValid()
                && std::is_sorted(names.begin(), names.end(),
                    [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        });
    }

    // Returns the row's rectangle in viewport coordinates, which is where `QTest::mouseClick` on
    // the viewport expects points.
    QRect RowRect(const QString& name)
    {
        return window.File1()->visualRect(window.FileModel()->IndexOf(name));
    }
};

} // namespace

TEST(frmFolder, FolderModeShowsTheFilesButOffersOnlyTheFolder)
{
    BrowserFixture f;
    // `GetFolder` returns at once with the trailing slash dropped and leaves the window open. The
    // final choice reaches the owner only through `RefreshFolder` when OK is clicked.
    EXPECT_EQ(f.window.GetFolder(f.root + "/pics/", f.owner, "*.bmp;*.gif;*.jpg"), f.root + "/pics");
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_TRUE(f.window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.window.windowTitle(), "Folder");
    EXPECT_EQ(f.window.BrowseMode(), 0);
    EXPECT_EQ(f.window.Drive1()->currentText(), f.root);
    // Four files: notes.txt fails the patterns and the holiday subfolder is not listed.
    ASSERT_TRUE(f.WaitForFiles(4));
    EXPECT_EQ(f.window.FileNames(), QStringList({ "a.jpg", "b.jpg", "c.gif", "d.jpg" }));
    // A preview of the folder's files: readable, but nothing to choose.
    EXPECT_TRUE(f.window.File1()->isEnabled());
    EXPECT_EQ(f.window.File1()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(f.window.File1()->accessibleName(), "Files in this folder (preview)");
    // With `NoSelection`, the click selects nothing, so a folder-mode OK can never report files.
    QTest::mouseClick(f.window.File1()->viewport(), Qt::LeftButton, {}, f.RowRect("b.jpg").center());
    EXPECT_TRUE(f.window.SelectedFiles().isEmpty());

    // A subfolder clicked once, then OK: that subfolder is the choice.
    QTreeView* tree = f.window.Dir1();
    const QModelIndex pics = tree->currentIndex();
    tree->expand(pics);
    // The tree's model reads folders in the background, so the child row must be counted and laid
    // out before it can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return tree->model()->rowCount(pics) == 1
            && tree->visualRect(tree->model()->index(0, 0, pics)).isValid();
    }));
    const QModelIndex holiday = tree->model()->index(0, 0, pics);
    tree->scrollTo(holiday);
    // On the name, as a person clicks (the row may reach past the tree's edge).
    const QRect holidayRow = tree->visualRect(holiday);
    // The click lands 8 pixels into the row rather than at its centre, which may lie outside the
    // viewport.
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, {}, QPoint(holidayRow.left() + 8, holidayRow.center().y()));
    EXPECT_EQ(f.window.FileListFolder(), f.root + "/pics/holiday");
    ASSERT_TRUE(f.WaitForFiles(1));
    EXPECT_EQ(f.window.FileNames(), QStringList({ "x.bmp" }));
    // Button 1 is OK and button 0 is Cancel, as their labels are checked at the end of this file.
    QTest::mouseClick(f.window.cmdOperation(1), Qt::LeftButton);
    EXPECT_EQ(f.owner.calls, QStringList({ "RefreshFolder " + f.root + "/pics/holiday" }));
    EXPECT_FALSE(f.window.isVisible());
}

TEST(frmFolder, FileModeAddsTheChosenFilesInListOrder)
{
    BrowserFixture f;
    f.window.GetFile(f.root + "/pics/", f.owner, "*.bmp;*.gif;*.jpg");
    EXPECT_EQ(f.window.BrowseMode(), 1);
    EXPECT_TRUE(f.window.File1()->isEnabled());
    ASSERT_TRUE(f.WaitForFiles(4));
    QWidget* rows = f.window.File1()->viewport();
    // Clicked d, a, c, yet the owner gets them in list order a, c, d.
    QTest::mouseClick(rows, Qt::LeftButton, {}, f.RowRect("d.jpg").center());
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, f.RowRect("a.jpg").center());
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, f.RowRect("c.gif").center());
    QTest::mouseClick(f.window.cmdOperation(1), Qt::LeftButton);
    const QString pics = f.root + "/pics";
    EXPECT_EQ(f.owner.calls,
        QStringList(
            { "AddFile " + pics + " a.jpg", "AddFile " + pics + " c.gif", "AddFile " + pics + " d.jpg" }));

    // Opened again with nothing chosen: OK adds nothing.
    f.owner.calls.clear();
    // Opening the window again clears the earlier picks, so OK sends nothing.
    f.window.GetFile(f.root + "/pics/", f.owner, "*.bmp;*.gif;*.jpg");
    QTest::mouseClick(f.window.cmdOperation(1), Qt::LeftButton);
    EXPECT_TRUE(f.owner.calls.isEmpty());
}

TEST(frmFolder, SelectAllFromTheFileMenuThenOkAddsEveryListedFile)
{
    BrowserFixture f;
    f.window.GetFile(f.root + "/pics/", f.owner, "*.mp3;*.wma;*.wav;*.jpg");
    // Only a, b and d match; c.gif is left out by these patterns.
    ASSERT_TRUE(f.WaitForFiles(3));
    // A right press opens the file menu; it is hidden again so the items can be triggered directly
    // without a modal popup in the way.
    QTest::mousePress(f.window.File1()->viewport(), Qt::RightButton, {}, f.RowRect("b.jpg").center());
    EXPECT_TRUE(f.window.FileMenu()->isVisible());
    f.window.FileMenu()->hide();
    // Item 0 selects every listed file and item 1 clears the selection.
    f.window.PopupFileMenuItem(0)->trigger();
    EXPECT_EQ(f.window.SelectedFiles(), QStringList({ "a.jpg", "b.jpg", "d.jpg" }));
    f.window.PopupFileMenuItem(1)->trigger();
    EXPECT_TRUE(f.window.SelectedFiles().isEmpty());
    f.window.PopupFileMenuItem(0)->trigger();
    QTest::mouseClick(f.window.cmdOperation(1), Qt::LeftButton);
    EXPECT_EQ(f.owner.calls.size(), 3);

    // Cancel only closes.
    f.owner.calls.clear();
    f.window.GetFile(f.root + "/pics/", f.owner, "*.jpg");
    f.window.PopupFileMenuItem(0)->trigger();
    QTest::mouseClick(f.window.cmdOperation(0), Qt::LeftButton);
    EXPECT_TRUE(f.owner.calls.isEmpty());
    EXPECT_FALSE(f.window.isVisible());
}

TEST(frmFolder, UnreadableDriveReturnsToThePreviousOne)
{
    BrowserFixture f;
    f.window.GetFolder(f.root + "/pics/", f.owner, "*.jpg");
    // Index 2 is "card", whose folder does not exist. The handler is called directly with the new
    // index.
    f.window.Drive1()->setCurrentIndex(2);
    f.window.Drive1_Change(2);
    EXPECT_EQ(f.messages, QStringList({ "critical:Device Error|Device is not ready" }));
    // After the error the combo box goes back to the drive shown before, index 1, and the file
    // list keeps its folder.
    EXPECT_EQ(f.window.Drive1()->currentIndex(), 1);
    EXPECT_EQ(f.window.FileListFolder(), f.root + "/pics");

    // A readable drive shows its root.
    f.window.Drive1_Change(0);
    EXPECT_EQ(f.window.FileListFolder(), "/");
}

TEST(frmFolder, FolderRemovedWhileShownIsNotChosen)
{
    BrowserFixture f;
    f.window.GetFolder(f.root + "/pics/holiday", f.owner, "*.bmp");
    ASSERT_TRUE(f.WaitForFiles(1));
    QDir(f.root + "/pics/holiday").removeRecursively();
    // Gives the event loop time to notice that the folder is gone before OK is clicked.
    QTest::qWait(50);
    QTest::mouseClick(f.window.cmdOperation(1), Qt::LeftButton);
    EXPECT_EQ(f.owner.calls, QStringList());
    // The warning names the missing folder, the owner hears nothing, and the window stays open so
    // another folder can be picked.
    EXPECT_EQ(f.messages, QStringList({ "warn:Folder|" + f.root + "/pics/holiday no longer exists." }));
    EXPECT_TRUE(f.window.isVisible());
}

TEST(frmFolder, SymlinkLoopInTheTreeDoesNotHang)
{
    BrowserFixture f;
    // pics/again points back at pics, so each level has two rows, "again" and "holiday". The loop
    // below expands six levels through the link, and the file list at the deepest one still shows
    // pics' three .jpg files.
    QFile::link(f.root + "/pics", f.root + "/pics/again");
    f.window.GetFolder(f.root + "/pics/", f.owner, "*.jpg");
    QTreeView* tree = f.window.Dir1();
    QModelIndex at = tree->currentIndex();
    for (int depth = 0; depth < 6; ++depth) {
        tree->expand(at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(at) == 2; }));
        at = tree->model()->index(0, 0, at);
        ASSERT_EQ(at.data().toString(), "again");
    }
    tree->setCurrentIndex(at);
    ASSERT_TRUE(f.WaitForFiles(3));
}

TEST(frmFolder, SplitterDragAndHelpKey)
{
    BrowserFixture f;
    f.window.GetFolder(f.root + "/pics/", f.owner, "*.jpg");
    EXPECT_EQ(f.window.SplitterLeft(), 3600);
    QFrame* splitter = f.window.imgSplitter();
    const int fileLeft = f.window.File1()->x();
    // Pressing on the splitter shows the picSplitter drag outline.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_TRUE(f.window.picSplitter()->isVisible());
    // The move is built by hand so that its buttons state carries the held left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), splitter->mapToGlobal(QPointF(40, 10)), Qt::NoButton,
        Qt::LeftButton, {});
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_FALSE(f.window.picSplitter()->isVisible());
    // The release moves the splitter right, and the file list shifts by more than 30 of the 39
    // pixels dragged.
    EXPECT_GT(f.window.SplitterLeft(), 3600);
    EXPECT_GT(f.window.File1()->x(), fileLeft + 30);

    // Help opens on the release of F1.
    QTest::keyRelease(&f.window, Qt::Key_F1);
    EXPECT_EQ(f.helps, 1);
}

TEST(frmFolder, OpensBesideItsOwnerWithTheFolderInView)
{
    BrowserFixture f;
    // A folder among many: the rows above it are read after the window
    // opens, and each batch pushes it further down.
    const QString many = f.root + "/many/";
    for (int i = 0; i < 400; ++i)
        QDir().mkpath(many + QString("f%1").arg(i, 3, 10, QChar('0')));
    QWidget owner;
    owner.setGeometry(0, 40, 60, 60);
    owner.show();
    frmFolder window(&owner, f.Services());
    window.GetFolder(many + "f350/", f.owner, "*.jpg");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTreeView* tree = window.Dir1();
    // Waits until all 400 siblings are read; the 200 ms after that lets late batches push rows
    // around before the scroll position is checked.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tree->model()->rowCount(tree->currentIndex().parent()) == 400; }));
    QTest::qWait(200);
    EXPECT_EQ(window.FileListFolder(), many + "f350");
    const QRect row = tree->visualRect(tree->currentIndex());
    const QRect view = tree->viewport()->rect();
    EXPECT_TRUE(view.top() <= row.top() && row.bottom() <= view.bottom() && row.left() < view.right())
        << "the current folder is in view";
    // Its name can be read: the row is not cut off at the tree's edge.
    EXPECT_GE(tree->columnWidth(0), row.left() + tree->fontMetrics().horizontalAdvance("f350"));

    // Beside the owner, not over it.
    EXPECT_GE(window.frameGeometry().left(), owner.frameGeometry().right());

    // The tree grows with the window.
    const int treeWidth = tree->width();
    // Doubling the width must widen the tree by more than half, so the tree takes most of the
    // growth.
    window.resize(window.width() * 2, window.height());
    EXPECT_GT(tree->width(), treeWidth * 3 / 2);
}

TEST(frmFolder, ADeepFolderOpensWithTheTreeAtItsLeftEdge)
{
    BrowserFixture f;
    QString deep = f.root + "/pics";
    // Sixteen nested levels make the tree wider than its view, so the check that follows is about
    // horizontal scrolling.
    for (int level = 0; level < 16; ++level)
        deep += QString("/level%1").arg(level);
    ASSERT_TRUE(QDir().mkpath(deep));
    f.window.GetFolder(deep + "/", f.owner, "*.jpg");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    QTreeView* tree = f.window.Dir1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.window.FileListFolder() == deep; }));
    QScrollBar* sideways = tree->horizontalScrollBar();
    // The folder is so deep that the tree is wider than its view...
    ASSERT_TRUE(QTest::qWaitFor([&] { return sideways->maximum() > 0; }));
    // ...and once every folder above it is read, the names still start at the left edge.
    QTest::qWait(300);
    // Even with room to scroll sideways, the tree stays scrolled fully left after loading.
    EXPECT_EQ(sideways->value(), sideways->minimum()) << "the start of every name is in view";
    const QRect row = tree->visualRect(tree->currentIndex());
    EXPECT_GE(row.top(), 0) << "the current folder is still in view from top to bottom";
    EXPECT_LE(row.bottom(), tree->viewport()->height());
}

TEST(frmFolder, EveryControlHasAnAccessibleName)
{
    BrowserFixture f;
    // The four main controls must each have a non-empty accessible name. The object name is
    // printed on failure to show which one is missing it.
    const QWidget* named[] = { f.window.Drive1(), f.window.Dir1(), f.window.File1(), f.window.imgSplitter() };
    for (const QWidget* w : named)
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    // The ampersand marks the keyboard mnemonic letter.
    EXPECT_EQ(f.window.cmdOperation(0)->text(), "&Cancel");
    EXPECT_EQ(f.window.cmdOperation(1)->text(), "&OK");
    EXPECT_EQ(f.window.PopupFileMenuItem(0)->text(), "Select All");
    EXPECT_EQ(f.window.PopupFileMenuItem(1)->text(), "Select None");
}

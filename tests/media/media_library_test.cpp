#include "main_fixture.h"
#include "media/list_mode.h"
#include "media/list_walk.h"
#include "media/media_library.h"
#include "media/media_scan.h"
#include "media/selections.h"
#include "test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each row as its name and "+" (checked) or "-".
QStringList Rows(const MediaLibrary& library)
{
    QStringList rows;
    for (int i = 0; i < library.RowCount(); ++i)
        rows << library.RowName(i) + (library.IsChecked(i) ? "+" : "-");
    return rows;
}

struct LibraryFixture : MainFixture {
    MediaLibrary library { settings, appFolder };
    Selections selections { settings, library };
    QString pics = dir.path() + "/pics/";

    void Files(const QString& folder, const QStringList& names)
    {
        for (const QString& name : names)
            TestFiles::WriteBytes(folder + name, "x");
    }
    QStringList Rows() const { return ::Rows(library); }
};

// Every current row the library moved to, in order.
struct CurrentRows : MediaLibrary::Listener {
    explicit CurrentRows(MediaLibrary& library)
        : library(library)
    {
        library.SetListener(this);
    }
    ~CurrentRows() override { library.SetListener(nullptr); }
    void RowsReset() override { }
    void RowInserted(int) override { }
    void RowRemoved(int) override { }
    void CheckChanged(int) override { }
    void CurrentRowChanged() override
    {
        visited << library.CurrentRow();
        if (onRow)
            onRow(library.CurrentRow());
    }
    void FolderChanged() override { }
    void ScrollRangeChanged() override { }

    MediaLibrary& library;
    QList<int> visited;
    std::function<void(int)> onRow;
};

} // namespace

TEST(MediaLibrary, ListsPicturesSortedWithTheirSelection)
{
    LibraryFixture f;
    f.Files(f.pics, { "b.jpg", "a.JPG", "c.gif", "d.jpeg", "e.bmp.txt", "xa.jpg", "Z.BMP", ".hidden.jpg" });
    QDir().mkpath(f.pics + "sub.jpg");
    f.library.SetCurrentFolder(f.pics);
    f.settings.Table().SetSettingValue(f.pics, "xa.jpg,c.gif,");

    f.library.LoadImageList(f.pics, false);
    // The membership test respects case: "xa.jpg," does not select a.JPG.
    EXPECT_EQ(f.Rows(), QStringList({ "a.JPG-", "b.jpg-", "c.gif+", "xa.jpg+", "Z.BMP-" }));
    EXPECT_EQ(f.library.Mode(), ListMode::Images);
    EXPECT_EQ(f.library.ImagePaths().size(), 5);
    EXPECT_EQ(f.library.ImagePaths().value("Z.BMP"), f.pics + "Z.BMP");

    f.Files(f.pics, { "a.jpg" });
    f.library.LoadImageList(f.pics, true);
    // The substring rule: with xa.jpg selected, a.jpg counts as selected too.
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "c.gif+", "xa.jpg+" }));
    EXPECT_EQ(f.library.ImagePaths().size(), 3);

    // A folder that is not there: an empty list, and clicks are ignored.
    f.library.LoadImageList(f.dir.path() + "/gone/", false);
    EXPECT_EQ(f.library.RowCount(), 0);
    EXPECT_EQ(f.library.Mode(), ListMode::None);
    EXPECT_TRUE(f.library.ImagePaths().isEmpty());
}

TEST(MediaLibrary, OddEntriesAreLeftOutWithoutFailing)
{
    LibraryFixture f;
    // A selection cannot hold a name with a line break or a tab.
    f.Files(f.pics, { "ok.jpg", "two\nlines.jpg", "tab\there.jpg" });
    // A name that is not UTF-8, a symlink loop and a dangling link.
    const QByteArray bad = QFile::encodeName(f.pics) + "bad\xff\xfe.jpg";
    FILE* file = std::fopen(bad.constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    QFile::link(f.pics + "loop2.jpg", f.pics + "loop1.jpg");
    QFile::link(f.pics + "loop1.jpg", f.pics + "loop2.jpg");
    QFile::link(f.pics + "nowhere.jpg", f.pics + "dangling.jpg");
    EXPECT_EQ(MediaScan::ListFiles(f.pics, [](const QString&) { return true; }), QStringList({ "ok.jpg" }));
    std::remove(bad.constData());
}

TEST(MediaLibrary, SelectionsRoundTripThroughTheSettingsFile)
{
    LibraryFixture f;
    f.Files(f.pics, { "a.jpg", "b.jpg", "c.jpg", "d.jpg" });
    f.library.SetCurrentFolder(f.pics);
    f.library.LoadImageList(f.pics, false);
    f.library.SetChecked(1, true);
    f.library.SetChecked(3, true);
    f.selections.RecordSelection();
    EXPECT_EQ(f.settings.Table().GetSettingValue(f.pics), "b.jpg,d.jpg,");
    EXPECT_TRUE(TestFiles::ReadBytes(f.settings.FilePath()).contains((f.pics + "=b.jpg,d.jpg,").toUtf8()));

    // A fresh start reads it back.
    AppSettings reread(f.settings.FilePath());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Table().GetSettingValue(f.pics), "b.jpg,d.jpg,");

    // "Selected" under "Show Selection" lists only those, ticked.
    f.selections.ShowSelectionNone_Click();
    EXPECT_EQ(f.Rows(), QStringList({ "b.jpg+", "d.jpg+" }));
    f.selections.ShowSelectionAll_Click();
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg-", "b.jpg+", "c.jpg-", "d.jpg+" }));

    f.selections.SelectNone_Click();
    EXPECT_EQ(f.settings.Table().GetSettingValue(f.pics), "");
    EXPECT_EQ(f.library.Mode(), ListMode::Images) << "MarkAll restores the mode";
    f.selections.SelectAll_Click();
    EXPECT_EQ(f.settings.Table().GetSettingValue(f.pics), "a.jpg,b.jpg,c.jpg,d.jpg,");

    // A selection naming files that are gone simply matches no row.
    f.settings.Table().SetSettingValue(f.pics, "gone.jpg,b.jpg,");
    f.selections.ShowSelectionNone_Click();
    EXPECT_EQ(f.Rows(), QStringList({ "b.jpg+" }));
}

TEST(MediaLibrary, EveryFolderKeepsItsOwnSelectionAcrossRestarts)
{
    LibraryFixture f;
    // "=" splits a settings line; letter case tells folders apart here.
    const QStringList folders = { f.dir.path() + "/sun=sea/", f.dir.path() + "/100%3D=x/",
        f.dir.path() + "/Pics/", f.dir.path() + "/pics/" };
    f.settings.Table().SetSettingValue("Wallpaper Style", "Center,Center,Tile,Stretch");
    for (int i = 0; i < folders.size(); ++i) {
        f.Files(folders[i], { "a.jpg", "b.jpg", "c.jpg" });
        f.library.RefreshFolder(folders[i]);
        f.library.SetChecked(i % 3, true);
        f.selections.RecordSelection();
    }
    const QByteArray written = TestFiles::ReadBytes(f.settings.FilePath());
    EXPECT_TRUE(written.contains("Wallpaper Style=Center,Center,Tile,Stretch\r\n"));
    EXPECT_TRUE(written.contains((folders[2] + "=c.jpg,\r\n").toUtf8())) << "a plain path stays plain";

    for (int restart = 0; restart < 3; ++restart) {
        AppSettings reread(f.settings.FilePath());
        ASSERT_TRUE(reread.Load());
        for (int i = 0; i < folders.size(); ++i) {
            const QStringList names = { "a.jpg,", "b.jpg,", "c.jpg," };
            EXPECT_EQ(reread.Table().GetSettingValue(folders[i]), names[i % 3]) << folders[i].toStdString();
        }
        // Each restart writes the file back unchanged: nothing piles up.
        ASSERT_TRUE(reread.SaveProperties());
        EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()), written);
    }

    AppSettings reread(f.settings.FilePath());
    ASSERT_TRUE(reread.Load());
    MediaLibrary library { reread, f.appFolder };
    library.RefreshFolder(folders[0]);
    EXPECT_EQ(Rows(library), QStringList({ "a.jpg+", "b.jpg-", "c.jpg-" }));
}

TEST(MediaLibrary, PatternsAndSaveSelection)
{
    LibraryFixture f;
    f.library.SetMode(ListMode::Patterns);
    f.library.FillPatternList(false);
    f.selections.SelectAll_Click();
    QString all;
    for (int n = 1; n <= 41; ++n)
        all += "Pattern " + QString::number(n) + ",";
    EXPECT_EQ(f.settings.Table().GetSettingValue("Selected Patterns"), all);

    // Scroll-bar ticks are not recorded, so "Save Selection" writes the
    // selection as it was.
    f.selections.SelectNone_Click();
    f.library.ResetScrollRange();
    f.library.SetCurrentRow(5);
    f.library.ScrollBarChanged(7);
    EXPECT_EQ(f.library.CheckedNames(), QStringList({ "Pattern 8" }));
    f.selections.SaveSelection_Click();
    EXPECT_TRUE(TestFiles::ReadBytes(f.settings.FilePath()).contains("Selected Patterns=\r\n"));

    f.library.FillPatternList(true);
    EXPECT_EQ(f.library.RowCount(), 0) << "an empty selection lists no pattern";
}

TEST(MediaLibrary, ScrollBarMovesTheCurrentRowExceptFromTheFirst)
{
    LibraryFixture f;
    f.library.SetMode(ListMode::Patterns);
    f.library.FillPatternList(false);
    f.library.ResetScrollRange();
    EXPECT_EQ(f.library.ScrollMaximum(), 40);

    f.library.SetCurrentRow(0);
    f.library.ScrollBarChanged(3);
    EXPECT_EQ(f.library.CurrentRow(), 0);
    EXPECT_EQ(f.library.CheckedNames(), QStringList({ "Pattern 1" }));

    f.library.SetChecked(0, false);
    f.library.SetChecked(3, true);
    f.library.SetChecked(5, true);
    f.library.SetCurrentRow(5);
    f.library.ScrollBarChanged(4);
    EXPECT_EQ(f.library.CurrentRow(), 4);
    EXPECT_EQ(f.library.CheckedNames(), QStringList({ "Pattern 5" }))
        << "row 4 ticked, rows 3 and 5 unticked";

    // A list that shrank since the range was set: the scroll bar moves to
    // the last row and ticks it, as it would at the end of the range.
    f.settings.Table().SetSettingValue("Selected Patterns", "Pattern 2,Pattern 6,Pattern 9,");
    f.library.FillPatternList(true);
    f.library.SetCurrentRow(1);
    f.library.ScrollBarChanged(30);
    EXPECT_EQ(f.library.CurrentRow(), 2);
    EXPECT_EQ(f.Rows(), QStringList({ "Pattern 2+", "Pattern 6-", "Pattern 9+" }));
}

TEST(ListWalk, VisitsEveryRowOnItsOwnTimerAndStopsWhenTheListShrinks)
{
    LibraryFixture f;
    f.library.SetMode(ListMode::Patterns);
    f.library.FillPatternList(false);
    ListWalk walk(f.library, 5);
    CurrentRows rows(f.library);
    QList<int>& visited = rows.visited;
    QSignalSpy finished(&walk, &ListWalk::Finished);

    ASSERT_TRUE(walk.Start());
    EXPECT_EQ(visited, QList<int>({ 0 })) << "the first row at once, and Start returns";
    EXPECT_FALSE(walk.Start()) << "no second walk inside the first";
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(visited.size(), 41);
    EXPECT_EQ(visited.back(), 40);

    visited.clear();
    f.library.SetCurrentRow(-1);
    visited.clear();
    rows.onRow = [&](int row) {
        if (row == 2)
            f.library.FillPatternList(true); // everything unticked: the list empties
    };
    ASSERT_TRUE(walk.Start());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(visited.mid(0, 3), QList<int>({ 0, 1, 2 }));
    EXPECT_EQ(f.library.RowCount(), 0);
    EXPECT_FALSE(walk.IsWalking());
    EXPECT_FALSE(walk.Start()) << "nothing to walk";
}

TEST(MediaLibrary, RefreshFolderAndStoredFolders)
{
    LibraryFixture f;
    f.Files(f.pics, { "a.jpg" });
    f.Files(f.dir.path() + "/tunes/", { "x.wav", "y.jpg" });
    f.library.RefreshFolder(f.dir.path() + "/pics");
    EXPECT_EQ(f.library.CurrentFolder(), f.pics);
    EXPECT_EQ(f.settings.Table().GetSettingValue("Image Path"), f.pics);
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg-" }));
    EXPECT_TRUE(QFileInfo(f.appFolder + "Images" + f.pics).isDir()) << "the bitmap cache folder is prepared";

    f.library.SetMode(ListMode::Music);
    f.library.RefreshFolder(f.dir.path() + "/tunes/");
    EXPECT_EQ(f.settings.Table().GetSettingValue("Music Path"), f.dir.path() + "/tunes/");
    EXPECT_EQ(f.settings.Table().GetSettingValue("Image Path"), f.pics);
    EXPECT_EQ(f.Rows(), QStringList({ "x.wav-" }));

    // A stored music folder without files falls back to Music/, created.
    f.settings.Table().SetSettingValue("Music Path", f.dir.path() + "/nothing/");
    EXPECT_EQ(f.library.LoadCurrentFolder(), f.appFolder + "Music/");
    EXPECT_TRUE(QFileInfo(f.appFolder + "Music/").isDir());
    EXPECT_EQ(f.settings.Table().GetSettingValue("Music Path"), f.appFolder + "Music/");
}

TEST(MediaScan, LogonFolderFallsBackWithoutWriting)
{
    MainFixture f;
    f.settings.Table().SetSettingValue("Image Path", f.dir.path() + "/usb-not-mounted-yet/");
    EXPECT_EQ(MediaScan::LogonImageFolder(f.settings.Table(), f.appFolder), f.appFolder + "Images/");
    EXPECT_EQ(f.settings.Table().GetSettingValue("Image Path"), f.dir.path() + "/usb-not-mounted-yet/");
}

TEST(MediaLibrary, StoredPictureFolderIsKeptOnlyWhenItHoldsFiles)
{
    LibraryFixture f;
    const QString empty = f.dir.path() + "/empty/";
    const QString hiddenOnly = f.dir.path() + "/hidden-only/";
    f.Files(f.pics, { "a.jpg" });
    f.Files(hiddenOnly, { ".a.jpg", ".directory" });
    QDir().mkpath(empty);
    struct Case {
        QString value, folder;
    };
    const Case cases[] = {
        { f.pics, f.pics },
        { f.dir.path() + "/pics", f.appFolder + "Images/" },
        { empty, f.appFolder + "Images/" },
        { hiddenOnly, f.appFolder + "Images/" },
        { f.dir.path() + "/none/", f.appFolder + "Images/" },
        { "", f.appFolder + "Images/" },
    };
    for (const Case& c : cases) {
        f.library.SetCurrentFolder("");
        f.settings.Table().SetSettingValue("Image Path", c.value);
        f.settings.SaveProperties();
        EXPECT_EQ(f.library.LoadCurrentFolder(), c.folder) << c.value.toStdString();
        EXPECT_EQ(TestFiles::ReadBytes(f.settings.FilePath()), ("Image Path=" + c.folder + "\r\n").toUtf8())
            << "a fallback is stored and written";
    }
    // With a folder shown, that folder is the fallback.
    f.library.SetCurrentFolder(f.pics);
    f.settings.Table().SetSettingValue("Image Path", empty);
    EXPECT_EQ(f.library.LoadCurrentFolder(), f.pics);
}

TEST(MediaLibrary, RowsStaySortedAndTheCurrentRowFollowsInsertsAndRemovals)
{
    LibraryFixture f;
    f.Files(f.pics, { "b.jpg", "D.jpg", "f.jpg" });
    f.library.RefreshFolder(f.pics);
    f.library.SetCurrentRow(1); // D.jpg

    // Case-insensitive order, after a name equal but for case.
    EXPECT_EQ(f.library.InsertSorted("a.jpg", true), 0);
    EXPECT_EQ(f.library.InsertSorted("d.jpg", false), 3);
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "b.jpg-", "D.jpg-", "d.jpg-", "f.jpg-" }));
    EXPECT_EQ(f.library.RowName(f.library.CurrentRow()), "D.jpg") << "the current row moved down with it";
    EXPECT_EQ(f.library.FindSorted("d.jpg"), 3);
    EXPECT_EQ(f.library.FindSorted("D.jpg"), 2);
    EXPECT_EQ(f.library.FindSorted("c.jpg"), -1);

    struct Case {
        const char* what;
        int current;
        int removed;
        int currentAfter;
    };
    // As a list view does: the next row takes a removed current row's
    // place, or the one before when it was the last.
    const Case cases[] = {
        { "a row above", 3, 0, 2 },
        { "a row below", 1, 3, 1 },
        { "the current row", 2, 2, 2 },
        { "the current last row", 4, 4, 3 },
        { "no current row", -1, 1, -1 },
        { "no such row", 2, 9, 2 },
    };
    for (const Case& c : cases) {
        f.library.RefreshFolder(f.pics);
        for (const char* name : { "a.jpg", "d.jpg" })
            f.library.InsertSorted(name, false);
        f.library.SetCurrentRow(c.current);
        f.library.RemoveRow(c.removed);
        EXPECT_EQ(f.library.CurrentRow(), c.currentAfter) << c.what;
        EXPECT_EQ(f.library.RowCount(), c.removed < 5 ? 4 : 5) << c.what;
    }

    // Reading the folder again starts with no current row.
    f.library.SetCurrentRow(1);
    f.library.ReloadList(false);
    EXPECT_EQ(f.library.CurrentRow(), -1);
    EXPECT_EQ(f.library.PicturePathOfRow(1), f.pics + "D.jpg");
    EXPECT_EQ(f.library.PicturePathOfRow(7), "");
}

namespace {
// What the code under test writes to stderr while run() runs.
QByteArray StandardError(const std::function<void()>& run)
{
    QTemporaryFile capture;
    if (!capture.open())
        return {};
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}
} // namespace

TEST(MediaScan, APicturePassedOverForItsNameIsNamedOncePerProcess)
{
    QTemporaryDir dir;
    const QString pics = dir.path() + "/pics/";
    const QByteArray notUtf8 = QFile::encodeName(pics) + "caf\xe9.jpg";
    TestFiles::WriteBytes(pics + "plain.jpg", "x");
    TestFiles::WriteBytes(pics + "sun,sea.jpg", "x");
    TestFiles::WriteBytes(pics + "x\x1b[2J.jpg", "x");
    ::close(::open(notUtf8.constData(), O_CREAT | O_WRONLY, 0644));
    QMap<QString, QString> first;
    const QByteArray said = StandardError([&] {
        first = MediaScan::ScanImagePaths(pics);
        MediaScan::ScanImagePaths(pics);
        MediaScan::ListFiles(pics, [](const QString&) { return true; });
    });
    EXPECT_EQ(said.count("sun,sea.jpg"), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("comma")) << said.toStdString();
    EXPECT_EQ(said.count("caf"), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("not valid UTF-8")) << said.toStdString();
    // The control character is named, never sent to the terminal.
    EXPECT_EQ(said.count("x\\e[2J.jpg"), 1) << said.toStdString();
    EXPECT_FALSE(said.contains('\x1b'));
    EXPECT_EQ(said.count("plain.jpg"), 0);
    EXPECT_TRUE(first.contains("plain.jpg"));
    // QTemporaryDir cannot name it to remove it.
    ::unlink(notUtf8.constData());
}

TEST(ListWalk, AStepHeldUpLateDoesNotBringTheNextOneEarly)
{
    // A pause or a transition can keep the event loop busy past a step's
    // time. The step then comes late, and the next must still be a whole
    // step after it: a timer that caught up would bring it at once.
    LibraryFixture f;
    f.library.SetMode(ListMode::Patterns);
    f.library.FillPatternList(false);
    constexpr int StepMs = 100;
    ListWalk walk(f.library, StepMs);
    CurrentRows rows(f.library);
    QElapsedTimer clock;
    QList<qint64> at;
    rows.onRow = [&](int row) {
        at << clock.elapsed();
        if (row == 0)
            QThread::msleep(StepMs * 3 / 2); // the loop is held past the second step's time
        if (row == 2)
            walk.Stop();
    };
    QSignalSpy finished(&walk, &ListWalk::Finished);
    clock.start();
    ASSERT_TRUE(walk.Start());
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    ASSERT_EQ(at.size(), 3);
    // Only a lower bound: a busy machine makes steps later, never earlier.
    EXPECT_GE(at[2] - at[1], StepMs - 2) << "the step after a late one keeps its distance";
}

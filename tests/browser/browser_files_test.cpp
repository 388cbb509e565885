/*
 * Tests the file-listing helper and the list model built on it, using real files made in a
 * temporary folder. `BrowserFiles::List` is checked for which names its patterns match, what it
 * leaves out and how it orders the names under two default locales. `FileListModel` is checked for
 * its two ways of updating. `SetFolder` empties the list at once and fills it when `Loaded` fires.
 * Later changes on disk are merged into the rows without a reset, so a `QItemSelectionModel` on it
 * keeps its picks.
 */
#include "browser/browser_files.h"
#include "browser/file_list_model.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Declared inside Qt's namespace so googletest finds it by argument-dependent lookup and prints a
// failing `QString` as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Makes any missing parent folders first, because `QFile::open` does not create them; opening for
// writing creates an empty file, which `QFile` closes when it goes out of scope.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

TEST(BrowserFiles, ListsTheMatchingFilesAsAPersonReadsThem)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The names cover mixed-case extensions, a hidden name, a folder whose name ends in .jpg, and
    // both "photo 1.jpg" and "photo1.jpg", so matching and ordering are both tested.
    for (const char* name : { "photo 10.jpg", "Photo 2.JPG", "photo 1.jpg", "b.gif", "a.Bmp", "notes.txt",
             ".hidden.jpg", "sub.jpg/inside.jpg", "photo1.jpg" })
        Touch(root + "/" + name);
    // One link points at a real file and the other at a file that is never created, so it dangles.
    QFile::link(root + "/b.gif", root + "/link to b.gif");
    QFile::link(root + "/gone.jpg", root + "/broken.jpg");

    struct Case {
        QStringList patterns;
        QStringList names;
    };
    // The expected order keeps "Photo 2.JPG" before "photo 10.jpg" under the English locale, and
    // an empty pattern list matches every visible file, notes.txt included.
    const Case cases[] = {
        // A link is its file; a broken one, a folder and a hidden name are not shown.
        { { "*.bmp", "*.gif", "*.jpg" },
            { "a.Bmp", "b.gif", "link to b.gif", "photo 1.jpg", "Photo 2.JPG", "photo 10.jpg",
                "photo1.jpg" } },
        { { "photo ?.jpg" }, { "photo 1.jpg", "Photo 2.JPG" } },
        { {},
            { "a.Bmp", "b.gif", "link to b.gif", "notes.txt", "photo 1.jpg", "Photo 2.JPG", "photo 10.jpg",
                "photo1.jpg" } },
        { { "*.wav" }, {} },
    };
    // Holds the current default locale so it can be put back before the test ends; otherwise tests
    // run later would keep the "C" locale.
    const QLocale before;
    // Fixes the locale so the expected order does not depend on the machine running the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases)
        EXPECT_EQ(BrowserFiles::List(root, c.patterns), c.names) << c.patterns.join(u';').toStdString();
    // The "C" locale compares characters, without regard to case.
    QLocale::setDefault(QLocale::c());
    // Character by character, "photo 1" < "photo 10" < "Photo 2" because '1' < '2' once case is
    // ignored, and "photo1" comes last because a space sorts before '1'.
    EXPECT_EQ(BrowserFiles::List(root, { "photo*" }),
        QStringList({ "photo 1.jpg", "photo 10.jpg", "Photo 2.JPG", "photo1.jpg" }));
    QLocale::setDefault(before);
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(BrowserFiles::List(root + "/missing", { "*.jpg" }).isEmpty());
}

TEST(FileListModel, FillsInOneGoAndMergesChangesKeepingTheSelection)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : { "a.jpg", "c.jpg", "e.jpg", "g.jpg" })
        Touch(root + "/pics/" + name);
    Touch(root + "/other/z.jpg");
    FileListModel model;
    // The spies are attached before `SetFolder`, so they count every `Loaded` and reset signal
    // from the first one on.
    QSignalSpy loaded(&model, &FileListModel::Loaded);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.SetFolder(root + "/pics", { "*.jpg" });
    EXPECT_EQ(model.rowCount(), 0) << "emptied at once, filled when read";
    ASSERT_TRUE(loaded.wait());
    EXPECT_EQ(model.Names(), QStringList({ "a.jpg", "c.jpg", "e.jpg", "g.jpg" }));
    // The two resets the test expects are the emptying and the filled list; the merges later on
    // must not add to them.
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.data(model.index(1)).toString(), "c.jpg");

    // Picks are made by name through `IndexOf`, so the check after the merge shows that the same
    // files are still selected.
    QItemSelectionModel selection(&model);
    selection.select(model.IndexOf("c.jpg"), QItemSelectionModel::Select);
    selection.select(model.IndexOf("g.jpg"), QItemSelectionModel::Select);
    // Files come and go while the list shows the folder.
    QFile::remove(root + "/pics/a.jpg");
    QFile::remove(root + "/pics/e.jpg");
    for (const char* name : { "b.jpg", "d.jpg", "h.jpg", "h.txt" })
        Touch(root + "/pics/" + name);
    // `qWaitFor` keeps the event loop running, which lets the model see the changes on disk; the
    // .txt file is not counted because it fails the pattern.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 5; }));
    EXPECT_EQ(model.Names(), QStringList({ "b.jpg", "c.jpg", "d.jpg", "g.jpg", "h.jpg" }));
    QStringList selected;
    for (const QModelIndex& index : selection.selectedIndexes())
        selected << model.Name(index);
    selected.sort();
    EXPECT_EQ(selected, QStringList({ "c.jpg", "g.jpg" }));
    EXPECT_EQ(resets.size(), 2) << "a change is merged, not a new list";

    // Another folder, and a folder that cannot be read: the list follows.
    model.SetFolder(root + "/other", { "*.jpg" });
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.Names() == QStringList({ "z.jpg" }); }));
    // Cleared so that the spy holds only what the missing folder emits.
    loaded.clear();
    model.SetFolder(root + "/missing", { "*.jpg" });
    ASSERT_TRUE(loaded.wait());
    // An unreadable folder ends in an empty list, and no index remains for the earlier folder's
    // file.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.IndexOf("z.jpg").isValid());
}

/*
 * Exercises FileOperations, SafeCopy, the desktop trash helper and DroppedFiles against real files
 * in a temporary folder. Most tests go through FileOpsFixture. It opens a folder into the media
 * list and library, drops or adds files, and records every prompt as kind:title|text along with
 * every trashed name. Copies run beside the window, so tests wait with SettleCopies before they
 * check rows, files and messages. Delete tests tick rows, answer through the recording prompts and
 * read back which files, rows and trash entries remain. A few tests drive MessageBoxPrompts and
 * its dialogs directly.
 */
#include "file_ops_fixture.h"
#include "files/desktop_trash.h"
#include "files/dropped_files.h"
#include "files/safe_copy.h"
#include "test_files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace {
// The expected modes are built from Owner and Group flags alone, so the same comparison holds
// under root and under an ordinary account.
QFile::Permissions Mode(const QString& path)
{
    // Without the bits for whoever runs the test.
    return QFileInfo(path).permissions()
        & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}
} // namespace

// Rows gives each name followed by + for a ticked row or - for an unticked one. The copy joins the
// sorted list ticked and current at row 0, and the source stays in place. The scroll bar's maximum
// of 2 is the row count less one.
TEST(FileOperations, DroppedPictureIsCopiedListedTickedAndCurrent)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = f.dir.path() + "/walls/";
    TestFiles::WriteBytes(pics + "a.jpg", "picture a");
    TestFiles::WriteBytes(walls + "b.jpg", "picture b");
    TestFiles::WriteBytes(walls + "c.jpg", "picture c");
    f.Open(walls);

    f.Drop({ pics + "a.jpg" });
    EXPECT_EQ(TestFiles::ReadBytes(walls + "a.jpg"), "picture a");
    EXPECT_EQ(TestFiles::ReadBytes(pics + "a.jpg"), "picture a");
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "b.jpg-", "c.jpg-" }));
    EXPECT_EQ(f.list.currentRow(), 0);
    EXPECT_EQ(f.library.ImagePaths().value("a.jpg"), walls + "a.jpg");
    EXPECT_EQ(f.scrollBar.maximum(), 2);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    // Nothing but the copy was left in the folder.
    EXPECT_EQ(QDir(walls).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Each case makes one AddFile and expects rows and folder unchanged. The target holds a file only
// if one was there before, and it keeps its old bytes. Wrong kinds, the pattern list, a name with
// a slash and a vanished source pass silently; a name in use is told as info and a control
// character as a warning.
TEST(FileOperations, WhatIsNotCopied)
{
    struct Case {
        const char* what;
        ListMode mode;
        QString name;
        bool existsInTarget;
        bool existsInSource;
        FileOperations::AddOutcome outcome;
        QString told; // "" when nothing is told
    };
    // The message shows the name with its control character replaced by U+FFFD, the Unicode
    // replacement character.
    const QString refused = "warn:Add File|%1 was not copied: its name holds a line break or another "
                            "control character, which the list cannot keep in a selection. Rename the file "
                            "and add it again.";
    const Case cases[] = {
        { "a text file", ListMode::Images, "a.txt", false, true, FileOperations::AddOutcome::Ignored, "" },
        { "a song on the pictures", ListMode::Images, "s.mp3", false, true,
            FileOperations::AddOutcome::Ignored, "" },
        { "a picture on the music", ListMode::Music, "a.jpg", false, true,
            FileOperations::AddOutcome::Ignored, "" },
        { "the pattern list", ListMode::Patterns, "a.jpg", false, true, FileOperations::AddOutcome::Ignored,
            "" },
        { "a name in use", ListMode::Images, "a.jpg", true, true, FileOperations::AddOutcome::Exists,
            "info:Add File|a.jpg exists in %2" },
        { "a vanished source", ListMode::Images, "gone.jpg", false, false,
            FileOperations::AddOutcome::SourceMissing, "" },
        { "a name with a slash", ListMode::Images, "../a.jpg", false, true,
            FileOperations::AddOutcome::Ignored, "" },
        // A selection could never keep these names.
        { "a line break", ListMode::Images, "two\nlines.jpg", false, true,
            FileOperations::AddOutcome::Refused, refused.arg(QString("two\uFFFDlines.jpg")) },
        { "a tab", ListMode::Music, "a\tb.mp3", false, true, FileOperations::AddOutcome::Refused,
            refused.arg(QString("a\uFFFDb.mp3")) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileOpsFixture f;
        const QString pics = f.dir.path() + "/pics/";
        const QString walls = f.dir.path() + "/walls/";
        FileOpsFixture::Make(walls);
        if (c.existsInSource)
            TestFiles::WriteBytes(pics + c.name, "new");
        if (c.existsInTarget)
            TestFiles::WriteBytes(walls + c.name, "old");
        // The folder is opened in a file mode first and only then switched, so the pattern case
        // starts with a real folder behind the list.
        f.Open(walls, c.mode == ListMode::Patterns ? ListMode::Images : c.mode);
        f.library.SetMode(c.mode);
        const QStringList before = f.Rows();

        EXPECT_EQ(f.ops.AddFile(f.dir.path() + "/pics", c.name), c.outcome);
        ASSERT_TRUE(SettleCopies(f.ops));
        EXPECT_EQ(f.Rows(), before);
        EXPECT_EQ(QDir(walls).entryList(QDir::Files | QDir::Hidden).size(), c.existsInTarget ? 1 : 0);
        if (c.existsInTarget) {
            EXPECT_EQ(TestFiles::ReadBytes(walls + c.name), "old");
        }
        EXPECT_EQ(f.prompts.shown,
            c.told.isEmpty() ? QStringList() : QStringList({ QString(c.told).replace("%2", walls) }));
    }
}

// Each file's content is its name in UTF-8, so reading a copy shows which source it came from. The
// check for pwned shows that the $(touch pwned) name ran no command. The link arrives as a regular
// file holding its target's bytes. The first name is dropped twice and gives one row and one info
// message, so there are five rows: four names and the link.
TEST(FileOperations, NamesArriveIntactAndLinksCopyTheirTarget)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    const QStringList names = { "it's \"quoted\".jpg", "$(touch pwned).jpg", "été 東京.gif", "%3D=%.jpg" };
    QStringList dropped;
    for (const QString& name : names) {
        TestFiles::WriteBytes(pics + name, name.toUtf8());
        dropped << pics + name;
    }
    TestFiles::WriteBytes(f.dir.path() + "/elsewhere/real.bmp", "the linked picture");
    QFile::link(f.dir.path() + "/elsewhere/real.bmp", pics + "link.bmp");
    dropped << pics + "link.bmp" << pics + names.first();
    f.Open(walls);

    f.Drop(dropped);
    for (const QString& name : names)
        EXPECT_EQ(TestFiles::ReadBytes(walls + name), name.toUtf8()) << name.toStdString();
    EXPECT_FALSE(QFileInfo(walls + "link.bmp").isSymLink());
    EXPECT_EQ(TestFiles::ReadBytes(walls + "link.bmp"), "the linked picture");
    EXPECT_FALSE(QFile::exists(walls + "pwned"));
    EXPECT_EQ(f.list.count(), 5);
    // The second drop of the same file found it there.
    EXPECT_EQ(f.prompts.shown, QStringList({ "info:Add File|" + names.first() + " exists in " + walls }));
}

// With the size limit both 200000-byte copies fail. Neither leaves a partial file or a row, and
// one warning names both.
TEST(FileOperations, FailedCopiesAndClashesAreToldOnceAndLeaveNothingBehind)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    TestFiles::WriteBytes(pics + "big.jpg", QByteArray(200000, 'x'));
    TestFiles::WriteBytes(pics + "big2.jpg", QByteArray(200000, 'y'));
    f.Open(walls);

    // A file size limit makes the disk "full" after 64 KiB.
    struct rlimit old { };
    ::getrlimit(RLIMIT_FSIZE, &old);
    // A write over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; while the
    // signal is ignored, the write just fails. The limit and the handler are restored right after
    // the drop.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 65536;
    ::setrlimit(RLIMIT_FSIZE, &small);
    f.Drop({ pics + "big.jpg", pics + "big2.jpg" });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(QDir(walls).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(f.list.count(), 0);
    EXPECT_EQ(f.prompts.shown,
        QStringList({ "warn:Add File|2 files could not be copied into " + walls + ":\nbig.jpg\nbig2.jpg" }));

    // One Add of the browser: a source that cannot be read is a failure the
    // user hears of, and the clashes come in one message, after the work.
    f.prompts.shown.clear();
    // The link gives a source that exists but cannot be read, so its copy fails and is warned
    // about rather than treated as missing.
    QFile::link("/proc/self/mem", pics + "unreadable.jpg");
    for (const char* name : { "c1.jpg", "c2.jpg", "c3.jpg" }) {
        TestFiles::WriteBytes(pics + name, "new");
        TestFiles::WriteBytes(walls + name, "old");
    }
    // Five single adds: three clashes, one failure, and big.jpg, which fits now that the limit is
    // back. Nothing is told until the copies settle. Then the clashes come in one info message
    // before the warning, and the folder holds c1 to c3 plus big.jpg.
    for (const char* name : { "c1.jpg", "unreadable.jpg", "c2.jpg", "big.jpg", "c3.jpg" })
        f.ops.AddFile(pics, name);
    EXPECT_TRUE(f.prompts.shown.isEmpty());
    ASSERT_TRUE(SettleCopies(f.ops));
    EXPECT_EQ(f.prompts.shown,
        QStringList(
            { "info:Add File|3 files exist in " + walls + " and were not copied:\nc1.jpg\nc2.jpg\nc3.jpg",
                "warn:Add File|unreadable.jpg could not be copied into " + walls + "." }));
    EXPECT_EQ(f.Rows(), QStringList({ "big.jpg+" }));
    EXPECT_EQ(TestFiles::ReadBytes(walls + "c2.jpg"), "old");
    EXPECT_EQ(QDir(walls).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// Calls SafeCopy directly. A dangling link counts as a name in use, and a folder given as the
// source gives SourceMissing. QDir::System makes the count include the dangling link, so two
// entries means nothing was added or replaced.
TEST(FileOperations, CopyNeverReplacesANameThatAppears)
{
    QTemporaryDir dir;
    TestFiles::WriteBytes(dir.path() + "/src/a.jpg", "new");
    TestFiles::WriteBytes(dir.path() + "/dst/a.jpg", "old");
    QFile::link(dir.path() + "/nowhere", dir.path() + "/dst/dangling.jpg");
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src/a.jpg", dir.path() + "/dst", "a.jpg"),
        SafeCopy::Result::TargetExists);
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src/a.jpg", dir.path() + "/dst", "dangling.jpg"),
        SafeCopy::Result::TargetExists);
    EXPECT_EQ(SafeCopy::CopyInto(dir.path() + "/src", dir.path() + "/dst", "b.jpg"),
        SafeCopy::Result::SourceMissing);
    EXPECT_EQ(TestFiles::ReadBytes(dir.path() + "/dst/a.jpg"), "old");
    EXPECT_EQ(QDir(dir.path() + "/dst").entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// photo.txt is never listed, so it can't be ticked and must survive every case. With more than
// five ticked, the question lists five names and then the rest as a count: seven gives a to e and
// "and 2 more". No ticks asks nothing, one tick uses the singular question, and answering No keeps
// files and ticks.
TEST(FileOperations, DeleteAsksOnceAndDeletesOnlyTheTickedFiles)
{
    struct Case {
        const char* what;
        QStringList ticked;
        bool answer;
        QString question; // "" when nothing is asked
        QStringList rowsAfter;
    };
    const QString several = "ask:Delete File|Do you want to delete these %1 selected files?\n\n%2";
    const Case cases[] = {
        { "three ticked", { "a.jpg", "c.jpg", "photo.jpg" }, true,
            several.arg(3).arg("a.jpg\nc.jpg\nphoto.jpg"), { "b.jpg-", "photo.bmp-" } },
        { "seven ticked", { "a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "photo.jpg" }, true,
            several.arg(7).arg("a.jpg\nb.jpg\nc.jpg\nd.jpg\ne.jpg\nand 2 more"), { "photo.bmp-" } },
        { "none ticked", {}, true, "", { "a.jpg-", "b.jpg-", "c.jpg-", "photo.bmp-", "photo.jpg-" } },
        { "one ticked", { "photo.jpg" }, true, "ask:Delete File|Do you want to delete this file \nphoto.jpg?",
            { "a.jpg-", "b.jpg-", "c.jpg-", "photo.bmp-" } },
        { "answered No", { "a.jpg", "b.jpg" }, false, several.arg(2).arg("a.jpg\nb.jpg"),
            { "a.jpg+", "b.jpg+", "c.jpg-", "photo.bmp-", "photo.jpg-" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileOpsFixture f;
        const QString walls = f.dir.path() + "/walls/";
        for (const char* name : { "a.jpg", "b.jpg", "c.jpg", "photo.jpg", "photo.bmp", "photo.txt" })
            TestFiles::WriteBytes(walls + name, name);
        for (const QString& name : c.ticked)
            TestFiles::WriteBytes(walls + name, name.toUtf8());
        f.Open(walls);
        // Ticks by name, so the cases need not know the sorted row order.
        for (int i = 0; i < f.list.count(); ++i)
            f.list.SetChecked(i, c.ticked.contains(f.list.RowText(i)));
        f.prompts.answer = c.answer;

        f.ops.DeleteCommand();
        EXPECT_EQ(f.prompts.shown, c.question.isEmpty() ? QStringList() : QStringList({ c.question }));
        EXPECT_EQ(f.Rows(), c.rowsAfter);
        for (int i = 0; i < f.list.count(); ++i)
            EXPECT_TRUE(QFile::exists(walls + f.list.RowText(i)));
        EXPECT_TRUE(QFile::exists(walls + "photo.txt"));
        for (const QString& name : c.ticked)
            EXPECT_EQ(QFile::exists(walls + name), !c.answer);
        // Into the trash, where a wrong click can be undone.
        EXPECT_EQ(f.trashed, c.answer ? c.ticked : QStringList());
        // The scroll range and the library's path map still match the rows that are left.
        EXPECT_EQ(f.scrollBar.maximum(), f.list.count() - 1);
        EXPECT_EQ(f.library.ImagePaths().size(), f.list.count());
    }
}

// Removing a file needs write access to its folder, not to the file, so the read-only b.jpg goes.
// With hasTrash false the removal is permanent, nothing reaches the trash and DeleteSelectedFiles
// returns no failures.
TEST(FileOperations, ReadOnlyPictureIsDeletedButAReadOnlyFolderKeepsItsRows)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    for (const char* name : { "a.jpg", "b.jpg", "c.jpg" })
        TestFiles::WriteBytes(walls + name, name);
    QFile::setPermissions(walls + "b.jpg", QFile::ReadOwner | QFile::ReadGroup);
    f.Open(walls);
    f.list.SetChecked(1, true);
    // The folder is the ordinary user's; the picture is not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(walls).constData(), 65534, 65534), 0);
    }
    // A disk without a trash: the file is deleted for good.
    f.hasTrash = false;
    {
        AsOrdinaryUser user;
        EXPECT_TRUE(f.ops.DeleteSelectedFiles().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(walls + "b.jpg"));
    EXPECT_TRUE(f.trashed.isEmpty());
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg-", "c.jpg-" }));

    // A folder that refuses: the files and their rows stay, the user hears
    // which could not go, and a read-only file is still read-only.
    QFile::setPermissions(walls + "c.jpg", QFile::ReadOwner | QFile::ReadGroup);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(walls + "c.jpg").constData(), 65534, 65534), 0);
    }
    // Read and search only, so no entry can be removed and both ticked deletes fail.
    QFile::setPermissions(walls, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    f.list.SetChecked(0, true);
    f.list.SetChecked(1, true);
    {
        AsOrdinaryUser user;
        f.ops.DeleteCommand();
    }
    EXPECT_EQ(f.Rows(), QStringList({ "a.jpg+", "c.jpg+" }));
    EXPECT_TRUE(QFile::exists(walls + "a.jpg"));
    // c.jpg is still read-only after the failed delete.
    EXPECT_EQ(Mode(walls + "c.jpg"), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(f.prompts.shown.last(),
        "warn:Delete File|2 files could not be deleted from " + walls + ":\na.jpg\nc.jpg");
}

// b and d are ticked before the question. The prompt ticks row 0 while asking. Before removing
// anything, the first trash call ticks rows 2 and 4 and drops 0.jpg, waiting for its copy. Only
// b.jpg and d.jpg are trashed; a, c and e keep their new ticks, and 0.jpg arrives ticked.
TEST(FileOperations, DeleteTakesOnlyTheFilesConfirmedByName)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    const QString pics = f.dir.path() + "/pics/";
    for (const char* name : { "a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg" })
        TestFiles::WriteBytes(walls + name, name);
    TestFiles::WriteBytes(pics + "0.jpg", "dropped");
    f.Open(walls);
    f.list.SetChecked(1, true);
    f.list.SetChecked(3, true);

    // Rows ticked while the question is open, or while the delete runs, and
    // a file dropped meanwhile, were never confirmed.
    struct AnsweringPrompts : RecordingPrompts {
        MediaListWidget* list = nullptr;
        bool AskYesNo(const QString& title, const QString& text) override
        {
            list->SetChecked(0, true);
            return RecordingPrompts::AskYesNo(title, text);
        }
    } prompts;
    prompts.list = &f.list;
    f.ops.SetPrompts(prompts);
    // Stands in for the trash by removing the file for good and recording its name; the isEmpty
    // check limits the side effects to the first call.
    f.ops.SetTrash([&](const QString& path) {
        if (f.trashed.isEmpty()) {
            f.list.SetChecked(2, true);
            f.list.SetChecked(4, true);
            f.ops.DropFiles({ pics + "0.jpg" });
            SettleCopies(f.ops);
        }
        f.trashed << QFileInfo(path).fileName();
        return QFile::remove(path);
    });
    f.ops.DeleteCommand();

    EXPECT_EQ(prompts.shown.first(),
        "ask:Delete File|Do you want to delete these 2 selected files?\n\nb.jpg\nd.jpg");
    EXPECT_EQ(f.trashed, QStringList({ "b.jpg", "d.jpg" }));
    EXPECT_EQ(f.Rows(), QStringList({ "0.jpg+", "a.jpg+", "c.jpg+", "e.jpg+" }));
    for (const char* name : { "0.jpg", "a.jpg", "c.jpg", "e.jpg" })
        EXPECT_TRUE(QFile::exists(walls + name)) << name;
}

// The trash must appear under XDG_DATA_HOME as Trash/files plus a .trashinfo entry in Trash/info.
// The working folder is the temporary folder, so a trash made relative to it would show as its
// files folder. HOME, XDG_DATA_HOME and the working folder are restored before any check.
TEST(FileOperations, DeletedFilesGoToTheDesktopTrash)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    TestFiles::WriteBytes(walls + "a.jpg", "keep me");
    f.Open(walls);
    f.list.SetChecked(0, true);
    // The freedesktop trash of a private home.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(f.dir.path()));
    // Missing, as in a fresh account: the trash is made there, never in the
    // working folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(f.dir.path() + "/data"));
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    f.ops.SetTrash(DesktopTrash::MoveToTrash);
    const QStringList failed = f.ops.DeleteSelectedFiles();
    QDir::setCurrent(workingFolder);
    qputenv("HOME", oldHome);
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);

    EXPECT_TRUE(failed.isEmpty());
    EXPECT_FALSE(QFile::exists(walls + "a.jpg"));
    EXPECT_EQ(TestFiles::ReadBytes(f.dir.path() + "/data/Trash/files/a.jpg"), "keep me");
    EXPECT_TRUE(QFile::exists(f.dir.path() + "/data/Trash/info/a.jpg.trashinfo"));
    EXPECT_FALSE(QFile::exists(f.dir.path() + "/files"));
}

// The single-shot timer fires once the message box runs its own event loop. It records the default
// button and presses Return, which chooses that button, so AskYesNo answers No. The ampersand is
// stripped because button texts may carry a shortcut marker.
TEST(FileOperations, DeleteQuestionDefaultsToNo)
{
    QWidget window;
    MessageBoxPrompts prompts(&window);
    QString defaultButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompts.AskYesNo("Delete File", "Do you want to delete this file \na.jpg?"));
    EXPECT_EQ(defaultButton.remove(u'&'), "No");
}

// Progress takes a label, bytes done, the total and a cancel callback; 250 of 1000 must show as a
// quarter of the bar whatever scale the dialog uses. The QPointer turns null if ProgressEnded
// deletes the dialog, so the last check accepts a deleted dialog or a hidden one.
TEST(FileOperations, ProgressWindowShowsHowFarAndStopsTheCopies)
{
    QWidget window;
    window.show();
    MessageBoxPrompts prompts(&window);
    int cancels = 0;
    prompts.Progress("Copying files into /walls/", 250, 1000, [&] { ++cancels; });
    const QPointer<QProgressDialog> progress = window.findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    // Shown once a copy takes long enough to notice, beside a usable window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, 3000));
    EXPECT_EQ(progress->windowModality(), Qt::NonModal);
    EXPECT_EQ(progress->accessibleName(), "Copying files");
    EXPECT_EQ(progress->labelText(), "Copying files into /walls/");
    EXPECT_EQ(progress->value() * 4, progress->maximum());
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    prompts.ProgressEnded();
    EXPECT_TRUE(progress.isNull() || !progress->isVisible());
}

// A.JPG is a separate file with its own row. a.jpg is removed after the folder was read, so its
// row is stale. Dropping the new a.jpg still leaves one a.jpg row, ticked and current, holding the
// new bytes. The rows are sorted because their order is not what is tested.
TEST(FileOperations, AddingAgainAFileRemovedElsewhereGivesOneRow)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    const QString pics = f.dir.path() + "/pics/";
    TestFiles::WriteBytes(walls + "a.jpg", "old");
    TestFiles::WriteBytes(walls + "b.jpg", "b");
    TestFiles::WriteBytes(walls + "A.JPG", "another file, the same name but for case");
    TestFiles::WriteBytes(pics + "a.jpg", "new");
    f.Open(walls);
    QFile::remove(walls + "a.jpg");

    f.Drop({ pics + "a.jpg" });
    QStringList rows = f.Rows();
    rows.sort();
    EXPECT_EQ(rows, QStringList({ "A.JPG-", "a.jpg+", "b.jpg-" }));
    EXPECT_EQ(f.list.RowText(f.list.currentRow()), "a.jpg");
    EXPECT_EQ(TestFiles::ReadBytes(walls + "a.jpg"), "new");
}

TEST(FileOperations, CopiesRunBesideTheWindowAndStopWithoutAHalfFile)
{
    const QByteArray big(4 << 20, 'p');
    // Each copy holds after its first block until the test lets it go on
    // (or the copies are stopped), so the test sees a copy under way.
    struct Gate {
        std::atomic<bool> open { false };
        std::atomic<bool> reached { false };
    };
    // Wraps SafeCopy::CopyInto with a progress callback that marks the gate reached, then waits
    // while the gate is shut and the real callback still says to go on. A false from progress ends
    // the wait and is passed back, so a stop gets through. The gate is held by reference and must
    // outlive the copy.
    const auto slowCopy = [](Gate& gate) {
        return [&gate](const QString& source, const QString& folder, const QString& name,
                   const SafeCopy::Progress& progress) {
            return SafeCopy::CopyInto(source, folder, name, [&](qint64 copied) {
                gate.reached = true;
                while (!gate.open && progress(copied))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return progress(copied);
            });
        };
    };
    const auto onlyFiles = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };

    FileOpsFixture f;
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    const QString pics = f.dir.path() + "/pics/";
    TestFiles::WriteBytes(pics + "big.jpg", big);
    TestFiles::WriteBytes(pics + "next.jpg", big);
    f.Open(walls);

    // The drop returns at once; the window turns while the copy runs and
    // shows how far it got.
    Gate gate;
    f.ops.SetCopy(slowCopy(gate));
    f.ops.DropFiles({ pics + "big.jpg" });
    // Copying is already true when DropFiles returns. The target name does not appear before the
    // copy ends, even after its first block.
    EXPECT_TRUE(f.ops.Copying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached && f.prompts.progressDone > 0; }, 10000));
    EXPECT_EQ(f.prompts.progressTotal, big.size());
    EXPECT_FALSE(QFile::exists(walls + "big.jpg"));
    gate.open = true;
    ASSERT_TRUE(SettleCopies(f.ops));
    EXPECT_EQ(TestFiles::ReadBytes(walls + "big.jpg"), big);
    EXPECT_EQ(f.Rows(), QStringList({ "big.jpg+" }));
    EXPECT_GE(f.prompts.progressEnded, 1);

    // Stopped from the progress window: nothing of it stays.
    Gate stopped;
    f.ops.SetCopy(slowCopy(stopped));
    f.ops.DropFiles({ pics + "next.jpg" });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.reached && f.prompts.cancel; }, 10000));
    // Calls the cancel callback the fixture took from the progress window; the held copy stops and
    // the folder keeps only big.jpg.
    f.prompts.cancel();
    ASSERT_TRUE(SettleCopies(f.ops));
    EXPECT_EQ(onlyFiles(walls), QStringList({ "big.jpg" }));
    EXPECT_EQ(f.Rows(), QStringList({ "big.jpg+" }));

    // The window closes while a copy runs.
    Gate closing;
    {
        // This library and FileOperations are destroyed at the brace while the copy waits on a
        // gate that is never opened. That copy can end only through its progress callback
        // returning false, and nothing of it may stay in the folder.
        MediaLibrary library { f.settings, f.appFolder };
        RecordingPrompts prompts;
        FileOperations ops { library, prompts, [] {} };
        library.SetMode(ListMode::Images);
        library.RefreshFolder(walls);
        ops.SetCopy(slowCopy(closing));
        ops.DropFiles({ pics + "next.jpg" });
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.reached.load(); }, 10000));
    }
    EXPECT_EQ(onlyFiles(walls), QStringList({ "big.jpg" }));
}

// a.jpg gains owner write and keeps its group read. link.jpg is not followed, so its target stays
// without owner write.
TEST(FileOperations, SetFileAttributGivesTheOwnerWriteAndNothingElse)
{
    FileOpsFixture f;
    const QString walls = f.dir.path() + "/walls/";
    TestFiles::WriteBytes(walls + "a.jpg", "a");
    TestFiles::WriteBytes(f.dir.path() + "/target.jpg", "t");
    QFile::setPermissions(walls + "a.jpg", QFile::ReadOwner | QFile::ReadGroup);
    QFile::setPermissions(f.dir.path() + "/target.jpg", QFile::ReadOwner);
    QFile::link(f.dir.path() + "/target.jpg", walls + "link.jpg");
    f.Open(walls);

    f.ops.SetFileAttribut(walls, "a.jpg");
    f.ops.SetFileAttribut(walls, "link.jpg");
    EXPECT_EQ(Mode(walls + "a.jpg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_FALSE(QFileInfo(f.dir.path() + "/target.jpg").permissions() & QFile::WriteOwner);
}

// Drops files p0000 to p4999, then the first ten again. Each file makes one row and one library
// entry, the ten repeats are told in one message, and the fixture counts at least one yield during
// the work.
TEST(FileOperations, LargeDropAddsEachFileOnceAndYields)
{
    FileOpsFixture f;
    const QString pics = f.dir.path() + "/pics/";
    const QString walls = FileOpsFixture::Make(f.dir.path() + "/walls/");
    QStringList dropped;
    for (int i = 0; i < 5000; ++i) {
        const QString name = QString("p%1.jpg").arg(i, 4, 10, QChar('0'));
        TestFiles::WriteBytes(pics + name, "x");
        dropped << pics + name;
    }
    f.Open(walls);
    f.Drop(dropped + dropped.mid(0, 10));
    EXPECT_EQ(f.list.count(), 5000);
    EXPECT_EQ(f.library.ImagePaths().size(), 5000);
    ASSERT_EQ(f.prompts.shown.size(), 1) << "the ten clashes are told in one message";
    EXPECT_TRUE(f.prompts.shown.first().startsWith("info:Add File|10 files exist in " + walls));
    EXPECT_GT(f.yields, 0);
}

TEST(DroppedFiles, LocalPathsOfAUriList)
{
    struct Case {
        const char* uriList;
        QStringList paths;
    };
    const Case cases[] = {
        { "file:///pics/a.jpg\r\nfile:///pics/b.jpg\r\n", { "/pics/a.jpg", "/pics/b.jpg" } },
        { "file:///pics/my%20photo%C3%A9%20%24(x).jpg", { "/pics/my photoé $(x).jpg" } },
        { "file://localhost/pics/a.jpg\nfile:///pics/a.jpg", { "/pics/a.jpg" } },
        { "# a comment\nhttp://example.com/a.jpg\nsftp://host/a.jpg\nfile://otherhost/a.jpg", {} },
        { "file:///pics/%FF%FE.jpg\nfile:///pics/line%0Abreak.jpg", { "/pics/line\nbreak.jpg" } },
        { "file:///pics/nul%00.jpg\nnot a uri", {} },
        { "FILE:////srv/a.jpg\nfile:///srv//a.jpg\nfile:///pics///b.jpg", { "/srv/a.jpg", "/pics/b.jpg" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DroppedFiles::LocalPaths(c.uriList), c.paths) << c.uriList;
}

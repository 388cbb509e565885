/*
 * Tests `AppFolder`, which decides where the application keeps its data and fills a per-user
 * folder from the installed defaults. A portable folder is used only when it holds a regular
 * settings file and can be written. Otherwise the per-user folder under the XDG data home is used,
 * and the installed defaults are found beside the bin folder. The `AppFolderSeed` fixture builds
 * an installed-defaults tree containing a read-only settings file, the guide, nested pictures and
 * a link to a file outside. The seeding tests then check that `Seed`, `SelectSamplePictures` and
 * `RefreshGuide` copy only what they should and keep what the user changed.
 */
#include "core/app_folder.h"
#include "core/app_settings.h"
#include "test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppFolder, OnlyAPortableExecutableFolderIsTheApplicationFolder)
{
    QTemporaryDir dir;
    // A writable folder without a settings file is a system folder as root
    // sees it (/usr/bin): nothing may be written there.
    EXPECT_EQ(AppFolder::Choose(dir.path(), "/data"), "/data/Backdropcycle/");
    // An empty file named Backdropcycle.ini is enough for the folder to count as portable.
    TestFiles::WriteBytes(dir.path() + "/Backdropcycle.ini", "");
    EXPECT_EQ(AppFolder::Choose(dir.path(), "/data"), dir.path() + "/");
    // A trailing slash on either argument does not double the slash in the result.
    EXPECT_EQ(AppFolder::Choose(dir.path() + "/", "/data/"), dir.path() + "/");
    // A folder the user cannot write to (here: one that is not there) sends
    // everything to the per-user folder.
    EXPECT_EQ(AppFolder::Choose(dir.path() + "/missing", "/data"), "/data/Backdropcycle/");
    // A folder named like the settings file is no settings file.
    QTemporaryDir other;
    // A folder with the settings file's name does not count; only a regular file makes the folder
    // portable.
    QDir(other.path()).mkdir("Backdropcycle.ini");
    EXPECT_EQ(AppFolder::Choose(other.path(), "/data"), "/data/Backdropcycle/");
}

TEST(AppFolder, DataHomeFollowsOnlyAnAbsoluteXdgDataHome)
{
    // Saved and put back at the end so this test leaves the environment for the tests that follow.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    struct Case {
        const char* value;
        QString expected;
    };
    // An absolute value loses its trailing slash; a relative or empty value falls back to
    // ~/.local/share.
    const Case cases[] = {
        { "/x/share/", "/x/share" },
        { "relative/share", QDir::homePath() + "/.local/share" },
        { "", QDir::homePath() + "/.local/share" },
    };
    for (const Case& c : cases) {
        qputenv("XDG_DATA_HOME", c.value);
        EXPECT_EQ(AppFolder::DataHome(), c.expected) << c.value;
    }
    qputenv("XDG_DATA_HOME", saved);
}

TEST(AppFolder, InstalledDefaultsLieBesideTheBinFolder)
{
    // The result is the bin folder's parent plus share/backdropcycle/, whether or not the input
    // ends in a slash.
    EXPECT_EQ(AppFolder::InstalledDefaults("/usr/bin"), "/usr/share/backdropcycle/");
    EXPECT_EQ(AppFolder::InstalledDefaults("/opt/x/bin/"), "/opt/x/share/backdropcycle/");
}

class AppFolderSeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each file has distinct content, so a later read shows whether a copy came from here or
        // was kept from the user's folder.
        TestFiles::WriteBytes(Defaults() + "Backdropcycle.ini", "Image Path=\r\n");
        TestFiles::WriteBytes(Defaults() + "Backdropcycle.html", "<html>guide</html>");
        TestFiles::WriteBytes(Defaults() + "Images/sample 1.bmp", "new picture");
        TestFiles::WriteBytes(Defaults() + "Images/deeper/\xc3\xa9t\xc3\xa9.jpg", "jpeg");
        TestFiles::WriteBytes(m_dir.path() + "/outside.txt", "secret");
        // A link inside the defaults points at a file outside them; the seeding test checks that
        // it is not copied.
        QFile::link(m_dir.path() + "/outside.txt", Defaults() + "Images/link.txt");
        // Installed defaults are read-only for the user who gets the copy.
        QFile(Defaults() + "Backdropcycle.ini")
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    QString Defaults() const { return m_dir.path() + "/share/backdropcycle/"; }
    QString Folder() const { return m_dir.path() + "/user/Backdropcycle/"; }

    QTemporaryDir m_dir;
};

// The user's existing picture keeps its content while everything missing is copied.
TEST_F(AppFolderSeed, CopiesWhatIsMissingAndKeepsWhatExists)
{
    TestFiles::WriteBytes(Folder() + "Images/sample 1.bmp", "the user's own");
    EXPECT_TRUE(AppFolder::NeedsSeeding(Folder()));

    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));

    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/sample 1.bmp"), "the user's own");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/deeper/\xc3\xa9t\xc3\xa9.jpg"), "jpeg");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.html"), "<html>guide</html>");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=\r\n");
    // Music is created even though the defaults hold no Music folder.
    EXPECT_TRUE(QFileInfo(Folder() + "Music").isDir());
    EXPECT_FALSE(QFileInfo::exists(Folder() + "Images/link.txt"));
    // The copy is writable by its owner even though the installed file is read-only.
    EXPECT_TRUE(QFile(Folder() + "Backdropcycle.ini").permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(AppFolder::NeedsSeeding(Folder()));

    // A settings file the user changed survives another seeding.
    TestFiles::WriteBytes(Folder() + "Backdropcycle.ini", "Mine=1\r\n");
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Mine=1\r\n");
}

TEST_F(AppFolderSeed, MissingDefaultsStillGiveTheMediaFolders)
{
    // With no defaults at all, `Seed` still succeeds and makes the media folders. `NeedsSeeding`
    // stays true because the other files were never copied.
    ASSERT_TRUE(AppFolder::Seed(m_dir.path() + "/nowhere", Folder()));
    EXPECT_TRUE(QFileInfo(Folder() + "Images").isDir());
    EXPECT_TRUE(QFileInfo(Folder() + "Music").isDir());
    EXPECT_TRUE(AppFolder::NeedsSeeding(Folder()));
}

TEST_F(AppFolderSeed, AFileInTheWayIsReportedAndLeftAlone)
{
    TestFiles::WriteBytes(Folder() + "Music", "not a folder");
    // A file named Music stops that folder from being made. `Seed` reports false and does not
    // touch the file, yet the settings file is still copied.
    EXPECT_FALSE(AppFolder::Seed(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Music"), "not a folder");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=\r\n");
}

TEST_F(AppFolderSeed, AFreshFolderStartsWithItsSamplePicturesSelected)
{
    TestFiles::WriteBytes(Defaults() + "Images/Another.JPG", "jpeg");
    TestFiles::WriteBytes(Defaults() + "Images/notes.txt", "text");
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    // Writes Image Path as the pictures folder, plus a key named by that folder whose value lists
    // its image files, each followed by a comma; notes.txt is left out.
    ASSERT_TRUE(AppFolder::SelectSamplePictures(Folder()));
    const QString pictures = Folder() + "Images/";
    AppSettings settings(Folder() + "Backdropcycle.ini");
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Table().GetSettingValue("Image Path"), pictures);
    EXPECT_EQ(settings.Table().GetSettingValue(pictures), "Another.JPG,sample 1.bmp,");

    // A picture folder the user chose stays chosen.
    TestFiles::WriteBytes(Folder() + "Backdropcycle.ini", "Image Path=/home/u/Photos/\r\n");
    // When Image Path already names another folder, the settings file is left byte for byte as it
    // was.
    ASSERT_TRUE(AppFolder::SelectSamplePictures(Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=/home/u/Photos/\r\n");
}

namespace {

// Opened for writing because `setFileTime` needs an open file. A failed `ASSERT` here returns only
// from this helper, not from the calling test.
void SetDate(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(AppFolderSeed, AnUpgradeRefreshesTheGuideAndNothingElse)
{
    // Dated ten days back so that both the next package date, v1 plus one day, and a file the user
    // writes now are clearly ordered.
    const QDateTime v1 = QDateTime::currentDateTimeUtc().addDays(-10);
    SetDate(Defaults() + "Backdropcycle.html", v1);
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    TestFiles::WriteBytes(Folder() + "Backdropcycle.ini", "Mine=1\r\n");
    TestFiles::WriteBytes(Folder() + "Images/mine.jpg", "the user's picture");
    // Seeding keeps the package's date, so the same package refreshes nothing.
    EXPECT_TRUE(AppFolder::RefreshGuide(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.html"), "<html>guide</html>");

    // The next version brings a newer guide and changed defaults.
    TestFiles::WriteBytes(Defaults() + "Backdropcycle.html", "<html>guide 2</html>");
    SetDate(Defaults() + "Backdropcycle.html", v1.addDays(1));
    // SetUp made the installed settings file read-only, so it is made writable before being
    // replaced.
    QFile(Defaults() + "Backdropcycle.ini").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TestFiles::WriteBytes(Defaults() + "Backdropcycle.ini", "Image Path=/new/\r\n");
    TestFiles::WriteBytes(Defaults() + "Images/sample 1.bmp", "newer picture");
    ASSERT_TRUE(AppFolder::RefreshGuide(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.html"), "<html>guide 2</html>");
    // Only the guide changes; the settings file, the sample picture and the user's own picture
    // keep their content.
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Mine=1\r\n");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/sample 1.bmp"), "new picture");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/mine.jpg"), "the user's picture");

    // A guide the user edited after the package's stays; so does an older
    // package's after a downgrade.
    TestFiles::WriteBytes(Folder() + "Backdropcycle.html", "<html>my notes</html>");
    ASSERT_TRUE(AppFolder::RefreshGuide(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.html"), "<html>my notes</html>");
}

TEST_F(AppFolderSeed, ARefreshNeverFollowsALink)
{
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    // The package guide is dated a day ahead, so without the link the refresh would replace the
    // user's copy.
    SetDate(Defaults() + "Backdropcycle.html", QDateTime::currentDateTimeUtc().addDays(1));
    ASSERT_TRUE(QFile::remove(Folder() + "Backdropcycle.html"));
    ASSERT_TRUE(QFile::link(m_dir.path() + "/outside.txt", Folder() + "Backdropcycle.html"));
    // The refresh reports success, but it writes nothing through the link: the outside file keeps
    // its content and the link stays a link.
    EXPECT_TRUE(AppFolder::RefreshGuide(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(m_dir.path() + "/outside.txt"), "secret");
    EXPECT_TRUE(QFileInfo(Folder() + "Backdropcycle.html").isSymLink());
}

#include "core/app_folder.h"
#include "core/app_settings.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppFolder, WritableExecutableFolderIsTheApplicationFolder)
{
    QTemporaryDir dir;
    EXPECT_EQ(AppFolder::Choose(dir.path(), "/data"), dir.path() + "/");
    EXPECT_EQ(AppFolder::Choose(dir.path() + "/", "/data/"), dir.path() + "/");
    // A folder the user cannot write to (here: one that is not there) sends
    // everything to the per-user folder.
    EXPECT_EQ(AppFolder::Choose(dir.path() + "/missing", "/data"), "/data/Backdropcycle/");
}

TEST(AppFolder, DataHomeFollowsOnlyAnAbsoluteXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    struct Case {
        const char* value;
        QString expected;
    };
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
    EXPECT_EQ(AppFolder::InstalledDefaults("/usr/bin"), "/usr/share/backdropcycle/");
    EXPECT_EQ(AppFolder::InstalledDefaults("/opt/x/bin/"), "/opt/x/share/backdropcycle/");
}

class AppFolderSeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestFiles::WriteBytes(Defaults() + "Backdropcycle.ini", "Image Path=\r\n");
        TestFiles::WriteBytes(Defaults() + "Backdropcycle.html", "<html>guide</html>");
        TestFiles::WriteBytes(Defaults() + "Images/sample 1.bmp", "new picture");
        TestFiles::WriteBytes(Defaults() + "Images/deeper/\xc3\xa9t\xc3\xa9.jpg", "jpeg");
        TestFiles::WriteBytes(m_dir.path() + "/outside.txt", "secret");
        QFile::link(m_dir.path() + "/outside.txt", Defaults() + "Images/link.txt");
        // Installed defaults are read-only for the user who gets the copy.
        QFile(Defaults() + "Backdropcycle.ini")
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    QString Defaults() const { return m_dir.path() + "/share/backdropcycle/"; }
    QString Folder() const { return m_dir.path() + "/user/Backdropcycle/"; }

    QTemporaryDir m_dir;
};

TEST_F(AppFolderSeed, CopiesWhatIsMissingAndKeepsWhatExists)
{
    TestFiles::WriteBytes(Folder() + "Images/sample 1.bmp", "the user's own");
    EXPECT_TRUE(AppFolder::NeedsSeeding(Folder()));

    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));

    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/sample 1.bmp"), "the user's own");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Images/deeper/\xc3\xa9t\xc3\xa9.jpg"), "jpeg");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.html"), "<html>guide</html>");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=\r\n");
    EXPECT_TRUE(QFileInfo(Folder() + "Music").isDir());
    EXPECT_FALSE(QFileInfo::exists(Folder() + "Images/link.txt"));
    EXPECT_TRUE(QFile(Folder() + "Backdropcycle.ini").permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(AppFolder::NeedsSeeding(Folder()));

    // A settings file the user changed survives another seeding.
    TestFiles::WriteBytes(Folder() + "Backdropcycle.ini", "Mine=1\r\n");
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Mine=1\r\n");
}

TEST_F(AppFolderSeed, MissingDefaultsStillGiveTheMediaFolders)
{
    ASSERT_TRUE(AppFolder::Seed(m_dir.path() + "/nowhere", Folder()));
    EXPECT_TRUE(QFileInfo(Folder() + "Images").isDir());
    EXPECT_TRUE(QFileInfo(Folder() + "Music").isDir());
    EXPECT_TRUE(AppFolder::NeedsSeeding(Folder()));
}

TEST_F(AppFolderSeed, AFileInTheWayIsReportedAndLeftAlone)
{
    TestFiles::WriteBytes(Folder() + "Music", "not a folder");
    EXPECT_FALSE(AppFolder::Seed(Defaults(), Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Music"), "not a folder");
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=\r\n");
}

TEST_F(AppFolderSeed, AFreshFolderStartsWithItsSamplePicturesSelected)
{
    TestFiles::WriteBytes(Defaults() + "Images/Another.JPG", "jpeg");
    TestFiles::WriteBytes(Defaults() + "Images/notes.txt", "text");
    ASSERT_TRUE(AppFolder::Seed(Defaults(), Folder()));
    ASSERT_TRUE(AppFolder::SelectSamplePictures(Folder()));
    const QString pictures = Folder() + "Images/";
    AppSettings settings(Folder() + "Backdropcycle.ini");
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Table().GetSettingValue("Image Path"), pictures);
    EXPECT_EQ(settings.Table().GetSettingValue(pictures), "Another.JPG,sample 1.bmp,");

    // A picture folder the user chose stays chosen.
    TestFiles::WriteBytes(Folder() + "Backdropcycle.ini", "Image Path=/home/u/Photos/\r\n");
    ASSERT_TRUE(AppFolder::SelectSamplePictures(Folder()));
    EXPECT_EQ(TestFiles::ReadBytes(Folder() + "Backdropcycle.ini"), "Image Path=/home/u/Photos/\r\n");
}

// The installed application folder: everything beside the executable, and a
// user's settings file never overwritten by a later install.
#include "test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
bool Install(const QString& prefix)
{
    QProcess p;
    p.start("cmake", { "--install", qEnvironmentVariable("BDC_BINARY_DIR"), "--prefix", prefix });
    return p.waitForFinished(120000) && p.exitCode() == 0;
}
} // namespace

TEST(Install, MakesASelfContainedFolderAndKeepsTheSettings)
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/Backdrop cycle";
    ASSERT_TRUE(Install(prefix));
    for (const char* file : { "Backdropcycle", "Backdropcycle.ini", "Backdropcycle.html" })
        EXPECT_TRUE(QFileInfo(prefix + "/" + file).isFile()) << file;
    EXPECT_TRUE(QFileInfo(prefix + "/Music").isDir());
    const QStringList samples = QDir(prefix + "/Images").entryList(QDir::Files);
    EXPECT_GE(samples.size(), 3);
    for (const QString& sample : samples)
        EXPECT_FALSE(QImage(prefix + "/Images/" + sample).isNull()) << sample.toStdString();

    const QByteArray ini = TestFiles::ReadBytes(prefix + "/Backdropcycle.ini");
    for (const char* option : { "Wallpaper Style=Stretch,Center,Tile,Stretch", "Rotate Wallpaper Timer=",
             "Screen Saver Active Timer=", "Screen Saver with Lock=", "Music Volume=5,0,1,2,3,4,5,6,7,8,9,10",
             "Wallpaper Size=" })
        EXPECT_TRUE(ini.contains(option)) << option;

    TestFiles::WriteBytes(prefix + "/Backdropcycle.ini", "Mine=1\r\n");
    ASSERT_TRUE(Install(prefix));
    EXPECT_EQ(TestFiles::ReadBytes(prefix + "/Backdropcycle.ini"), "Mine=1\r\n");
}

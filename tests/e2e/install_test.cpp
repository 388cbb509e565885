// The installed application folder: everything beside the executable, a
// user's settings file never overwritten by a later install, and the
// installed program itself run as the screen saver.
#include "app_run.h"
#include "cannot_run.h"
#include "test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
bool Install(const QString& prefix)
{
    QProcess p;
    p.start("cmake", { "--install", qEnvironmentVariable("BDC_BINARY_DIR"), "--prefix", prefix });
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// A picture has thousands of colours; an empty window has one, and a window
// of controls with smoothed text under a thousand.
int DistinctColours(const QImage& screen)
{
    QSet<QRgb> colours;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            colours.insert(screen.pixel(x, y));
    return int(colours.size());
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
    for (const char* option : { "Wallpaper Style=Stretch,Center,Tile,Stretch,Fill,Fit,Span\r\n",
             "Rotate Wallpaper Timer=", "Screen Saver Active Timer=", "Screen Saver with Lock=",
             "Music Volume=5,0,1,2,3,4,5,6,7,8,9,10", "Wallpaper Size=" })
        EXPECT_TRUE(ini.contains(option)) << option;
    // A new copy starts with its sample pictures as the ticked picture folder.
    const QString pictures = prefix + "/Images/";
    EXPECT_TRUE(ini.contains(("Image Path=" + pictures + "\r\n").toUtf8())) << ini.toStdString();
    QStringList sorted = samples;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_TRUE(ini.contains(("\r\n" + pictures + "=" + sorted.join(',') + ",\r\n").toUtf8()))
        << ini.toStdString();

    TestFiles::WriteBytes(prefix + "/Backdropcycle.ini", "Mine=1\r\n");
    ASSERT_TRUE(Install(prefix));
    EXPECT_EQ(TestFiles::ReadBytes(prefix + "/Backdropcycle.ini"), "Mine=1\r\n");
}

// What a user runs is the installed folder, not the build's copy: started
// as the screen saver there, it fills the screen with a picture, not with
// an empty or grey window.
TEST(Install, InstalledScreenSaverShowsAPicture)
{
    if (!PrivateXServer::Installed())
        BDC_CANNOT_RUN("Xvfb is not installed; the screen saver needs a real X server");
    PrivateXServer server(640, 480);
    ASSERT_FALSE(server.Name().isEmpty());
    QTemporaryDir dir;
    const QString prefix = dir.path() + "/Backdrop cycle";
    ASSERT_TRUE(Install(prefix));

    QProcess process;
    process.setProcessEnvironment(SessionEnvironment(server.Name(), dir.path() + "/home"));
    process.start(prefix + "/Backdropcycle", { "/s" });
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    int colours = 0;
    while (clock.elapsed() < 20000 && process.state() == QProcess::Running) {
        colours = DistinctColours(RootPixels(server.Name()));
        if (colours >= 2000)
            break;
        QThread::msleep(200);
    }
    EXPECT_EQ(process.state(), QProcess::Running) << "the screen saver ended by itself";
    EXPECT_GE(colours, 2000) << "the screen shows no picture";
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(10000)) << "the screen saver did not end on SIGTERM";
}

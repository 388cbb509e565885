// The log-on run of the real executable: the next selected picture becomes
// the root window's background and "CurrentImage" follows it.
#include "app_run.h"
#include "cannot_run.h"
#include "test_files.h"
#include "test_session.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int ScreenW = 320;
constexpr int ScreenH = 240;

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 12 && std::abs(qGreen(a) - b.green()) < 12
        && std::abs(qBlue(a) - b.blue()) < 12;
}

class LogonRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server.Name().isEmpty())
            BDC_CANNOT_RUN("Xvfb is not installed; the log-on run needs a real X server");
        pictures = app.Root() + QStringLiteral("/Pics 'x' $(id) \xe6\x97\xa5/");
        TestFiles::WritePicture(pictures + "red.jpg", 40, 30, QColor(220, 20, 20));
        TestFiles::WritePicture(pictures + "green.bmp", 40, 30, QColor(20, 200, 20));
        TestFiles::WritePicture(pictures + "blue one.jpg", 40, 30, QColor(20, 20, 220));
    }

    void Settings(const QString& selection, const QString& style = "Center")
    {
        app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=" + style
            + ",Center,Tile,Stretch\r\n" + pictures + "=" + selection + "\r\n")
                              .toUtf8());
    }

    PrivateXServer server { ScreenW, ScreenH };
    AppRun app;
    QString pictures;
};

} // namespace

TEST_F(LogonRun, CyclesThroughTheSelectionOnTheRootWindow)
{
    Settings("red.jpg,green.bmp,blue one.jpg,");
    const std::pair<QString, QColor> expected[] = {
        { "red.jpg", QColor(220, 20, 20) },
        { "green.bmp", QColor(20, 200, 20) },
        { "blue one.jpg", QColor(20, 20, 220) },
        { "red.jpg", QColor(220, 20, 20) },
    };
    const QByteArray settingsBefore = app.Settings();
    for (const auto& [name, colour] : expected) {
        ASSERT_EQ(app.Run({ "noshow" }, server.Name()), 0);
        EXPECT_EQ(app.StoredValue("CurrentImage"), name);
        const QImage root = RootPixels(server.Name());
        EXPECT_TRUE(Near(root.pixel(ScreenW / 2, ScreenH / 2), colour)) << name.toStdString();
        EXPECT_TRUE(Near(root.pixel(2, 2), Qt::black)) << "centred, not stretched";
    }
    EXPECT_EQ(app.Settings(), settingsBefore) << "a log-on run writes no settings";
    // Named for the style and the screen it was made for.
    const QString cached = app.AppFolder() + "Images/" + pictures.mid(1)
        + QStringLiteral("red.Center-%1x%2.BMP").arg(ScreenW).arg(ScreenH);
    EXPECT_TRUE(QFile::exists(cached));
    EXPECT_FALSE(QFile::exists(app.Root() + "/pwned")) << "no shell ever saw a path";
    EXPECT_EQ(app.StoredValue("CurrentPath"), app.AppFolder());

    // The copy of a picture, the folder that repeats its path and the store
    // are the user's only; left open by an older version, they are closed
    // at the next start, which does not write them otherwise.
    const QString cacheFolder = QFileInfo(cached).path();
    const QString lock = app.ConfigHome() + "/Backdropcycle/lock";
    std::vector<std::pair<QString, mode_t>> privateFiles = {
        { cached, 0600 },
        { app.RegistryFile(), 0600 },
        { lock, 0600 },
    };
    // Every level of the cache below Images/, as an older version made them all.
    const QString images = app.AppFolder() + "Images";
    for (QString level = cacheFolder; level.size() > images.size(); level = QFileInfo(level).path())
        privateFiles.push_back({ level, 0700 });
    const auto modeOf = [](const QString& path) {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    for (const auto& [path, mode] : privateFiles) {
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();
        ::chmod(QFile::encodeName(path).constData(), mode == 0700 ? 0755 : 0644);
    }
    const mode_t picture = modeOf(pictures + "red.jpg");
    ASSERT_EQ(app.Run({ "noshow" }, server.Name()), 0);
    for (const auto& [path, mode] : privateFiles)
        EXPECT_EQ(modeOf(path), mode) << "tightened: " << path.toStdString();
    EXPECT_EQ(modeOf(pictures + "red.jpg"), picture) << "the user's picture keeps its mode";
}

TEST_F(LogonRun, StretchAndTileFillTheScreen)
{
    for (const char* style : { "Stretch", "Tile" }) {
        Settings("red.jpg,", style);
        ASSERT_EQ(app.Run({ "noshow" }, server.Name()), 0);
        const QImage root = RootPixels(server.Name());
        EXPECT_TRUE(Near(root.pixel(2, 2), QColor(220, 20, 20))) << style;
        EXPECT_TRUE(Near(root.pixel(ScreenW - 3, ScreenH - 3), QColor(220, 20, 20))) << style;
    }
}

TEST_F(LogonRun, FillAndFitKeepTheShapeOfAWidePicture)
{
    // 400 x 100, blue on the left half and green on the right, on a 320 x 240 screen.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(QColor(20, 20, 220));
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 400; ++x)
            wide.setPixel(x, y, qRgb(20, 200, 20));
    ASSERT_TRUE(wide.save(pictures + "wide.jpg", "JPG", 95));
    const QColor blue(20, 20, 220), green(20, 200, 20), black(0, 0, 0);
    const struct {
        const char* style;
        QPoint at;
        QColor colour;
    } cases[] = {
        // Fill: 960 x 240, the middle third shows; no black anywhere.
        { "Fill", { 2, 2 }, blue },
        { "Fill", { ScreenW - 3, ScreenH - 3 }, green },
        { "Fill", { 2, ScreenH - 3 }, blue },
        // Fit: 320 x 80 in rows 80 to 159, black above and below.
        { "Fit", { 160, 78 }, black },
        { "Fit", { 2, 82 }, blue },
        { "Fit", { ScreenW - 3, 157 }, green },
        { "Fit", { 160, 161 }, black },
        // Span with one monitor fills it.
        { "Span", { 2, 2 }, blue },
        { "Span", { ScreenW - 3, ScreenH - 3 }, green },
    };
    for (const char* style : { "Fill", "Fit", "Span" }) {
        Settings("wide.jpg,", style);
        ASSERT_EQ(app.Run({ "noshow" }, server.Name()), 0) << style;
        const QImage root = RootPixels(server.Name());
        for (const auto& c : cases) {
            if (QLatin1String(c.style) == QLatin1String(style)) {
                EXPECT_TRUE(Near(root.pixel(c.at), c.colour))
                    << style << " at " << c.at.x() << "," << c.at.y() << ": " << std::hex << root.pixel(c.at);
            }
        }
    }
}

TEST_F(LogonRun, BadPicturesEndQuietlyAndKeepCurrentImage)
{
    TestFiles::WriteBytes(pictures + "empty.jpg", "");
    TestFiles::WriteBytes(pictures + "text.gif", "just some words");
    TestFiles::WriteBytes(pictures + "cut.jpg", TestFiles::ReadBytes(pictures + "red.jpg").left(120));
    TestFiles::WriteBytes(pictures + "cut.bmp", TestFiles::ReadBytes(pictures + "green.bmp").left(300));
    QByteArray huge = TestFiles::ReadBytes(pictures + "red.jpg");
    const qsizetype sof = huge.indexOf("\xff\xc0");
    huge.replace(sof + 5, 4, "\xea\x60\xea\x60");
    TestFiles::WriteBytes(pictures + "huge.jpg", huge);

    for (const char* name : { "missing.jpg", "empty.jpg", "text.gif", "cut.jpg", "cut.bmp", "huge.jpg" }) {
        Settings(QString(name) + ",");
        QDir().mkpath(app.ConfigHome() + "/Backdropcycle");
        TestFiles::WriteBytes(app.RegistryFile(),
            "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n\"CurrentImage\"=\"before\"\n");
        EXPECT_EQ(app.Run({ "noshow" }, server.Name()), 0) << name;
        EXPECT_EQ(app.StoredValue("CurrentImage"), "before") << name;
    }
}

TEST_F(LogonRun, UnwritableCacheAndDamagedFilesNeverCrash)
{
    // Images/ is a file: no cache folder can be made, so red.jpg cannot be
    // converted and is passed over; a bitmap needs no cache and applies in place.
    TestFiles::WriteBytes(app.AppFolder() + "Images", "in the way");
    Settings("red.jpg,green.bmp,");
    QDir().mkpath(app.ConfigHome() + "/Backdropcycle");
    // A damaged store whose CurrentImage lost its closing quote: not a value.
    TestFiles::WriteBytes(app.RegistryFile(),
        QByteArray("\x00\xff[HKEY_CURRENT_USER\\Software\\Backdropcycle\\"
                   "Setting]\n\"CurrentImage\"=\"green.bmp\n\"zz",
            80));
    EXPECT_EQ(app.Run({ "noshow" }, server.Name()), 0);
    EXPECT_EQ(app.StoredValue("CurrentImage"), "green.bmp");
    EXPECT_TRUE(Near(RootPixels(server.Name()).pixel(ScreenW / 2, ScreenH / 2), QColor(20, 200, 20)));
    EXPECT_EQ(TestFiles::ReadBytes(app.AppFolder() + "Images"), "in the way");

    // A settings file of junk and 100,000 lines: read, used, and left as it was.
    QByteArray junk = QByteArray("\xff\xfe\x00\x01 binary\r\n", 14);
    for (int i = 0; i < 100000; ++i)
        junk += "Line" + QByteArray::number(i) + "=" + QByteArray(20, 'x') + "\r\n";
    junk += ("Image Path=" + pictures + "\r\n" + pictures + "=green.bmp,\r\n").toUtf8();
    app.WriteSettings(junk);
    EXPECT_EQ(app.Run({ "noshow" }, server.Name()), 0);
    EXPECT_EQ(app.StoredValue("CurrentImage"), "green.bmp");
    EXPECT_EQ(app.Settings(), junk);
}

TEST_F(LogonRun, MissingPictureFolderFallsBackToImagesForThisRunOnly)
{
    // A disk or share that is not mounted yet at log-on must not lose the
    // user's folder.
    const QByteArray settings = "Image Path=/no/such/folder/\r\nWindow Width=9000\r\n";
    app.WriteSettings(settings);
    ASSERT_EQ(app.Run({ "noshow" }, server.Name()), 0);
    EXPECT_EQ(app.Settings(), settings);
    EXPECT_TRUE(QDir(app.AppFolder() + "Images").exists());
}

namespace {
class LogonRunOnDesktop : public ::testing::TestWithParam<SessionKind> {
protected:
    TestSession session { GetParam(), ScreenW, ScreenH };
    AppRun app;
};
} // namespace

// The desktop's own background program (xfdesktop, swaybg) draws the
// picture, not only its settings hold the path.
TEST_P(LogonRunOnDesktop, TheDesktopShowsTheNextPicture)
{
    if (!session.Missing().isEmpty())
        BDC_CANNOT_RUN(session.Missing().toStdString());
    const QString pictures = app.Root() + "/pictures/";
    const QColor colours[] = { QColor(220, 20, 20), QColor(20, 200, 20) };
    TestFiles::WritePicture(pictures + "red.jpg", 40, 30, colours[0]);
    TestFiles::WritePicture(pictures + "green.bmp", 40, 30, colours[1]);
    app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n"
        + pictures + "=red.jpg,green.bmp,\r\n")
                          .toUtf8());
    // swaybg blends the outermost pixels of a stretched picture with black.
    const QPoint corner(ScreenW - 10, ScreenH - 10);
    for (const QColor& colour : colours) {
        ASSERT_EQ(app.Run({ "noshow" }, session), 0);
        const QImage shot = session.ScreenshotWhen([&](const QImage& screen) {
            return Near(screen.pixel(ScreenW / 2, ScreenH / 2), colour) && Near(screen.pixel(corner), colour);
        });
        EXPECT_TRUE(Near(shot.pixel(ScreenW / 2, ScreenH / 2), colour)) << colour.name().toStdString();
        EXPECT_TRUE(Near(shot.pixel(corner), colour)) << "stretched over the screen";
    }
}

// LXQt takes one picture for all monitors: one run gives each monitor its
// own picture through a picture spanning both, which pcmanfm-qt draws.
TEST(LogonRunOnLxqt, EachMonitorShowsItsOwnPicture)
{
    TestSession session(SessionKind::Lxqt, 400, 240);
    if (!session.Missing().isEmpty())
        BDC_CANNOT_RUN(session.Missing().toStdString());
    // A large monitor and a smaller one beside it, lower down.
    for (const char* monitor : { "left 240/60x240/60+0+0", "right 160/40x200/50+240+20" }) {
        QStringList arguments { "-display", QString::fromLatin1(session.Display()), "--setmonitor" };
        arguments << QString::fromLatin1(monitor).split(u' ') << "none";
        ASSERT_EQ(QProcess::execute("xrandr", arguments), 0);
    }
    AppRun app;
    const QString pictures = app.Root() + "/pictures/";
    TestFiles::WritePicture(pictures + "red.jpg", 40, 30, QColor(220, 20, 20));
    TestFiles::WritePicture(pictures + "green.bmp", 40, 30, QColor(20, 200, 20));
    app.WriteSettings(("Image Path=" + pictures + "\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n"
        + pictures + "=red.jpg,green.bmp,\r\n")
                          .toUtf8());
    QDir().mkpath(app.ConfigHome() + "/Backdropcycle");
    TestFiles::WriteBytes(app.RegistryFile(),
        "[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n\"Picture Per Monitor\"=dword:00000001\n");

    ASSERT_EQ(app.Run({ "noshow" }, session), 0);
    const struct {
        QPoint at;
        QColor colour;
    } expected[] = {
        { { 120, 120 }, QColor(220, 20, 20) }, { { 5, 235 }, QColor(220, 20, 20) },
        { { 320, 120 }, QColor(20, 200, 20) }, { { 395, 215 }, QColor(20, 200, 20) },
        { { 320, 10 }, Qt::black }, // above the smaller monitor
        { { 320, 230 }, Qt::black }, // below it
    };
    const QImage shot = session.ScreenshotWhen([&](const QImage& screen) {
        for (const auto& e : expected)
            if (!Near(screen.pixel(e.at), e.colour))
                return false;
        return true;
    });
    for (const auto& e : expected)
        EXPECT_TRUE(Near(shot.pixel(e.at), e.colour)) << e.at.x() << "," << e.at.y();
    EXPECT_EQ(app.StoredValue("CurrentImage"), "green.bmp") << "the last picture used";
}

INSTANTIATE_TEST_SUITE_P(Sessions, LogonRunOnDesktop,
    ::testing::Values(SessionKind::Xfce, SessionKind::Lxqt, SessionKind::Sway),
    [](const auto& info) { return std::string(TestSession::Name(info.param)); });

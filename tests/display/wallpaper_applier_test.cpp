#include "core/cache_paths.h"
#include "core/registry.h"
#include "core/settings_table.h"
#include "display/bitmap_cache.h"
#include "display/wallpaper_applier.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/store/registry_file_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct RecordingDesktop : DesktopBackend {
    struct Call {
        QString path;
        WallpaperMode mode;
    };
    std::vector<Call> calls;
    std::vector<DesktopMonitor> monitors;
    std::vector<std::vector<MonitorPicture>> perMonitorCalls;
    QString Name() const override { return "recording"; }
    bool SetWallpaper(const QString& imagePath, WallpaperMode mode) override
    {
        calls.push_back({ imagePath, mode });
        return true;
    }
    std::vector<DesktopMonitor> Monitors() override { return monitors; }
    bool SetWallpapers(const std::vector<MonitorPicture>& pictures, WallpaperMode mode) override
    {
        perMonitorCalls.push_back(pictures);
        calls.push_back({ pictures.front().imagePath, mode });
        return true;
    }
};

struct Fixture {
    QTemporaryDir dir;
    QString app = dir.path() + "/app/";
    QString pictures = dir.path() + "/My $(Pictures) \"2007\"/";
    SettingsTable settings;
    RegistryFileStore store { dir.filePath("config/registry.reg") };
    Registry registry { store };
    RecordingDesktop desktop;
    WallpaperApplier applier { settings, registry, desktop, app };

    Fixture() { QDir().mkpath(app + "Images"); }
    QString Desktop(const QString& name) const
    {
        return registry.ReadUserRegistryString(RegistryKeys::Desktop, name);
    }
};

} // namespace

TEST(CachePaths, CacheFolderNameNeverLeavesImages)
{
    const std::pair<QString, QString> cases[] = {
        { "D:\\Photos\\2007\\", "D/Photos/2007/" },
        { "/home/u/Photos/", "home/u/Photos/" },
        { "/home/u/../../../../etc/", "etc/" },
        { "../../x/./y/", "x/y/" },
        { "/", "" },
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(CachePaths::CacheFolderName(folder), name) << folder.toStdString();
}

TEST(WallpaperApplier, StyleValues)
{
    struct Case {
        QString item, tile, style;
        WallpaperMode mode;
    };
    const Case cases[] = {
        { "Center", "0", "1", WallpaperMode::Center },
        { "Tile", "1", "1", WallpaperMode::Tile },
        { "Stretch", "0", "2", WallpaperMode::Stretch },
        { "stretch", "", "", WallpaperMode::Keep },
        { "0", "", "", WallpaperMode::Keep },
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.item != "0")
            f.settings.SetSettingValue("Wallpaper Style", c.item + ",Center,Tile,Stretch");
        TestFiles::WritePicture(f.pictures + "a.bmp", 4, 3, Qt::red);
        ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.bmp"));
        EXPECT_EQ(f.Desktop("TileWallpaper"), c.tile) << c.item.toStdString();
        EXPECT_EQ(f.Desktop("WallpaperStyle"), c.style) << c.item.toStdString();
        ASSERT_EQ(f.desktop.calls.size(), 1u);
        EXPECT_EQ(f.desktop.calls[0].mode, c.mode);
    }
}

TEST(WallpaperApplier, BitmapsInPlaceOthersThroughTheCacheOnce)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "in place.BmP", 4, 3, Qt::red);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "in place.BmP"));
    EXPECT_EQ(f.Desktop("Wallpaper"), f.pictures + "in place.BmP");

    TestFiles::WritePicture(f.pictures + "a.b.jpg", 64, 48, Qt::blue);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.b.jpg"));
    const QString cached = f.applier.CacheFolderOf(f.pictures) + "a.b.BMP";
    EXPECT_TRUE(cached.startsWith(f.app + "Images/"));
    EXPECT_EQ(f.Desktop("Wallpaper"), cached);
    EXPECT_EQ(QImage(cached).size(), QSize(64, 48)) << "the picture's own size";

    // The source changes, the cached bitmap is reused untouched.
    TestFiles::WritePicture(f.pictures + "a.b.jpg", 10, 10, Qt::green);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.b.jpg"));
    EXPECT_EQ(QImage(cached).size(), QSize(64, 48));

    for (const char* ignored : { "x.png", "x.jpeg" }) {
        TestFiles::WritePicture(f.pictures + ignored, 4, 4, Qt::red);
        EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + ignored));
    }
    EXPECT_EQ(f.desktop.calls.size(), 3u);
}

namespace {
mode_t ModeOf(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
void SetMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}
} // namespace

TEST(WallpaperApplier, APrivatePictureGetsAPrivateCopy)
{
    Fixture f;
    const mode_t mask = ::umask(022);
    TestFiles::WritePicture(f.pictures + "secret.jpg", 8, 8, Qt::blue);
    SetMode(f.pictures, 0700);
    SetMode(f.pictures + "secret.jpg", 0600);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "secret.jpg"));
    ::umask(mask);
    const QString cacheFolder = f.applier.CacheFolderOf(f.pictures);
    EXPECT_EQ(ModeOf(cacheFolder + "secret.BMP"), 0600u);
    // Every level below Images/ repeats a piece of the picture's path.
    QString level = f.app + "Images/";
    for (const QString& segment : CachePaths::CacheFolderName(f.pictures).split(u'/', Qt::SkipEmptyParts)) {
        level += segment + u'/';
        EXPECT_EQ(ModeOf(level), 0700u) << level.toStdString();
    }
    EXPECT_EQ(ModeOf(f.pictures + "secret.jpg"), 0600u) << "the picture itself is left as it was";
}

TEST(CachePaths, AnOpenCacheIsTightenedAndNothingElse)
{
    Fixture f;
    const QString images = f.app + "Images/";
    // A cache as an older version left it: folders 0755, a bitmap 0644.
    TestFiles::WritePicture(f.pictures + "photo.jpg", 4, 4, Qt::red);
    const QString cacheFolder = f.applier.CacheFolderOf(f.pictures);
    ASSERT_TRUE(QDir().mkpath(cacheFolder));
    TestFiles::WritePicture(cacheFolder + "photo.BMP", 4, 4, Qt::red);
    const QString firstLevel = images + CachePaths::CacheFolderName(f.pictures).section(u'/', 0, 0);
    for (QString level = cacheFolder.chopped(1); level.size() >= firstLevel.size();
         level = QFileInfo(level).path())
        SetMode(level, 0755);
    SetMode(cacheFolder + "photo.BMP", 0644);
    // The user's own: pictures in Images/ and in a folder of theirs there,
    // a bitmap in the cache folder that no picture of the mirrored folder
    // was converted into, and a file behind a link.
    TestFiles::WritePicture(images + "own.BMP", 4, 4, Qt::red);
    TestFiles::WritePicture(images + "Holiday/beach.BMP", 4, 4, Qt::red);
    TestFiles::WritePicture(cacheFolder + "mine.BMP", 4, 4, Qt::red);
    TestFiles::WritePicture(f.dir.filePath("elsewhere.BMP"), 4, 4, Qt::red);
    ASSERT_TRUE(QFile::link(f.dir.filePath("elsewhere.BMP"), cacheFolder + "photo2.BMP"));
    TestFiles::WritePicture(f.pictures + "photo2.gif", 4, 4, Qt::red);
    const QStringList untouched { images, images + "own.BMP", images + "Holiday",
        images + "Holiday/beach.BMP", cacheFolder + "mine.BMP", f.dir.filePath("elsewhere.BMP"),
        f.pictures + "photo.jpg" };
    for (const QString& path : untouched)
        SetMode(path, QFileInfo(path).isDir() ? 0755 : 0644);

    CachePaths::TightenCache(f.app);
    EXPECT_EQ(ModeOf(cacheFolder + "photo.BMP"), 0600u);
    for (QString level = cacheFolder.chopped(1); level.size() >= firstLevel.size();
         level = QFileInfo(level).path())
        EXPECT_EQ(ModeOf(level), 0700u) << level.toStdString();
    for (const QString& path : untouched)
        EXPECT_EQ(ModeOf(path), QFileInfo(path).isDir() ? 0755u : 0644u) << path.toStdString();
}

TEST(WallpaperApplier, BadPicturesApplyNothing)
{
    Fixture f;
    QByteArray truncatedBmp = TestFiles::ReadBytes(
        (TestFiles::WritePicture(f.pictures + "ok.bmp", 40, 40, Qt::red), f.pictures + "ok.bmp"))
                                  .left(200);
    // A JPEG header that claims 60000 x 60000 pixels.
    TestFiles::WritePicture(f.pictures + "huge-src.jpg", 8, 8, Qt::red);
    QByteArray huge = TestFiles::ReadBytes(f.pictures + "huge-src.jpg");
    const qsizetype sof = huge.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0xEA);
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0xEA);
    huge[sof + 8] = char(0x60);

    const std::pair<QString, QByteArray> cases[] = {
        { "empty.jpg", "" },
        { "junk.gif", "not a picture at all" },
        { "cut.bmp", truncatedBmp },
        { "huge.jpg", huge },
    };
    for (const auto& [name, bytes] : cases) {
        TestFiles::WriteBytes(f.pictures + name, bytes);
        EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + name)) << name.toStdString();
    }
    EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + "missing.jpg"));
    EXPECT_TRUE(f.desktop.calls.empty());
    EXPECT_TRUE(QDir(f.applier.CacheFolderOf(f.pictures)).entryList(QDir::Files).isEmpty())
        << "no half-made bitmap is left to be reused";
}

TEST(WallpaperApplier, ReadOnlyCacheFailsTowardsTheCaller)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "a.jpg", 8, 8, Qt::red);
    // A file where the cache folder should be: nothing can be created there.
    const QString firstLevel = CachePaths::CacheFolderName(f.pictures).section(u'/', 0, 0);
    TestFiles::WriteBytes(f.app + "Images/" + firstLevel, "in the way");
    EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + "a.jpg"));
    EXPECT_TRUE(f.desktop.calls.empty());
}

TEST(WallpaperApplier, NextSelectedName)
{
    struct Case {
        QString list, current, next;
    };
    const Case cases[] = {
        { "a.jpg,b.jpg,c.jpg,", "c.jpg", "a.jpg" },
        { "a.jpg,b.jpg,c.jpg,", "a.jpg", "b.jpg" },
        { "a.jpg,b.jpg,c.jpg,", "/full/path/b.jpg", "a.jpg" },
        { "a.jpg,b.jpg,c.jpg,", "", "a.jpg" },
        { "a.jpg,", "a.jpg", "a.jpg" },
        { "A.jpg,", "a.jpg", "A.jpg" },
        { ",", "", "" },
        { "", "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextSelectedName(c.list, c.current), c.next)
            << c.list.toStdString() << " / " << c.current.toStdString();
}

TEST(WallpaperApplier, LogonStepPassesOverPicturesThatFail)
{
    Fixture f;
    f.settings.SetSettingValue("Image Path", f.pictures);
    f.settings.SetSettingValue(f.pictures, "a.jpg,gone.jpg,broken.gif,b.bmp,");
    TestFiles::WritePicture(f.pictures + "a.jpg", 8, 8, Qt::red);
    TestFiles::WriteBytes(f.pictures + "broken.gif", "not a picture");
    TestFiles::WritePicture(f.pictures + "b.bmp", 8, 8, Qt::red);
    const QMap<QString, QString> paths { { "a.jpg", f.pictures + "a.jpg" },
        { "broken.gif", f.pictures + "broken.gif" }, { "b.bmp", f.pictures + "b.bmp" } };

    const std::pair<QString, QString> steps[] = {
        { "", "a.jpg" },
        { "a.jpg", "b.bmp" }, // past a name with no file and a picture that cannot be read
        { "b.bmp", "a.jpg" },
        { "gone.jpg", "b.bmp" },
    };
    for (const auto& [current, applied] : steps) {
        f.registry.SetCurrentImage(current);
        f.applier.ApplyNextLogonWallpaper(paths);
        EXPECT_EQ(f.registry.GetCurrentImage(), applied) << current.toStdString();
        ASSERT_FALSE(f.desktop.calls.empty());
        EXPECT_EQ(QFileInfo(f.desktop.calls.back().path).baseName(), QFileInfo(applied).baseName())
            << current.toStdString();
    }

    // When no selected picture works, nothing changes and nothing is tried twice.
    f.settings.SetSettingValue(f.pictures, "gone.jpg,broken.gif,");
    f.registry.SetCurrentImage("gone.jpg");
    const std::size_t calls = f.desktop.calls.size();
    f.applier.ApplyNextLogonWallpaper(paths);
    EXPECT_EQ(f.registry.GetCurrentImage(), "gone.jpg");
    EXPECT_EQ(f.desktop.calls.size(), calls);
    EXPECT_EQ(LogonCandidates("a,b,c,", "b"), QStringList({ "c", "a", "b" }));
}

TEST(WallpaperApplier, ClearOldBMPImageEmptiesOnlyTheCacheFolder)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "a.jpg", 8, 8, Qt::red);
    TestFiles::WritePicture(f.app + "Images/mine.jpg", 8, 8, Qt::red);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.jpg"));
    int turns = 0;
    f.applier.ClearOldBMPImage(f.pictures, [&] { ++turns; });
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(QDir(f.applier.CacheFolderOf(f.pictures)).entryList(QDir::Files).isEmpty());
    f.applier.ClearOldBMPImage("/");
    EXPECT_TRUE(QFileInfo::exists(f.app + "Images/mine.jpg"));
}

TEST(WallpaperApplier, PerMonitorStepGivesEachMonitorTheNextPicture)
{
    Fixture f;
    f.settings.SetSettingValue("Image Path", f.pictures);
    f.settings.SetSettingValue("Wallpaper Style", "Stretch,Center,Tile,Stretch");
    f.settings.SetSettingValue(f.pictures, "a.jpg,gone.jpg,broken.gif,b.bmp,c.bmp,");
    TestFiles::WritePicture(f.pictures + "a.jpg", 8, 8, Qt::red);
    TestFiles::WriteBytes(f.pictures + "broken.gif", "not a picture");
    TestFiles::WritePicture(f.pictures + "b.bmp", 8, 8, Qt::green);
    TestFiles::WritePicture(f.pictures + "c.bmp", 8, 8, Qt::blue);
    const QMap<QString, QString> paths { { "a.jpg", f.pictures + "a.jpg" },
        { "broken.gif", f.pictures + "broken.gif" }, { "b.bmp", f.pictures + "b.bmp" },
        { "c.bmp", f.pictures + "c.bmp" } };
    const DesktopMonitor left { "L", QRect(0, 0, 1920, 1080) }, right { "R", QRect(1920, 56, 1280, 1024) },
        third { "T", QRect(3200, 0, 800, 600) };
    auto shown = [&f] {
        QStringList names;
        for (const MonitorPicture& picture : f.desktop.perMonitorCalls.back())
            names << picture.monitor.name + "=" + QFileInfo(picture.imagePath).baseName();
        return names.join(' ');
    };

    const struct {
        const char* what;
        std::vector<DesktopMonitor> monitors;
        QString current, shown, next;
    } steps[] = {
        { "past a missing and a broken picture", { left, right }, "", "L=a R=b", "b.bmp" },
        { "going on from the last one used", { left, right }, "b.bmp", "L=c R=a", "a.jpg" },
        { "more monitors than pictures start over", { left, right, third }, "c.bmp", "L=a R=b T=c", "c.bmp" },
    };
    for (const auto& step : steps) {
        f.desktop.monitors = step.monitors;
        f.registry.SetCurrentImage(step.current);
        EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), step.next) << step.what;
        EXPECT_EQ(f.registry.GetCurrentImage(), step.next) << step.what;
        EXPECT_EQ(shown(), step.shown) << step.what;
        EXPECT_EQ(f.desktop.calls.back().mode, WallpaperMode::Stretch);
        EXPECT_EQ(f.Desktop("Wallpaper"), f.desktop.perMonitorCalls.back().front().imagePath);
    }
    f.settings.SetSettingValue(f.pictures, "a.jpg,b.bmp,");
    f.registry.SetCurrentImage("a.jpg");
    f.desktop.monitors = { left, right, third };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "b.bmp");
    EXPECT_EQ(shown(), "L=b R=a T=b") << "two pictures on three monitors";

    // The option off, or a single monitor: one picture as before.
    const std::size_t perMonitor = f.desktop.perMonitorCalls.size();
    f.desktop.monitors = { left, right };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, false), "a.jpg");
    f.desktop.monitors = { left };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "b.bmp");
    EXPECT_EQ(f.desktop.perMonitorCalls.size(), perMonitor);

    // Nothing that works: nothing changes.
    f.settings.SetSettingValue(f.pictures, "gone.jpg,broken.gif,");
    f.desktop.monitors = { left, right };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "");
    EXPECT_EQ(f.registry.GetCurrentImage(), "b.bmp");
    EXPECT_EQ(f.desktop.perMonitorCalls.size(), perMonitor);
}

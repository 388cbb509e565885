/*
 * Tests WallpaperApplier, which turns a picture into the bitmap handed to the desktop and writes
 * the style and path to the user's Desktop registry values. It also steps through the selected
 * pictures for the log-on wallpaper. A recording desktop backend logs each wallpaper call and
 * keeps per-monitor calls apart. Pictures that are not bitmaps go through a cache under the app's
 * Images/ folder, and the tests check, together with CachePaths, the cache's folder names, file
 * modes, size limit and clearing. The step tests set the selected list and the current image, call
 * ApplyNextLogonWallpaper, and read back the current image and what the desktop was given.
 */
#include "core/cache_paths.h"
#include "core/registry.h"
#include "core/settings_table.h"
#include "display/bitmap_cache.h"
#include "display/shuffled_round.h"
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
    // What Monitors reports; when it is empty, no monitor is known.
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
        // The first monitor's picture is also logged in calls, so calls.back().mode works for both
        // kinds of call.
        calls.push_back({ pictures.front().imagePath, mode });
        return true;
    }
};

struct Fixture {
    // Members are built in declaration order. dir comes first, so app and pictures can use its
    // path, and applier comes last, after the objects it is given.
    QTemporaryDir dir;
    QString app = dir.path() + "/app/";
    // The folder name holds spaces, a dollar sign, parentheses and quotes, so every path check
    // below also covers such characters.
    QString pictures = dir.path() + "/My $(Pictures) \"2007\"/";
    SettingsTable settings;
    RegistryFileStore store { dir.filePath("config/registry.reg") };
    Registry registry { store };
    RecordingDesktop desktop;
    WallpaperApplier applier { settings, registry, desktop, app };

    // Only Images/ is made here; the cache folders under it are left for the applier to create.
    Fixture() { QDir().mkpath(app + "Images"); }
    QString Desktop(const QString& name) const
    {
        return registry.ReadUserRegistryString(RegistryKeys::Desktop, name);
    }
};

} // namespace

TEST(CachePaths, CacheFolderNameNeverLeavesImages)
{
    // Each case maps a picture folder to its cache subfolder name. A drive colon and leading
    // slashes are dropped, backslashes become slashes, and "." and ".." are removed, even those
    // that would climb above the root.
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
        { "Fill", "0", "10", WallpaperMode::Fill },
        { "Fit", "0", "6", WallpaperMode::Fit },
        { "Span", "0", "22", WallpaperMode::Span },
        { "stretch", "", "", WallpaperMode::Keep },
        { "Zoom", "", "", WallpaperMode::Keep },
        { "0", "", "", WallpaperMode::Keep },
    };
    for (const Case& c : cases) {
        Fixture f;
        // The setting is the chosen item followed by the option list. In the "0" case it stays
        // unset, and the mode is Keep, as it is for an unknown or wrongly cased item.
        if (c.item != "0")
            f.settings.SetSettingValue("Wallpaper Style", c.item + ",Center,Tile,Stretch,Fill,Fit,Span");
        TestFiles::WritePicture(f.pictures + "a.bmp", 4, 3, Qt::red);
        ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.bmp"));
        // In every Keep case both values read back empty.
        EXPECT_EQ(f.Desktop("TileWallpaper"), c.tile) << c.item.toStdString();
        EXPECT_EQ(f.Desktop("WallpaperStyle"), c.style) << c.item.toStdString();
        ASSERT_EQ(f.desktop.calls.size(), 1u);
        EXPECT_EQ(f.desktop.calls[0].mode, c.mode);
        EXPECT_EQ(ModeFor(c.tile, c.style), c.mode) << "the record reads back as the same style";
    }
}

TEST(WallpaperApplier, BitmapsInPlaceOthersThroughTheCacheOnce)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "in place.BmP", 4, 3, Qt::red);
    // A bitmap is used where it is, whatever the case of its extension, with no copy in the cache.
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "in place.BmP"));
    EXPECT_EQ(f.Desktop("Wallpaper"), f.pictures + "in place.BmP");

    TestFiles::WritePicture(f.pictures + "a.b.jpg", 64, 48, Qt::blue);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.b.jpg"));
    // No style and no monitor known: the picture's own size.
    const QString cached = f.applier.CacheFolderOf(f.pictures) + "a.b.Full.BMP";
    EXPECT_TRUE(cached.startsWith(f.app + "Images/"));
    EXPECT_EQ(f.Desktop("Wallpaper"), cached);
    EXPECT_EQ(QImage(cached).size(), QSize(64, 48)) << "the picture's own size";

    // The source changes: the cached bitmap is made again from it.
    TestFiles::WritePicture(f.pictures + "a.b.jpg", 10, 10, Qt::green);
    // Applying the changed source again overwrites the same cached name, so the cache follows the
    // source rather than keeping the first conversion.
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.b.jpg"));
    EXPECT_EQ(QImage(cached).size(), QSize(10, 10));

    for (const char* ignored : { "x.png", "x.jpeg" }) {
        TestFiles::WritePicture(f.pictures + ignored, 4, 4, Qt::red);
        // These files are refused and add no desktop call.
        EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + ignored));
    }
    // Three calls: the bitmap used in place, the first conversion and the second one.
    EXPECT_EQ(f.desktop.calls.size(), 3u);
}

namespace {
mode_t ModeOf(const QString& path)
{
    struct stat st { };
    // lstat reports a link itself rather than its target. A missing path gives 0, and only the
    // permission bits are kept.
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
    // With umask 022 a plain create would give 0644 files and 0755 folders, so the 0600 and 0700
    // checks below show that the applier sets the modes itself. The old umask is put back right
    // after the call.
    const mode_t mask = ::umask(022);
    TestFiles::WritePicture(f.pictures + "secret.jpg", 8, 8, Qt::blue);
    SetMode(f.pictures, 0700);
    SetMode(f.pictures + "secret.jpg", 0600);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "secret.jpg"));
    ::umask(mask);
    const QString cacheFolder = f.applier.CacheFolderOf(f.pictures);
    // The source is 0600 inside a 0700 folder, and its bitmap is kept to 0600 as well.
    EXPECT_EQ(ModeOf(cacheFolder + "secret.Full.BMP"), 0600u);
    // Every level below Images/ repeats a piece of the picture's path.
    QString level = f.app + "Images/";
    // CacheFolderName splits into the folder levels under Images/, and each level is checked in
    // turn.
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
    // Walks from the cache folder up to the first level under Images/, with QFileInfo::path giving
    // each parent, and opens every level to 0755.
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
    // photo2.BMP is a link, even though photo2.gif would convert to that name; TightenCache must
    // not follow it to elsewhere.BMP.
    ASSERT_TRUE(QFile::link(f.dir.filePath("elsewhere.BMP"), cacheFolder + "photo2.BMP"));
    TestFiles::WritePicture(f.pictures + "photo2.gif", 4, 4, Qt::red);
    const QStringList untouched { images, images + "own.BMP", images + "Holiday",
        images + "Holiday/beach.BMP", cacheFolder + "mine.BMP", f.dir.filePath("elsewhere.BMP"),
        f.pictures + "photo.jpg" };
    for (const QString& path : untouched)
        SetMode(path, QFileInfo(path).isDir() ? 0755 : 0644);

    // Only the converted photo.BMP and the cache folder levels may be tightened.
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
    // The comma expression first writes a valid 40 x 40 bitmap and then yields its path to
    // ReadBytes. At 3 bytes a pixel its pixel data alone is 4800 bytes, so keeping 200 cuts off
    // most of it.
    QByteArray truncatedBmp = TestFiles::ReadBytes(
        (TestFiles::WritePicture(f.pictures + "ok.bmp", 40, 40, Qt::red), f.pictures + "ok.bmp"))
                                  .left(200);
    // A JPEG header that claims 60000 x 60000 pixels.
    TestFiles::WritePicture(f.pictures + "huge-src.jpg", 8, 8, Qt::red);
    QByteArray huge = TestFiles::ReadBytes(f.pictures + "huge-src.jpg");
    // In a JPEG start-of-frame segment the two marker bytes are followed by a two-byte length and
    // a one-byte precision. Bytes 5 to 8 after the marker therefore hold height and width, high
    // byte first, and 0xEA60 is 60000.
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
    // A path with no file behind it is refused the same way.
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
    // A plain file takes the name of the first cache level, so the cache folder cannot be created.
    // The call must fail before anything reaches the desktop.
    TestFiles::WriteBytes(f.app + "Images/" + firstLevel, "in the way");
    EXPECT_FALSE(f.applier.SetWallpaperImage(f.pictures + "a.jpg"));
    EXPECT_TRUE(f.desktop.calls.empty());
}

TEST(WallpaperApplier, NextSelectedName)
{
    struct Case {
        QString list, current, next;
    };
    // Lists end in a comma. After the last name the next is the first, and a current name not in
    // the list, such as a full path or "", also gives the first. Matching is case-sensitive, so
    // "a.jpg" is not found in "A.jpg," and the first item is returned.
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

    // Traced on the list a, gone, broken, b. From "" the first name works, and from b.bmp the next
    // name wraps to a.jpg. From gone.jpg the next is broken.gif, which fails to read, so b.bmp is
    // used. gone.jpg has no entry in paths, so it counts as having no file.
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
        // Compared by base name, because a non-bitmap reaches the desktop as its cached copy:
        // a.jpg as a.Full.BMP, both with the base name a.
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
    // The names after the current one come first, then the list wraps and ends with the current
    // one itself.
    EXPECT_EQ(LogonCandidates("a,b,c,", "b"), QStringList({ "c", "a", "b" }));
}

TEST(WallpaperApplier, ClearOldBMPImageEmptiesOnlyTheCacheFolder)
{
    Fixture f;
    TestFiles::WritePicture(f.pictures + "a.jpg", 8, 8, Qt::red);
    TestFiles::WritePicture(f.app + "Images/mine.jpg", 8, 8, Qt::red);
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "a.jpg"));
    int turns = 0;
    // With one cached bitmap in the folder, the callback runs once.
    f.applier.ClearOldBMPImage(f.pictures, [&] { ++turns; });
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(QDir(f.applier.CacheFolderOf(f.pictures)).entryList(QDir::Files).isEmpty());
    // CacheFolderName("/") is empty, so this aims at Images/ itself; the user's own mine.jpg there
    // must survive.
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
        // Each entry reads as the monitor name, "=" and the picture's base name, in the order the
        // desktop was given them.
        for (const MonitorPicture& picture : f.desktop.perMonitorCalls.back())
            names << picture.monitor.name + "=" + QFileInfo(picture.imagePath).baseName();
        return names.join(' ');
    };

    // Traced on a, gone, broken, b, c. From "" the left monitor gets a and the right gets b, with
    // gone and broken skipped, and the last picture used, b.bmp, is returned and becomes current.
    // From b.bmp the pictures are c and then a after wrapping. With three monitors from c.bmp they
    // are a, b and c, so c.bmp is current again.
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
        // The Wallpaper value holds the first monitor's picture.
        EXPECT_EQ(f.Desktop("Wallpaper"), f.desktop.perMonitorCalls.back().front().imagePath);
    }
    f.settings.SetSettingValue(f.pictures, "a.jpg,b.bmp,");
    f.registry.SetCurrentImage("a.jpg");
    f.desktop.monitors = { left, right, third };
    // With only a and b in the list and a current, three monitors get b, a and b: the list wraps
    // as often as needed.
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "b.bmp");
    EXPECT_EQ(shown(), "L=b R=a T=b") << "two pictures on three monitors";

    // The option off, or a single monitor: one picture as before.
    const std::size_t perMonitor = f.desktop.perMonitorCalls.size();
    f.desktop.monitors = { left, right };
    // With the option off only the picture after b.bmp is applied, with no per-monitor call. One
    // monitor with the option on also gives a single picture.
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, false), "a.jpg");
    f.desktop.monitors = { left };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "b.bmp");
    EXPECT_EQ(f.desktop.perMonitorCalls.size(), perMonitor);

    // Nothing that works: nothing changes.
    f.settings.SetSettingValue(f.pictures, "gone.jpg,broken.gif,");
    f.desktop.monitors = { left, right };
    EXPECT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "");
    // The current image stays at b.bmp, set by the single-monitor step above.
    EXPECT_EQ(f.registry.GetCurrentImage(), "b.bmp");
    EXPECT_EQ(f.desktop.perMonitorCalls.size(), perMonitor);
}

TEST(WallpaperApplier, TheCacheHoldsWhatTheStyleShowsOnTheLargestMonitor)
{
    Fixture f;
    // Monitors of 160x90 and 90x160: the larger width and the larger height are both 160, the box
    // in the cached names. Their union is 250 wide and 160 high.
    f.desktop.monitors = { { "L", QRect(0, 0, 160, 90) }, { "R", QRect(160, 0, 90, 160) } };
    TestFiles::WritePicture(f.pictures + "wide.jpg", 600, 400, Qt::blue);
    // A cached bitmap of the old version's name is replaced by the new one.
    const QString cacheFolder = f.applier.CacheFolderOf(f.pictures);
    TestFiles::WritePicture(cacheFolder + "wide.BMP", 600, 400, Qt::blue);
    // A 600x400 source into a 160x160 box: Fill scales by the larger ratio, 160/400 = 0.4, to
    // 240x160, and Fit by the smaller, 160/600, to 160x107. Center keeps the box size and Tile
    // keeps the source size. Span fills the 250x160 union, where 250/600 gives 250x167.
    const struct {
        const char* item;
        QString name;
        QSize size;
    } cases[] = {
        { "Fill", "wide.Fill-160x160.BMP", { 240, 160 } },
        { "Fit", "wide.Fit-160x160.BMP", { 160, 107 } },
        { "Center", "wide.Center-160x160.BMP", { 160, 160 } },
        { "Tile", "wide.Tile.BMP", { 600, 400 } },
        { "Span", "wide.Span-250x160.BMP", { 250, 167 } },
    };
    for (const auto& c : cases) {
        f.settings.SetSettingValue("Wallpaper Style", QString(c.item) + ",Center,Tile,Stretch,Fill,Fit,Span");
        ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "wide.jpg")) << c.item;
        EXPECT_EQ(f.Desktop("Wallpaper"), cacheFolder + c.name);
        EXPECT_EQ(QImage(cacheFolder + c.name).size(), c.size) << c.item;
    }
    EXPECT_FALSE(QFileInfo::exists(cacheFolder + "wide.BMP"));
}

TEST(WallpaperApplier, TheCacheStaysUnderItsLimitAndKeepsTheDesktopsBitmap)
{
    Fixture f;
    f.desktop.monitors = { { "M", QRect(0, 0, 200, 100) } };
    f.settings.SetSettingValue("Wallpaper Style", "Fill,Center,Tile,Stretch,Fill,Fit,Span");
    // 200 x 100 at 24 bits is about 60 kB a bitmap; the limit holds one.
    f.store.Write(RegistryKeys::AppSetting, RegistryKeys::CacheLimitMB, StoreValue::Number(0));
    EXPECT_EQ(f.registry.GetCacheLimitMB(1024), 1024u) << "0 is the default";
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        const QString picture = f.pictures + QStringLiteral("p%1.jpg").arg(i);
        TestFiles::WritePicture(picture, 400, 200, QColor::fromHsv(i * 50, 255, 255));
        ASSERT_TRUE(f.applier.SetWallpaperImage(picture));
        shown << f.Desktop("Wallpaper");
    }
    const QString cacheFolder = f.applier.CacheFolderOf(f.pictures);
    EXPECT_EQ(QDir(cacheFolder).entryList(QDir::Files).size(), 6) << "far under the default 1 GiB";
    f.store.Write(RegistryKeys::AppSetting, RegistryKeys::CacheLimitMB, StoreValue::Number(1));
    // 1 MB holds them all still; a bitmap larger than the limit leaves only
    // the one on the desktop.
    f.desktop.monitors = { { "M", QRect(0, 0, 1000, 500) } };
    TestFiles::WritePicture(f.pictures + "big.jpg", 2000, 1000, Qt::red);
    // Filling 1000x500 from 2000x1000 halves the picture, giving 1000 x 500 x 3 bytes, about 1.5
    // MB, which is over the 1 MB limit.
    ASSERT_TRUE(f.applier.SetWallpaperImage(f.pictures + "big.jpg"));
    EXPECT_EQ(QDir(cacheFolder).entryList(QDir::Files), QStringList { "big.Fill-1000x500.BMP" });
    EXPECT_EQ(f.Desktop("Wallpaper"), cacheFolder + "big.Fill-1000x500.BMP");
}

TEST(WallpaperApplier, RandomOrderShowsEveryTickedPictureOnceARound)
{
    Fixture f;
    f.settings.SetSettingValue("Image Path", f.pictures);
    QMap<QString, QString> paths;
    QString list;
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp" }) {
        TestFiles::WritePicture(f.pictures + name, 4, 4, Qt::red);
        paths.insert(name, f.pictures + name);
        list += QString(name) + ",";
    }
    f.settings.SetSettingValue(f.pictures, list);
    // A fixed seed keeps the order the same on every run.
    ShuffledRound round(1234);
    // From here each step takes its name from the round instead of the list order.
    f.applier.UseRandomOrder(&round);
    QStringList shown;
    for (int i = 0; i < 10; ++i) {
        const QString name = f.applier.ApplyNextLogonWallpaper(paths);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(f.registry.GetCurrentImage(), name);
        shown << name;
    }
    // Ten steps over five pictures make two rounds, and each half, sorted, must be the full list.
    for (const QStringList& half : { shown.mid(0, 5), shown.mid(5) }) {
        QStringList sorted = half;
        sorted.sort();
        EXPECT_EQ(sorted, QStringList({ "a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp" }))
            << shown.join(' ').toStdString();
    }
    // The first round must not come out in list order.
    EXPECT_NE(shown.mid(0, 5), QStringList({ "a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp" }));
}

TEST(WallpaperApplier, AStyleChosenInTheMenuAppliesAtTheNextStep)
{
    Fixture f;
    f.settings.SetSettingValue("Image Path", f.pictures);
    f.settings.SetSettingValue("Wallpaper Style", "Stretch,Center,Tile,Stretch,Fill,Fit,Span");
    f.settings.SetSettingValue(f.pictures, "a.bmp,b.bmp,");
    TestFiles::WritePicture(f.pictures + "a.bmp", 4, 4, Qt::red);
    TestFiles::WritePicture(f.pictures + "b.bmp", 4, 4, Qt::red);
    const QMap<QString, QString> paths { { "a.bmp", f.pictures + "a.bmp" },
        { "b.bmp", f.pictures + "b.bmp" } };
    // The first step with no current image takes a.bmp, styled by the first item, Stretch.
    ASSERT_EQ(f.applier.ApplyNextLogonWallpaper(paths), "a.bmp");
    EXPECT_EQ(f.desktop.calls.back().mode, WallpaperMode::Stretch);
    // What the menu's item does: the first item of the option list.
    f.settings.SetOptionValue("Wallpaper Style", "Fill");
    // The new first item is read at this very step, with no separate call to apply it: the mode is
    // Fill, with its registry values.
    ASSERT_EQ(f.applier.ApplyNextLogonWallpaper(paths), "b.bmp");
    EXPECT_EQ(f.desktop.calls.back().mode, WallpaperMode::Fill);
    EXPECT_EQ(f.Desktop("WallpaperStyle"), "10");
    EXPECT_EQ(f.Desktop("TileWallpaper"), "0");

    // Span puts one picture over all monitors even with a picture per monitor.
    f.desktop.monitors = { { "L", QRect(0, 0, 100, 100) }, { "R", QRect(100, 0, 100, 100) } };
    f.settings.SetOptionValue("Wallpaper Style", "Span");
    const std::size_t perMonitor = f.desktop.perMonitorCalls.size();
    // Span goes out as a single call even though a picture per monitor is asked for and two
    // monitors are known.
    ASSERT_EQ(f.applier.ApplyNextLogonWallpaper(paths, true), "a.bmp");
    EXPECT_EQ(f.desktop.perMonitorCalls.size(), perMonitor);
    EXPECT_EQ(f.desktop.calls.back().mode, WallpaperMode::Span);
}

// The bitmap cache: made at the size a style shows, named for it, made
// again when the picture changed, and kept within its limit.
#include "display/bitmap_cache.h"
#include "display/bitmap_file.h"
#include "display/cache_budget.h"
#include "display/wallpaper_style.h"
#include "test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A picture whose halves differ, so a cut or a scale that goes wrong shows.
bool WriteHalves(const QString& path, int w, int h, QColor left, QColor right)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixel(x, y, right.rgb());
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, nullptr, 95);
}

void SetModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

bool NearColour(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 24 && std::abs(qGreen(a) - b.green()) < 24
        && std::abs(qBlue(a) - b.blue()) < 24;
}

} // namespace

TEST(BitmapCache, EachStyleKeepsOnlyWhatShows)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    ASSERT_TRUE(WriteHalves(photo, 1200, 800, Qt::red, Qt::blue));
    const QSize screen(300, 300);
    const struct {
        WallpaperMode mode;
        QSize size;
    } cases[] = {
        { WallpaperMode::Fill, { 450, 300 } },
        { WallpaperMode::Stretch, { 450, 300 } },
        { WallpaperMode::Fit, { 300, 200 } },
        { WallpaperMode::Center, { 300, 300 } },
        { WallpaperMode::Tile, { 1200, 800 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const QString target = dir.filePath(CachedBitmapName("photo", c.mode, screen));
        ASSERT_EQ(BitmapCache::ConvertToCachedBitmap(photo, target, c.mode, screen),
            BitmapCache::Result::Converted);
        const QImage cached(target);
        ASSERT_EQ(cached.size(), c.size);
        // Both halves are still there, each on its own side.
        EXPECT_TRUE(NearColour(cached.pixel(5, cached.height() / 2), Qt::red));
        EXPECT_TRUE(NearColour(cached.pixel(cached.width() - 5, cached.height() / 2), Qt::blue));
        EXPECT_LE(QFileInfo(target).size(),
            qint64(c.size.width()) * c.size.height() * 3 + 4 * c.size.height() + 200);
    }
    EXPECT_EQ(CachedBitmapName("photo", WallpaperMode::Fill, QSize(1920, 1080)), "photo.Fill-1920x1080.BMP");
    EXPECT_EQ(CachedBitmapName("photo", WallpaperMode::Tile, QSize()), "photo.Tile.BMP");
    EXPECT_EQ(CachedBitmapName("photo", WallpaperMode::Keep, QSize()), "photo.Full.BMP");
}

TEST(BitmapCache, APictureThatChangedIsMadeAgain)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QString target = dir.filePath("photo.Fill-64x64.BMP");
    const QSize screen(64, 64);
    ASSERT_TRUE(WriteHalves(photo, 128, 128, Qt::red, Qt::red));
    const QByteArray whole = TestFiles::ReadBytes(photo);

    // Seen first while it was still being copied: a grey rest. Once whole
    // (another size) it is made again.
    ASSERT_TRUE(TestFiles::WriteBytes(photo, whole.left(whole.size() / 3)));
    BitmapCache::ConvertToCachedBitmap(photo, target, WallpaperMode::Fill, screen);
    ASSERT_TRUE(TestFiles::WriteBytes(photo, whole));
    EXPECT_EQ(BitmapCache::ConvertToCachedBitmap(photo, target, WallpaperMode::Fill, screen),
        BitmapCache::Result::Converted);
    EXPECT_TRUE(NearColour(QImage(target).pixel(32, 60), Qt::red));
    EXPECT_EQ(BitmapCache::ConvertToCachedBitmap(photo, target, WallpaperMode::Fill, screen),
        BitmapCache::Result::AlreadyCached);

    // Edited in place to the same size: the time tells.
    const QDateTime before = QFileInfo(photo).lastModified();
    ASSERT_TRUE(WriteHalves(photo, 128, 128, Qt::green, Qt::green));
    SetModified(photo, before.addSecs(5));
    EXPECT_EQ(BitmapCache::ConvertToCachedBitmap(photo, target, WallpaperMode::Fill, screen),
        BitmapCache::Result::Converted);
    EXPECT_TRUE(NearColour(QImage(target).pixel(32, 32), Qt::green));

    // A bitmap without the picture's stamp (an older version's) is made again.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(target, "BMP"));
    EXPECT_FALSE(BitmapFile::ReadStamp(target));
    EXPECT_EQ(BitmapCache::ConvertToCachedBitmap(photo, target, WallpaperMode::Fill, screen),
        BitmapCache::Result::Converted);
    EXPECT_EQ(BitmapFile::ReadStamp(target),
        (BitmapFile::SourceStamp {
            QFileInfo(photo).size(), QFileInfo(photo).lastModified().toMSecsSinceEpoch() }));
}

TEST(CacheBudget, OldestGoFirstAndTheShownOnesStay)
{
    const std::vector<CacheBudget::CachedFile> files {
        { "/c/new", 40, 300 },
        { "/c/old", 40, 100 },
        { "/c/shown", 40, 50 },
        { "/c/middle", 40, 200 },
    };
    const struct {
        qint64 limit;
        QStringList keep, removed;
    } cases[] = {
        { 160, {}, {} },
        { 159, {}, { "/c/shown" } },
        { 100, { "/c/shown" }, { "/c/old", "/c/middle" } },
        { 0, { "/c/shown" }, { "/c/old", "/c/middle", "/c/new" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CacheBudget::Evictions(files, c.limit, c.keep), c.removed) << c.limit;
}

TEST(CacheBudget, TrimTouchesOnlyTheCachesOwnBitmaps)
{
    QTemporaryDir dir;
    const QString images = dir.filePath("Images/");
    const QString cache = images + "home/u/Photos/";
    QDir().mkpath(cache);
    const QImage image(40, 40, QImage::Format_RGB32);
    QStringList made;
    for (int i = 0; i < 5; ++i) {
        const QString path = cache + QStringLiteral("p%1.Fill-40x40.BMP").arg(i);
        ASSERT_TRUE(BitmapFile::Save(image, path, false, BitmapFile::SourceStamp { i, i }));
        SetModified(path, QDateTime::fromSecsSinceEpoch(1'700'000'000 + i * 60));
        made << path;
    }
    // The user's own picture named like a cached one, and a link to a file
    // outside, are not the cache's.
    const QString own = images + "beach.Fill-40x40.BMP";
    ASSERT_TRUE(image.save(own, "BMP"));
    const QString outside = dir.filePath("outside.Fill-40x40.BMP");
    ASSERT_TRUE(BitmapFile::Save(image, outside, false, BitmapFile::SourceStamp { 1, 1 }));
    ASSERT_TRUE(QFile::link(outside, cache + "link.Fill-40x40.BMP"));

    ASSERT_EQ(CacheBudget::CachedBitmaps(images).size(), 5u);
    const qint64 one = QFileInfo(made[0]).size();
    // Room for two: the oldest go, but p0 is on the desktop and stays.
    EXPECT_EQ(CacheBudget::Trim(images, 2 * one, { made[0] }), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QFileInfo::exists(made[i]), i == 0 || i == 4) << i;
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(cache + "link.Fill-40x40.BMP").isSymLink());
}

// The pieces of converting a large JPEG into the bitmap cache.
// Usage: wallpaper_bench [--picture FILE.jpg]  (default: a painted 6000 x 4000 JPEG)
#include "display/bitmap_cache.h"
#include "display/built_in_picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QString g_picture;

QImage Decode()
{
    QImageReader reader(g_picture);
    reader.setAllocationLimit(BitmapCache::MaxDecodeMegabytes);
    return reader.read();
}

void BM_DecodeJpeg(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Decode());
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whole size (Tile, or a record that names no style), and Fill for a
// 1920 x 1080 screen, which decodes the JPEG at a reduced size.
void ConvertToCachedBitmap(benchmark::State& state, WallpaperMode mode, QSize screen)
{
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/out.BMP");
    for (auto _ : state) {
        QFile::remove(target);
        if (BitmapCache::ConvertToCachedBitmap(g_picture, target, mode, screen)
            != BitmapCache::Result::Converted)
            state.SkipWithError("conversion failed");
    }
}
void BM_ConvertToCachedBitmap(benchmark::State& state)
{
    ConvertToCachedBitmap(state, WallpaperMode::Keep, QSize());
}
BENCHMARK(BM_ConvertToCachedBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ConvertToCachedBitmapFill1080(benchmark::State& state)
{
    ConvertToCachedBitmap(state, WallpaperMode::Fill, QSize(1920, 1080));
}
BENCHMARK(BM_ConvertToCachedBitmapFill1080)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--picture")
            g_picture = QString::fromLocal8Bit(argv[i + 1]);
    if (g_picture.isEmpty()) {
        // A painted landscape with noise, so the JPEG is as hard to decode as a photo.
        QImage image = BuiltInPicture::Paint(BuiltInPicture::Scenes().at(1), 6000, 4000);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] ^= random.bounded(0x30) * 0x010101u;
        }
        g_picture = dir.filePath("big.jpg");
        image.save(g_picture, "jpg", 90);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

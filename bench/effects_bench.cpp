// Compute time of the transition patterns with pacing off, on a surface that
// really copies pixels; the paced duration of each is reported as a counter.
#include "core/random_generator.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"
#include "effects/pacing.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

struct Pictures {
    QImage source;
    QImage preview;
};

Pictures MakePictures(int w, int h)
{
    Pictures p { QImage(w, h, QImage::Format_RGB32), QImage(w, h, QImage::Format_RGB32) };
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(p.source.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    p.preview.fill(Qt::black);
    return p;
}

// Runs one pattern as the slideshow does (delay 1000, generator from its
// start) and returns the surface's counts.
Pacing::Clock RunOnce(Pictures& pictures, int pattern)
{
    ImageSurface surface(pictures.source, pictures.preview, Pacing::Mode::Off);
    RandomGenerator random;
    DrawPattern(surface, random, static_cast<std::int16_t>(pattern), 1000);
    return surface.Clock();
}

void ReportCounts(benchmark::State& state, const Pacing::Clock& clock)
{
    state.counters["copies"] = static_cast<double>(clock.Copies());
    state.counters["yields"] = static_cast<double>(clock.Yields());
    state.counters["virtual_ms"] = static_cast<double>(clock.VirtualNs()) / 1e6;
}

void BM_Pattern(benchmark::State& state)
{
    Pictures pictures = MakePictures(1280, 720);
    const int pattern = static_cast<int>(state.range(0));
    Pacing::Clock clock;
    for (auto _ : state)
        clock = RunOnce(pictures, pattern);
    ReportCounts(state, clock);
}
BENCHMARK(BM_Pattern)->DenseRange(1, 42)->Unit(benchmark::kMillisecond)->MinTime(0.2);

void BM_Pattern13FullHd(benchmark::State& state)
{
    Pictures pictures = MakePictures(1920, 1080);
    Pacing::Clock clock;
    for (auto _ : state)
        clock = RunOnce(pictures, 13);
    ReportCounts(state, clock);
}
BENCHMARK(BM_Pattern13FullHd)->Unit(benchmark::kMillisecond);

// Counts the bytes that the copies of a pattern really move.
class ByteCountingSurface : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    void Copy(int x, int y, int w, int h) override
    {
        const long long x0 = std::max(x, 0);
        const long long y0 = std::max(y, 0);
        const long long x1 = std::min<long long>(static_cast<long long>(x) + w, Width());
        const long long y1 = std::min<long long>(static_cast<long long>(y) + h, Height());
        if (w > 0 && h > 0 && x0 < x1 && y0 < y1)
            bytes += (x1 - x0) * (y1 - y0) * 4;
        ImageSurface::Copy(x, y, w, h);
    }
    long long bytes = 0;
};

// Pattern 42 against a plain memcpy of as many bytes, frame after frame,
// between the same two pictures, timed in the same iteration.
void BM_Pattern42AgainstMemcpy(benchmark::State& state)
{
    Pictures pictures = MakePictures(1280, 720);
    long long bytes = 0;
    {
        ByteCountingSurface counting(pictures.source, pictures.preview, Pacing::Mode::Off);
        RandomGenerator random;
        DrawPattern(counting, random, 42, 1000);
        bytes = counting.bytes;
    }
    const std::size_t frame = static_cast<std::size_t>(pictures.source.sizeInBytes());
    double patternS = 0;
    double memcpyS = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RunOnce(pictures, 42);
        const auto t1 = std::chrono::steady_clock::now();
        uchar* to = pictures.preview.bits();
        const uchar* from = pictures.source.constBits();
        for (long long left = bytes; left > 0; left -= static_cast<long long>(frame)) {
            std::memcpy(to, from, std::min<std::size_t>(frame, static_cast<std::size_t>(left)));
            benchmark::ClobberMemory();
        }
        const auto t2 = std::chrono::steady_clock::now();
        patternS += std::chrono::duration<double>(t1 - t0).count();
        memcpyS += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["pattern_ms"] = patternS / n * 1e3;
    state.counters["memcpy_ms"] = memcpyS / n * 1e3;
    state.counters["ratio"] = patternS / memcpyS;
}
BENCHMARK(BM_Pattern42AgainstMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole catalogue, one pattern after the other, on one preview.
void BM_Catalogue(benchmark::State& state)
{
    Pictures pictures = MakePictures(1280, 720);
    std::int64_t virtualNs = 0;
    for (auto _ : state) {
        virtualNs = 0;
        for (int pattern = 1; pattern <= 42; ++pattern)
            virtualNs += RunOnce(pictures, pattern).VirtualNs();
    }
    state.counters["virtual_ms"] = static_cast<double>(virtualNs) / 1e6;
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond)->Iterations(1);

// One turn of the event loop with nothing waiting: what a real yield costs
// on top of the pacing clock's share.
void BM_EventLoopTurn(benchmark::State& state)
{
    for (auto _ : state)
        QCoreApplication::processEvents();
}
BENCHMARK(BM_EventLoopTurn);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// effect-render: runs one transition pattern off screen, as the slideshow
// would (delay count 1000, a fresh random generator), and writes the result.
//
//   effect-render --pattern N --size WxH [--out FILE.png] [--stats]
//                 [--from PICTURE] [--to PICTURE] [--frames DIR] [--checksums]

#include "core/random_generator.h"
#include "effect_render_options.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"
#include "effects/pacing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr int UsageError = 2;
constexpr int RunError = 1;

const char* const Usage
    = "usage: effect-render --pattern N --size WxH [--out FILE.png] [--stats]\n"
      "                     [--from PICTURE] [--to PICTURE] [--frames DIR] [--checksums]\n"
      "  --pattern N    transition pattern; numbers outside 1 to 42 draw nothing\n"
      "  --size WxH     preview size in pixels (1 to 16384 each)\n"
      "  --out FILE     write the final preview as PNG\n"
      "  --stats        print copies, yields, compute and paced milliseconds\n"
      "  --from PICTURE picture shown before the transition (default all black)\n"
      "  --to PICTURE   picture drawn by the transition (default all white)\n"
      "  --frames DIR   write a PNG per presented frame under the pacing clock\n"
      "  --checksums    print a checksum of every presented frame and of the final\n"
      "                 preview; without --from and --to, two generated pictures\n"
      "                 whose every pixel differs are used, so a misplaced copy shows\n";

// A picture stretched to the preview's size, as the slideshow stretches it;
// decoded at that size rather than in full.
QImage LoadStretched(const QString& path, QSize size, QString& error)
{
    QImageReader reader(path);
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("effect-render: cannot read %1: %2").arg(path, reader.errorString());
        return {};
    }
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Filled(QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture in which neighbouring pixels differ, so that copying a pixel from
// the wrong place changes the result.
QImage Generated(QSize size, std::uint32_t seed)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::uint32_t v = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u)
                ^ (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
            v ^= v >> 15;
            v *= 0x2C1B3C6Du;
            v ^= v >> 12;
            row[x] = 0xFF000000u | v;
        }
    }
    return image;
}

// 64-bit checksum of the pixels (rows without their padding), the same in
// every run: a multiply-and-mix over the 32-bit pixels, row by row.
std::uint64_t Checksum(const QImage& image)
{
    std::uint64_t sum = 0x9E3779B97F4A7C15ull;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            sum = (sum ^ row[x]) * 0x100000001B3ull;
            sum ^= sum >> 29;
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    const std::optional<EffectRender::Options> options = EffectRender::ParseArguments(args);
    if (!options) {
        std::fputs(Usage, stderr);
        return UsageError;
    }

    QString error;
    const QImage source = !options->to.isEmpty() ? LoadStretched(options->to, options->size, error)
        : options->checksums                     ? Generated(options->size, 0x1234567u)
                                                 : Filled(options->size, Qt::white);
    QImage preview = !options->from.isEmpty() ? LoadStretched(options->from, options->size, error)
        : options->checksums                  ? Generated(options->size, 0x89ABCDEu)
                                              : Filled(options->size, Qt::black);
    if (source.isNull() || preview.isNull()) {
        if (error.isEmpty())
            error = QStringLiteral("effect-render: not enough memory for %1x%2 pictures")
                        .arg(options->size.width())
                        .arg(options->size.height());
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return RunError;
    }

    // Frames need the pacing clock to say when a frame is due; nothing waits.
    const bool frames = !options->frames.isEmpty();
    ImageSurface surface(
        source, preview, frames || options->checksums ? Pacing::Mode::Simulated : Pacing::Mode::Off);
    int frameNumber = 0;
    bool framesOk = true;
    if (frames) {
        if (!QDir().mkpath(options->frames)) {
            std::fprintf(stderr, "effect-render: cannot create %s\n", qPrintable(options->frames));
            return RunError;
        }
        // The folder is kept by the presenter itself: it outlives this block.
        surface.SetPresenter([&, dir = QDir(options->frames)](const QRegion&) {
            const QString name
                = dir.filePath(QStringLiteral("frame-%1.png").arg(++frameNumber, 5, 10, QLatin1Char('0')));
            framesOk = preview.save(name, "PNG") && framesOk;
        });
    } else if (options->checksums) {
        surface.SetPresenter([&](const QRegion&) {
            std::printf(
                "frame %d %016llx\n", ++frameNumber, static_cast<unsigned long long>(Checksum(preview)));
        });
    }

    RandomGenerator random;
    QElapsedTimer timer;
    timer.start();
    // Numbers beyond 16 bits must not wrap into the catalogue.
    if (IsPatternNumber(options->pattern))
        DrawPattern(surface, random, static_cast<std::int16_t>(options->pattern), 1000);
    const double computeMs = timer.nsecsElapsed() / 1e6;

    if (options->stats) {
        const Pacing::Clock& clock = surface.Clock();
        std::printf("copies=%lld yields=%lld ms=%.1f virtual_ms=%.1f\n",
            static_cast<long long>(clock.Copies()), static_cast<long long>(clock.Yields()), computeMs,
            clock.VirtualNs() / 1e6);
    }
    if (options->checksums)
        std::printf("final %016llx\n", static_cast<unsigned long long>(Checksum(preview)));
    if (!framesOk) {
        std::fprintf(stderr, "effect-render: cannot write frames to %s\n", qPrintable(options->frames));
        return RunError;
    }
    if (!options->out.isEmpty() && !preview.save(options->out, "PNG")) {
        std::fprintf(stderr, "effect-render: cannot write %s\n", qPrintable(options->out));
        return RunError;
    }
    return 0;
}

// Figures of the slideshow in a real window (run under an X server):
//   slideshow_bench transitions [WxH] [PATTERN...]
//     runs each pattern in a preview of WxH (default 1280x720) and prints its
//     virtual duration, wall time, frames painted per second and the
//     process's CPU meanwhile;
//   slideshow_bench first-frame RRGGBB COMMAND [ARG...]
//     starts COMMAND and prints the time until a pixel near the middle of
//     the screen shows the colour RRGGBB.
//   slideshow_bench soak COUNT RRGGBB RRGGBB COMMAND [ARG...]
//     starts COMMAND (a show of two pictures of these colours) and counts
//     the pictures it shows, by the middle pixel turning from one colour to
//     the other, up to COUNT; fifty times along the way it prints the count,
//     the seconds so far, and the process's resident memory (kB) and open
//     file descriptors. It gives up when the picture has not changed for
//     60 s.
#include "core/event_loop_turns.h"
#include "core/random_generator.h"
#include "display/preview_widget.h"
#include "effects/draw_pattern.h"
#include "effects/image_surface.h"
#include "effects/preview_transition.h"
#include "process_cpu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

// Within what JPEG leaves of a flat colour.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
        && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// A picture with detail everywhere, so every piece copied changes pixels.
QImage Photo(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 60, 160));
    gradient.setColorAt(1, QColor(240, 180, 40));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect((i * 97) % size.width(), (i * 61) % size.height(), 80, 50),
            QColor::fromHsv(i * 9, 200, 220));
    return image;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

int Transitions(const QStringList& args)
{
    QSize size(1280, 720);
    QList<int> patterns;
    for (const QString& a : args) {
        if (a.contains('x'))
            size = QSize(a.section('x', 0, 0).toInt(), a.section('x', 1, 1).toInt());
        else
            patterns << a.toInt();
    }
    if (patterns.isEmpty())
        patterns = { 1, 6, 12, 29, 40, 41 };

    PreviewWidget preview;
    preview.resize(size);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview)) {
        std::fprintf(stderr, "slideshow_bench: the window was not shown\n");
        return 1;
    }
    PaintCounter counter;
    preview.installEventFilter(&counter);
    const QImage source = Photo(size);
    EventLoopTurns turns;
    PreviewTransition transition(turns, [&](const QRegion& area) { preview.Present(area); }, {});

    std::printf("pattern virtual_ms wall_ms wall/virtual paints fps cpu%%\n");
    for (int pattern : patterns) {
        // The virtual duration: the same pattern counted without waiting.
        QImage scratch(size, QImage::Format_RGB32);
        ImageSurface counting(source, scratch, Pacing::Mode::Off);
        RandomGenerator random;
        DrawPattern(counting, random, static_cast<std::int16_t>(pattern), 1000);
        const double virtualMs = counting.Clock().VirtualNs() / 1e6;

        QImage& image = preview.Box().Image();
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        preview.update();
        QTest::qWait(200);
        counter.paints = 0;
        const double cpu0 = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        transition.Draw(source, image, static_cast<std::int16_t>(pattern), 1000);
        const double wallMs = wall.nsecsElapsed() / 1e6;
        const double cpu = CpuSeconds() - cpu0;
        std::printf("%7d %10.0f %7.0f %12.3f %6d %5.1f %4.0f\n", pattern, virtualMs, wallMs,
            wallMs / virtualMs, counter.paints, counter.paints * 1000.0 / wallMs,
            100.0 * cpu * 1000.0 / wallMs);
        std::fflush(stdout);
    }
    return 0;
}

int FirstFrame(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    const QRgb wanted = 0xFF000000u | args[0].toUInt(nullptr, 16);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint middle = screen->geometry().center();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(args[1], args.mid(2));
    while (clock.elapsed() < 20000) {
        // A 40 x 40 patch: the first frame of blinds or speckles may leave
        // the very middle unchanged.
        const QImage patch = screen->grabWindow(0, middle.x() - 20, middle.y() - 20, 40, 40)
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        bool found = false;
        for (int y = 0; y < patch.height() && !found; ++y)
            for (int x = 0; x < patch.width() && !found; ++x)
                found = Near(patch.pixel(x, y), wanted);
        if (found) {
            std::printf("first_frame_ms %lld\n", static_cast<long long>(clock.elapsed()));
            process.terminate();
            process.waitForFinished(3000);
            return 0;
        }
        QThread::msleep(2);
    }
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "slideshow_bench: the colour never showed\n");
    return 1;
}

// Resident memory in kB and open descriptors of a process; -1 when gone.
std::pair<long, long> ProcessFootprint(qint64 pid)
{
    long rss = -1;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
    const long fds = static_cast<long>(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                                           .size());
    return { rss, rss < 0 ? -1 : fds };
}

int Soak(const QStringList& args)
{
    if (args.size() < 4)
        return 2;
    const long count = args[0].toLong();
    const QRgb colours[2]
        = { 0xFF000000u | args[1].toUInt(nullptr, 16), 0xFF000000u | args[2].toUInt(nullptr, 16) };
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint middle = screen->geometry().center();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(args[3], args.mid(4));
    if (!process.waitForStarted())
        return 1;
    int last = -1;
    long shown = 0;
    QElapsedTimer sinceChange;
    sinceChange.start();
    const long every = std::max(1L, count / 50);
    std::printf("%8s %9s %9s %5s\n", "shown", "seconds", "rss_kB", "fds");
    while (shown < count) {
        const QRgb pixel
            = screen->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixel(0, 0) | 0xFF000000u;
        const int now = Near(pixel, colours[0]) ? 0 : Near(pixel, colours[1]) ? 1 : -1;
        if (now >= 0 && now != last) {
            last = now;
            ++shown;
            sinceChange.restart();
            if (shown % every == 0) {
                const auto [rss, fds] = ProcessFootprint(process.processId());
                if (rss < 0)
                    break;
                std::printf("%8ld %9.1f %9ld %5ld\n", shown, clock.elapsed() / 1000.0, rss, fds);
                std::fflush(stdout);
            }
        }
        if (process.state() != QProcess::Running || sinceChange.elapsed() > 60000)
            break;
        // A picture stays whole for the show's pause; polling without a
        // break would take a processor from the show it measures.
        QThread::msleep(5);
    }
    process.terminate();
    process.waitForFinished(5000);
    if (shown < count) {
        std::fprintf(stderr, "slideshow_bench: the show stopped after %ld pictures\n", shown);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (mode == QLatin1String("transitions"))
        return Transitions(args);
    if (mode == QLatin1String("first-frame"))
        return FirstFrame(args);
    if (mode == QLatin1String("soak"))
        return Soak(args);
    std::fprintf(stderr,
        "usage: slideshow_bench transitions [WxH] [PATTERN...]\n"
        "       slideshow_bench first-frame RRGGBB COMMAND [ARG...]\n"
        "       slideshow_bench soak COUNT RRGGBB RRGGBB COMMAND [ARG...]\n");
    return 2;
}

// The longest stall of the window's event loop while another process holds
// the user's lock for 5 s and the window saves a tick every 100 ms, as
// ticking pictures in the list does. Prints the longest gap between two
// turns of the loop (a 5 ms timer) in milliseconds.
//
//   gui_stall_probe            saves in the background, as the window does
//   gui_stall_probe --inline   saves on the loop's own thread, for comparison
#include "core/app_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool inlineSaves = app.arguments().contains("--inline");
    QTemporaryDir dir;
    const QString lock = dir.filePath("lock");
    AppSettings settings(dir.filePath("Backdropcycle.ini"));
    settings.SetLockPath(lock);
    if (!inlineSaves)
        settings.SaveInBackground([](const QString&) {});

    QProcess holder;
    holder.start("flock", { "-o", lock, "sleep", "5" });
    holder.waitForStarted();
    for (;;) {
        QProcess probe;
        probe.start("flock", { "-n", lock, "true" });
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            break;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    turn.start(5);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        settings.Table().SetSettingValue("/p/", QStringLiteral("a%1.jpg,").arg(++ticks));
        settings.SaveProperties();
    });
    tick.start(100);
    QTimer::singleShot(6000, &app, &QCoreApplication::quit);
    app.exec();
    holder.waitForFinished();
    settings.FlushSaves();
    std::printf("longest stall %lld ms over %d ticks (%s saves)\n", static_cast<long long>(longest), ticks,
        inlineSaves ? "inline" : "background");
    return 0;
}

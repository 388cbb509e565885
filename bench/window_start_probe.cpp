// The normal window's start, measured as a whole process: the same steps as
// the program's own start (settings read, window loaded, picture folder
// listed, window shown), ending as soon as the window is on screen with its
// list filled. Optional: "--pause SECONDS" then waits one slideshow pause in
// the open window and prints the processor time it used; "--failing-show
// SECONDS" plays a slideshow whose two selected pictures are no longer in
// the folder for that long and prints its processor use.
//
// Usage: window_start_probe APP_FOLDER [--pause SECONDS | --failing-show SECONDS]
#include "app/session_factories.h"
#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/registry.h"
#include "display/preview_widget.h"
#include "mainwindow/frm_main.h"
#include "media/media_list_widget.h"
#include "platform/store/registry_file_store.h"
#include "process_cpu.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdio>

namespace {
// How often the process has gone to sleep and been woken so far.
long long Wakeups()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toLongLong();
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s APP_FOLDER [--pause SECONDS]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString appFolder = QString::fromLocal8Bit(argv[1]) + '/';
    AppSettings settings(appFolder + "Backdropcycle.ini");
    settings.Load();
    RegistryFileStore store(appFolder + "registry.reg");
    Registry registry(store);

    frmMain window(settings, registry, appFolder, SessionWindowFactories());
    window.Initialize();
    window.ShowNormal(9000, 6000);
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("rows %d\n", window.Controls().lstImages->count());

    if (argc >= 4 && QByteArray(argv[2]) == "--pause") {
        settings.Table().SetSettingValue(SettingNames::RotateWallpaperTimer, QString::fromLocal8Bit(argv[3]));
        const double before = CpuSeconds();
        window.Pause();
        std::printf("pause cpu %.3f s\n", CpuSeconds() - before);
    }
    if (argc >= 4 && QByteArray(argv[2]) == "--failing-show") {
        const double seconds = QByteArray(argv[3]).toDouble();
        const QString folder = settings.Table().GetSettingValue(SettingNames::ImagePath);
        settings.Table().SetSettingValue(folder, QStringLiteral("renamed-1.jpg,renamed-2.jpg,"));
        settings.Table().SetSettingValue(
            SettingNames::SelectedPatterns, QStringLiteral("Pattern 1,Pattern 2,"));
        QTest::mouseClick(window.Controls().Pd, Qt::LeftButton);
        const double before = CpuSeconds();
        const long long wakeupsBefore = Wakeups();
        // A plain event loop: QTest::qWait sleeps between its turns and
        // would hide how often the timer wakes the window.
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = CpuSeconds() - before;
        std::printf("failing show cpu %.2f %% of one core, %.0f wake-ups a second\n", 100.0 * cpu / seconds,
            (Wakeups() - wakeupsBefore) / seconds);
    }
    return 0;
}

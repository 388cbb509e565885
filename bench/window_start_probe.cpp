// The normal window's start, measured as a whole process: the same steps as
// the program's own start (settings read, window loaded, picture folder
// listed, window shown), ending as soon as the window is on screen with its
// list filled. Optional: "--pause SECONDS" then waits one slideshow pause in
// the open window and prints the processor time it used.
//
// Usage: window_start_probe APP_FOLDER [--pause SECONDS]
#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/registry.h"
#include "mainwindow/frm_main.h"
#include "media/media_list_widget.h"
#include "platform/registry_file_store.h"
#include "process_cpu.h"

#include <QApplication>
#include <QTest>
#include <clocale>
#include <cstdio>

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

    frmMain window(settings, registry, appFolder);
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
    return 0;
}

// The main window's figures: one layout pass with 10,000 rows in the list
// (and whether the preview ever shows a picture of the wrong size after a
// resize), and "Set to Wallpaper" of a 6000 x 4000 JPEG on a real X server
// beside feh --bg-center on the same file.
//
//   QT_QPA_PLATFORM=offscreen DISPLAY=:N ./bench/main_window_bench
//
// DISPLAY must name an X server without a desktop (Xvfb) for the wallpaper
// benchmarks; the window itself stays off screen.
#include "app/session_factories.h"
#include "big_photo.h"
#include "core/app_settings.h"
#include "core/registry.h"
#include "display/preview_widget.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/list_controller.h"
#include "mainwindow/main_commands.h"
#include "media/media_list_widget.h"
#include "platform/store/registry_file_store.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    QTemporaryDir dir;
    AppSettings settings { dir.filePath("Backdropcycle.ini") };
    RegistryFileStore store { dir.filePath("registry.reg") };
    Registry registry { store };
    std::unique_ptr<frmMain> window;

    explicit Window(const QString& imageFolder)
    {
        settings.Table().SetSettingValue("Image Path", imageFolder);
        settings.Table().SetSettingValue("Wallpaper Style", "Center,Center,Tile,Stretch");
        window = std::make_unique<frmMain>(settings, registry, dir.path() + "/", SessionWindowFactories());
        window->Initialize();
    }
};

void BM_LayoutPass(benchmark::State& state)
{
    Window w(QDir::tempPath() + "/");
    std::vector<MediaListWidget::Row> rows;
    for (int i = 0; i < state.range(0); ++i)
        rows.push_back({ QStringLiteral("Picture %1.jpg").arg(i, 5, 10, QLatin1Char('0')), i % 3 == 0 });
    w.window->Controls().lstImages->SetRows(std::move(rows));
    w.window->ShowNormal(19200, 12000);
    QApplication::processEvents();
    const QSize sizes[] = { QSize(1280, 800), QSize(1100, 700) };
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.window->resize(sizes[turn++ % 2]);
        state.ResumeTiming();
        w.window->ArrangeControls();
    }
}
BENCHMARK(BM_LayoutPass)->Arg(10000)->Unit(benchmark::kMillisecond);

// A resize as the window system delivers it, events and all; counts the
// times the preview was left holding a picture of another size.
void BM_ResizeWithEvents(benchmark::State& state)
{
    Window w(QDir::tempPath() + "/");
    std::vector<MediaListWidget::Row> rows;
    for (int i = 0; i < state.range(0); ++i)
        rows.push_back({ QStringLiteral("Picture %1.jpg").arg(i, 5, 10, QLatin1Char('0')), false });
    w.window->Controls().lstImages->SetRows(std::move(rows));
    w.window->ShowNormal(19200, 12000);
    QApplication::processEvents();
    int turn = 0;
    int stale = 0;
    for (auto _ : state) {
        w.window->resize(turn++ % 2 ? QSize(1280, 800) : QSize(1000 + turn % 200, 650));
        QApplication::processEvents();
        stale += w.window->Controls().Pd->Box().Image().size() != w.window->Controls().Pd->size();
    }
    state.counters["stale_previews"] = stale;
}
BENCHMARK(BM_ResizeWithEvents)->Arg(10000)->Unit(benchmark::kMillisecond);

bool HasXServer(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("DISPLAY names no X server");
        return false;
    }
    return true;
}

// From the press on "Set to Wallpaper" to the root window showing the
// picture; cold: the bitmap cache is emptied first, as after a new picture.
void BM_SetToWallpaper(benchmark::State& state)
{
    if (!HasXServer(state))
        return;
    const QString folder = QFileInfo(BigJpeg()).path() + "/";
    Window w(folder);
    w.window->List().lstImages_MouseDown(Qt::LeftButton, 0);
    w.window->Controls().lstImages->setCurrentRow(0);
    const bool cold = state.range(0) != 0;
    const QString cache = w.dir.path() + "/Images/";
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            QDir(cache).removeRecursively();
            state.ResumeTiming();
        }
        QTest::mousePress(w.window->Controls().cmdOperation[2], Qt::LeftButton);
    }
    if (w.registry.GetCurrentImage() != BigJpeg())
        state.SkipWithError("the wallpaper was not applied");
}
BENCHMARK(BM_SetToWallpaper)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FehBgCenter(benchmark::State& state)
{
    if (!HasXServer(state))
        return;
    if (QStandardPaths::findExecutable("feh").isEmpty()) {
        state.SkipWithError("feh is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess feh;
        feh.start("feh", { "--no-fehbg", "--bg-center", BigJpeg() });
        feh.waitForFinished(60000);
        if (feh.exitCode() != 0)
            state.SkipWithError("feh failed");
    }
}
BENCHMARK(BM_FehBgCenter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

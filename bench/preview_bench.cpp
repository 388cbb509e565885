// Previewing a large photo: a 6000 x 4000 JPEG decoded and stretched into an
// 800 x 600 preview, alone and from a click on its row to the preview drawn.
#include "app/session_factories.h"
#include "big_photo.h"
#include "core/app_settings.h"
#include "core/registry.h"
#include "display/picture_box.h"
#include "display/preview_render.h"
#include "display/preview_widget.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/list_controller.h"
#include "media/media_list_widget.h"
#include "platform/store/registry_file_store.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times only LoadPreview on the large JPEG. The same two picture boxes are reused on every
// iteration.
void BM_LoadPreview(benchmark::State& state)
{
    const QString path = BigJpeg();
    PictureBox ps;
    PictureBox pd;
    // pd gets the 800 x 600 preview size, so the 6000 x 4000 picture is decoded and stretched into
    // it.
    pd.SetSize(QSize(800, 600));
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPreview(ps, pd, path));
}
BENCHMARK(BM_LoadPreview)->Unit(benchmark::kMillisecond);

// Builds the whole main window from temporary settings and registry files, with Image Path
// pointing at the folder of the large JPEG.
void BM_ClickToDrawn(benchmark::State& state)
{
    const QString path = BigJpeg();
    QTemporaryDir dir;
    AppSettings settings(dir.filePath("Backdropcycle.ini"));
    settings.Table().SetSettingValue("Image Path", QFileInfo(path).path() + "/");
    RegistryFileStore store(dir.filePath("registry.reg"));
    Registry registry(store);
    frmMain window(settings, registry, dir.path() + "/", SessionWindowFactories());
    window.Initialize();
    // A fixed 800 x 600 preview gives every iteration the same area to draw.
    window.Controls().Pd->setFixedSize(800, 600);
    window.show();
    // Lets the show and its first layout and paint finish before timing starts.
    QApplication::processEvents();
    for (auto _ : state) {
        // A press on row 0 loads the picture, and repaint() draws it at once, so each iteration
        // runs from the click to the drawn preview.
        window.List().lstImages_MouseDown(Qt::LeftButton, 0);
        window.Controls().Pd->repaint();
    }
}
BENCHMARK(BM_ClickToDrawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

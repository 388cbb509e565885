// Opening the properties dialog over a large settings table, from nothing to
// shown on the screen (offscreen platform unless one is chosen).
#include "core/app_settings.h"
#include "properties/frm_properties.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <clocale>
#include <memory>

namespace {

void FillTable(SettingsTable& table, int entries)
{
    table.Resize(entries);
    for (int i = 1; i <= entries; ++i) {
        table.Entry(i).Name = QStringLiteral("Setting number %1").arg(i);
        // Every third value is an option list, like the real file's.
        table.Entry(i).Value
            = i % 3 == 0 ? QStringLiteral("%1,10,20,30,60").arg(i) : QStringLiteral("/home/u/%1/").arg(i);
    }
}

void BM_OpenPropertiesDialog(benchmark::State& state)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("Backdropcycle.ini")));
    FillTable(settings.Table(), static_cast<int>(state.range(0)));
    QWidget owner;
    owner.setGeometry(100, 100, 640, 480);
    owner.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto* dialog = new frmProperties(settings, &owner);
        dialog->ShowProperty(&owner, QStringLiteral("Backdropcycle"));
        // Shown means exposed and painted once.
        do
            QCoreApplication::processEvents();
        while (!dialog->windowHandle() || !dialog->windowHandle()->isExposed());
        benchmark::DoNotOptimize(dialog->isVisible());
        state.PauseTiming();
        delete dialog;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPropertiesDialog)->Arg(1000)->Arg(11)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

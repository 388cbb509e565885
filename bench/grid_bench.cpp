// Edit grid figures: sorting 10,000 rows by one column, with the blank-row
// compaction that follows every sort, on the model and through the control.
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/edit_grid_state.h"
#include "properties/grid/grid_model.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Leaves row 0 untouched and writes data rows 1 to rows. Column 0 gets the row number, column 1
// the random value, column 2 a detail text and column 3 the value mod 97, so each row keeps its
// own contents when rows are reordered.
void FillRows(GridModel& model, int rows, bool numbers)
{
    model.SetCols(4);
    model.SetRows(rows + 1);
    // The fixed seed gives every fill, and every run, the same values, so each timed sort starts
    // from identical data.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> value(0, 1000000);
    for (int r = 1; r <= rows; ++r) {
        model.SetTextMatrix(r, 0, QString::number(r));
        const int v = value(random);
        // With numbers set, column 1 holds plain digits; otherwise it holds text such as "Item
        // 4711".
        model.SetTextMatrix(r, 1, numbers ? QString::number(v) : QStringLiteral("Item %1").arg(v));
        model.SetTextMatrix(r, 2, QStringLiteral("detail %1").arg(r));
        model.SetTextMatrix(r, 3, QString::number(v % 97));
    }
    model.SetCurrentCell(1, 1);
}

// state.range(0): the sort code.
void BM_Sort10000Rows(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    GridModel model;
    EditGridState gridState;
    EditGridRows rows(model, gridState);
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed Sort reorders the rows, so they are refilled with the timer paused. Codes 3
        // and 4 get numeric column 1 data, and the other codes get text.
        FillRows(model, 10000, code == 3 || code == 4);
        state.ResumeTiming();
        rows.Sort(code);
        // Reading a cell keeps the sort's result in use.
        benchmark::DoNotOptimize(model.TextMatrix(1, 1));
    }
}
BENCHMARK(BM_Sort10000Rows)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);

// Sort code 9, asking a comparison callback for every pair.
void BM_CustomSort10000Rows(benchmark::State& state)
{
    GridModel model;
    EditGridState gridState;
    EditGridRows rows(model, gridState);
    // The third hook compares the column 1 texts of rows a and b with QString::compare, which
    // returns a negative, zero or positive value. Sort code 9 calls it for each pair.
    rows.SetHooks({ {}, {},
        [&model](int a, int b) { return model.TextMatrix(a, 1).compare(model.TextMatrix(b, 1)); }, {} });
    for (auto _ : state) {
        state.PauseTiming();
        FillRows(model, 10000, false);
        state.ResumeTiming();
        rows.Sort(9);
        benchmark::DoNotOptimize(model.TextMatrix(1, 1));
    }
}
BENCHMARK(BM_CustomSort10000Rows)->Unit(benchmark::kMillisecond);

// The same sort through the control, with its events and repaint requests.
void BM_ControlSort10000Rows(benchmark::State& state)
{
    ctlEditGrid grid;
    int leaves = 0;
    // Counting LeaveCell signals makes the control's events do real work; the count is kept alive
    // at the end.
    QObject::connect(&grid, &ctlEditGrid::LeaveCell, &grid, [&leaves] { ++leaves; });
    for (auto _ : state) {
        state.PauseTiming();
        FillRows(grid.Model(), 10000, false);
        state.ResumeTiming();
        grid.RowOps().Sort(1);
        benchmark::DoNotOptimize(grid.TextMatrix(1, 1));
    }
    benchmark::DoNotOptimize(leaves);
}
BENCHMARK(BM_ControlSort10000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the benchmark runs without a display. A platform the
    // user has already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

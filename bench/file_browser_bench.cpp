// The folder browser and the file operations on large folders: opening the
// browser on 10,000 files until the file list shows them (the same as a
// whole process on a real X server: browser_open_bench.sh), deleting 1,000
// ticked rows (with the list painting meanwhile), a drop of 5,000 files, and
// a drop of one large file (how long the window goes without a turn of its
// event loop while it is copied).
#include "browser/folder_browser_owner.h"
#include "browser/frm_folder.h"
#include "core/app_settings.h"
#include "files/file_operations.h"
#include "files/file_prompts.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/media_list_view.h"
#include "media/media_list_widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

// Ignores every refresh and added file, so only the browser's own work is timed.
struct NoOwner : FolderBrowserOwner {
    void RefreshFolder(const QString&) override { }
    void AddFile(const QString&, const QString&) override { }
};

// Says yes to every question and shows nothing, so deletes and drops run to their end without
// waiting on a dialog.
struct YesPrompts : FilePrompts {
    void Inform(const QString&, const QString&) override { }
    bool AskYesNo(const QString&, const QString&) override { return true; }
    void Warn(const QString&, const QString&) override { }
    void Progress(const QString&, qint64, qint64, std::function<void()>) override { }
    void ProgressEnded() override { }
};

// Counts the paints of one widget.
struct PaintCounter : QObject {
    // Each benchmark sets this to zero just before its timed part, so the counter holds only the
    // paints of that part.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returns false so the paint still reaches the widget; the counter only watches.
        return false;
    }
};

// Names are padded to five digits, so i = 42 with ".jpg" gives "picture 00042.jpg", and the name
// order is the number order up to 99999. Each file holds the single byte "x".
void MakeFiles(const QString& folder, int count, const char* suffix)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QString("/picture %1%2").arg(i, 5, 10, QChar('0')).arg(suffix));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
}

frmFolder::Services QuietServices()
{
    frmFolder::Services services = frmFolder::DefaultServices();
    services.OpenHelp = [] {};
    return services;
}

// The window made before the loop serves the first iteration in both cases. With argument 1 it is
// reused, so every later iteration times a reopening of a window that was already open once.
void BM_OpenBrowserOn10000Files(benchmark::State& state)
{
    QTemporaryDir dir;
    MakeFiles(dir.path() + "/pics", 10000, ".jpg");
    const bool kept = state.range(0) == 1;
    NoOwner owner;
    auto window = std::make_unique<frmFolder>(nullptr, QuietServices());
    for (auto _ : state) {
        if (!kept)
            window = std::make_unique<frmFolder>(nullptr, QuietServices());
        // Until the window is on screen and its list, read and sorted, painted.
        bool loaded = false;
        // The connection is made anew each iteration and cut below, because the lambda refers to
        // this iteration's loaded, which is gone once the iteration ends.
        const QMetaObject::Connection connection
            = QObject::connect(window.get(), &frmFolder::FileListLoaded, [&] { loaded = true; });
        window->GetFolder(dir.path() + "/pics/", owner, "*.bmp;*.gif;*.jpg");
        // Waits up to 10 seconds for the exposure and for all 10,000 names. If either fails,
        // filled is false, and the iteration is marked as an error with the timing paused.
        const bool filled = QTest::qWaitForWindowExposed(window.get())
            && QTest::qWaitFor([&] { return loaded && window->FileNames().size() == 10000; }, 10000);
        // A synchronous repaint, so the painting of the full list falls inside the timed part.
        window->File1()->viewport()->repaint();
        QObject::disconnect(connection);
        // Closing the window and flushing its events are left out of the time.
        state.PauseTiming();
        if (!filled)
            state.SkipWithError("the file list did not fill");
        window->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// 0: a new window each time (first use), 1: the kept window opened again.
BENCHMARK(BM_OpenBrowserOn10000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The members are built in the order they are declared. The folder comes first, then the settings
// path inside it, then widgets owned by window, then the library, the view over them, and the file
// operations. Moving a member above one it uses would hand it an unbuilt object.
struct ListFixture {
    QTemporaryDir dir;
    QString appFolder = dir.path() + "/app/";
    AppSettings settings { appFolder + "Backdropcycle.ini" };
    QWidget window;
    MediaListWidget* list = new MediaListWidget(&window);
    QLabel* lblPath = new QLabel(&window);
    QLabel* pathLabel = new QLabel(&window);
    QScrollBar* scrollBar = new QScrollBar(Qt::Horizontal, &window);
    MediaLibrary library { settings, appFolder };
    MediaListView view { library, *list, *lblPath, *pathLabel, *scrollBar };
    YesPrompts prompts;
    // The last argument is the callback that lets the event loop turn during long operations; the
    // paint counters show how often it does.
    FileOperations ops { library, prompts, [] { QCoreApplication::processEvents(); } };

    ListFixture()
    {
        QDir().mkpath(appFolder);
        list->resize(300, 600);
        window.resize(300, 600);
        window.show();
        // In images mode the list shows the folder's pictures, and the delete benchmark counts on
        // both its .jpg and .bmp files being listed.
        library.SetMode(ListMode::Images);
        // Deleted for good, as on a disk without a trash.
        ops.SetTrash([](const QString&) { return false; });
    }
    // Until the copies under way have ended.
    bool Settle()
    {
        // Returns false if copies are still under way after 60 seconds.
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return !ops.Copying();
            },
            60000);
    }
};

// Each iteration makes 2000 files, ticks every second row and deletes them. With rows 0, 2, …,
// 1998 ticked, that is 1000 deletions, leaving 1000 rows.
void BM_DeleteSelectedFiles1000(benchmark::State& state)
{
    ListFixture f;
    const QString walls = f.dir.path() + "/walls";
    PaintCounter counter;
    f.list->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        state.PauseTiming();
        MakeFiles(walls, 1000, ".jpg");
        MakeFiles(walls, 1000, ".bmp");
        f.library.RefreshFolder(walls);
        for (int row = 0; row < f.list->count(); row += 2)
            f.list->SetChecked(row, true);
        QCoreApplication::processEvents();
        // Set to zero after the pending events have run, so only paints during the delete are
        // counted.
        counter.paints = 0;
        state.ResumeTiming();
        const QStringList failed = f.ops.DeleteSelectedFiles();
        state.PauseTiming();
        if (!failed.isEmpty() || f.list->count() != 1000)
            state.SkipWithError("not every ticked file went");
        state.counters["paints"] = counter.paints;
        // The folder is removed so the next iteration starts again from 2000 fresh files.
        QDir(walls).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSelectedFiles1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Drop5000Files(benchmark::State& state)
{
    ListFixture f;
    const QString pics = f.dir.path() + "/pics";
    const QString walls = f.dir.path() + "/walls";
    MakeFiles(pics, 5000, ".jpg");
    QStringList paths;
    // The list of 5000 paths is built once and not timed; each iteration only empties the target
    // folder and refreshes the list.
    for (const QString& name : QDir(pics).entryList(QDir::Files))
        paths << pics + "/" + name;
    PaintCounter counter;
    f.list->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        state.PauseTiming();
        QDir(walls).removeRecursively();
        QDir().mkpath(walls);
        f.library.RefreshFolder(walls);
        QCoreApplication::processEvents();
        counter.paints = 0;
        state.ResumeTiming();
        f.ops.DropFiles(paths);
        // The drop copies while the event loop turns, so the time runs until no copy is under way.
        f.Settle();
        state.PauseTiming();
        if (f.list->count() != 5000)
            state.SkipWithError("not every file was added");
        state.counters["paints"] = counter.paints;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Drop5000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest time the event loop went without a turn while a file of
// range(0) MB was dropped and copied, and the time to the listed copy.
void BM_DropLargeFile(benchmark::State& state)
{
    ListFixture f;
    const QString pics = f.dir.path() + "/pics";
    const QString walls = f.dir.path() + "/walls";
    QDir().mkpath(pics);
    {
        QFile big(pics + "/big.jpg");
        big.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'b');
        for (int i = 0; i < state.range(0); ++i)
            big.write(block);
    }
    // The timer fires every 1 ms, and each firing records how long it has been since the last one.
    // The largest gap is how long the window went without a turn.
    QElapsedTimer sinceTurn;
    qint64 longestGap = 0;
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(
        &turns, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
    for (auto _ : state) {
        state.PauseTiming();
        QDir(walls).removeRecursively();
        QDir().mkpath(walls);
        f.library.RefreshFolder(walls);
        QCoreApplication::processEvents();
        longestGap = 0;
        state.ResumeTiming();
        sinceTurn.start();
        turns.start();
        f.ops.DropFiles({ pics + "/big.jpg" });
        // Takes the stretch from the last turn up to DropFiles returning, which no timer firing
        // may have covered.
        longestGap = std::max(longestGap, sinceTurn.restart());
        // Waits up to 120 seconds for the copy to show as the list's only row.
        const bool done = QTest::qWaitFor([&] { return f.list->count() == 1; }, 120000);
        turns.stop();
        state.PauseTiming();
        if (!done)
            state.SkipWithError("the file was not copied");
        state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
        state.ResumeTiming();
    }
}
// 800 blocks of 1 MiB make an 838,860,800-byte file, copied once.
BENCHMARK(BM_DropLargeFile)->Arg(800)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Runs without a screen unless a platform is already set, which is kept as given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The numeric locale is set to "C", as the window start does.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

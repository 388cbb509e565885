// The folder browser's first opening, measured in a whole process on a real
// X server: from the moment the window is asked for until it is on screen
// with every file of the folder listed, sorted and painted. Prints
// "open_ms N" and "rows N".
//
// Usage: browser_open_probe FOLDER PATTERN     e.g. /tmp/pics "*.bmp;*.gif;*.jpg"
#include "browser/folder_browser_owner.h"
#include "browser/frm_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QTimer>
#include <clocale>
#include <cstdio>

namespace {

struct NoOwner : FolderBrowserOwner {
    void RefreshFolder(const QString&) override { }
    void AddFile(const QString&, const QString&) override { }
};

// Notes the first paint of the list with every row in it, sorted.
struct PaintWatch : QObject {
    const QListView* list = nullptr;
    int expected = 0;
    // Set when the window reports the folder read and sorted.
    bool loaded = false;
    bool full = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && loaded && list->window()->isVisible()
            && list->model()->rowCount(list->rootIndex()) == expected)
            full = true;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER PATTERN\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString pattern = QString::fromLocal8Bit(argv[2]);
    const int expected = static_cast<int>(QDir(folder).entryList(pattern.split(u';'), QDir::Files).size());

    NoOwner owner;
    frmFolder::Services services = frmFolder::DefaultServices();
    services.OpenHelp = [] {};
    QElapsedTimer clock;
    clock.start();
    frmFolder window(nullptr, services);
    PaintWatch watch;
    watch.list = window.File1();
    watch.expected = expected;
    window.File1()->viewport()->installEventFilter(&watch);
    QObject::connect(&window, &frmFolder::FileListLoaded, [&] { watch.loaded = true; });
    window.GetFile(folder, owner, pattern);
    // Every turn of the event loop is looked at, so the time ends with the
    // turn that painted the full list (the paint included).
    bool timedOut = false;
    QTimer::singleShot(20000, [&] { timedOut = true; });
    while (!watch.full && !timedOut)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!watch.full || window.FileNames().size() != expected) {
        std::fprintf(stderr, "the file list did not fill (%lld of %d)\n",
            static_cast<long long>(window.FileNames().size()), expected);
        return 1;
    }
    std::printf("open_ms %.1f\nrows %d\n", ms, expected);
    return 0;
}

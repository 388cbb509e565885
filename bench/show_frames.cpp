// Frames of a full-screen show as the X server sees them: starts a command,
// finds the window it maps over the whole screen and counts the updates of
// that window through the DAMAGE extension, so every figure is of frames
// that really reached the screen.
//
//   show_frames TRANSITIONS SECONDS COMMAND [ARG...]
//
// Updates less than 4 ms apart make one frame; a gap of 400 ms or more ends
// a transition. For each burst it prints the frames, the span from its first
// to its last frame, the frames per second over that span, the process's CPU
// per frame and in % of one core, and the X server's CPU per frame when
// BDC_XSERVER_PID names it. The first burst is the window being shown with
// the first transition; TRANSITIONS more are measured, each cut off after
// SECONDS (0: measured whole). bench/fullscreen_show_bench.sh runs it.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <set>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

constexpr std::int64_t FrameGapNs = 4'000'000;
constexpr std::int64_t TransitionGapNs = 400'000'000;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU seconds (user + system) a process has used so far; -1 once it is gone.
double ProcessCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold spaces; fields count from after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::set<xcb_window_t> RootChildren(xcb_connection_t* c, xcb_window_t root)
{
    std::set<xcb_window_t> children;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree == nullptr)
        return children;
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.insert(list, list + xcb_query_tree_children_length(tree));
    free(tree);
    return children;
}

// A new window of the root, mapped, as large as the screen.
xcb_window_t FindShowWindow(
    xcb_connection_t* c, const xcb_screen_t* screen, const std::set<xcb_window_t>& before)
{
    for (xcb_window_t w : RootChildren(c, screen->root)) {
        if (before.count(w) != 0)
            continue;
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        if (!viewable)
            continue;
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        const bool whole = geometry != nullptr && geometry->width == screen->width_in_pixels
            && geometry->height == screen->height_in_pixels;
        free(geometry);
        if (whole)
            return w;
    }
    return XCB_WINDOW_NONE;
}

struct Burst {
    int frames = 0;
    double firstServerCpu = 0;
    double lastServerCpu = 0;
    std::int64_t firstNs = 0;
    std::int64_t lastFrameNs = 0;
    std::int64_t lastEventNs = 0;
    double firstCpu = 0;
    double lastCpu = 0;
    bool cut = false;
};

void Print(int index, const Burst& b)
{
    const double spanMs = (b.lastFrameNs - b.firstNs) / 1e6;
    const int intervals = b.frames - 1;
    std::printf("%5d %6d %9.0f %7.1f %11.2f %5.0f %11.2f%s\n", index, b.frames, spanMs,
        spanMs > 0 ? intervals * 1000.0 / spanMs : 0.0,
        intervals > 0 ? (b.lastCpu - b.firstCpu) * 1000.0 / intervals : 0.0,
        spanMs > 0 ? 100.0 * (b.lastCpu - b.firstCpu) * 1000.0 / spanMs : 0.0,
        intervals > 0 ? (b.lastServerCpu - b.firstServerCpu) * 1000.0 / intervals : 0.0,
        b.cut ? " partial" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: show_frames TRANSITIONS SECONDS COMMAND [ARG...]\n");
        return 2;
    }
    const int transitions = args[0].toInt();
    const std::int64_t cutNs = static_cast<std::int64_t>(args[1].toDouble() * 1e9);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "show_frames: no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "show_frames: the X server has no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const std::set<xcb_window_t> before = RootChildren(c, screen->root);

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(args[2], args.mid(3));
    if (!process.waitForStarted())
        return 1;
    const qint64 pid = process.processId();
    // The X server's own share of presenting (copying into its frame buffer).
    const qint64 serverPid = qEnvironmentVariableIntValue("BDC_XSERVER_PID");

    xcb_window_t window = XCB_WINDOW_NONE;
    for (std::int64_t start = NowNs(); window == XCB_WINDOW_NONE && NowNs() - start < 20'000'000'000;) {
        window = FindShowWindow(c, screen, before);
        if (window == XCB_WINDOW_NONE)
            usleep(2000);
    }
    if (window == XCB_WINDOW_NONE) {
        std::fprintf(stderr, "show_frames: no full-screen window showed\n");
        process.kill();
        process.waitForFinished();
        return 1;
    }
    // One event whenever the window's damage turns non-empty; subtracting it
    // at once re-arms it for the next update.
    const xcb_damage_damage_t tracker = xcb_generate_id(c);
    xcb_damage_create(c, tracker, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(c);

    std::printf("burst frames   span_ms     fps cpu_ms/frame  cpu%% x_ms/frame\n");
    int closed = 0;
    Burst current;
    bool open = false;
    // After a cut, the rest of that transition is not measured.
    bool skipping = false;
    auto close = [&] {
        Print(closed, current);
        ++closed;
        open = false;
        skipping = current.cut;
    };
    const int fd = xcb_get_file_descriptor(c);
    while (closed <= transitions) {
        pollfd p { fd, POLLIN, 0 };
        poll(&p, 1, 20);
        const std::int64_t now = NowNs();
        bool any = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY)
                any = true;
            free(event);
        }
        if (xcb_connection_has_error(c))
            break;
        if (any) {
            xcb_damage_subtract(c, tracker, XCB_NONE, XCB_NONE);
            xcb_flush(c);
            if (skipping) {
                if (now - current.lastEventNs < TransitionGapNs) {
                    current.lastEventNs = now;
                    continue;
                }
                skipping = false;
            }
            if (open && now - current.lastEventNs >= TransitionGapNs)
                close();
            if (!open) {
                current = Burst {};
                current.firstNs = now;
                open = true;
            }
            if (!current.cut && (current.frames == 0 || now - current.lastEventNs >= FrameGapNs)) {
                const double cpu = ProcessCpuSeconds(pid);
                const double serverCpu = serverPid > 0 ? ProcessCpuSeconds(serverPid) : 0;
                ++current.frames;
                current.lastFrameNs = now;
                current.lastCpu = cpu;
                current.lastServerCpu = serverCpu;
                if (current.frames == 1) {
                    current.firstCpu = cpu;
                    current.firstServerCpu = serverCpu;
                }
                current.cut = cutNs > 0 && now - current.firstNs >= cutNs;
            }
            current.lastEventNs = now;
            if (current.cut)
                close();
        } else if (open && now - current.lastEventNs >= TransitionGapNs) {
            close();
        }
        if (process.state() == QProcess::NotRunning || (!open && process.waitForFinished(0)))
            break;
    }
    if (open)
        close();
    xcb_disconnect(c);
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return closed > transitions ? 0 : 1;
}

// Where the main window opens under real window managers: inside the work
// area that a panel leaves, frame included, centred on the monitor under the
// pointer. The panel is a dock window of our own with a strut, as
// xfce4-panel and every other panel make one.
#include "app_run.h"
#include "cannot_run.h"
#include "test_session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int ScreenW = 1024;
constexpr int ScreenH = 768;
constexpr int PanelHeight = 27;

// A session the test needs: skipped on a developer's machine without it,
// a failure in CI.
#define REQUIRE_SESSION(session)                                                                             \
    do {                                                                                                     \
        if (!(session).Missing().isEmpty())                                                                  \
            BDC_CANNOT_RUN((session).Missing().toStdString());                                               \
    } while (false)

class XConnection {
public:
    explicit XConnection(const QByteArray& display)
        : m_display(XOpenDisplay(display.constData()))
    {
    }
    ~XConnection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return m_display; }
    Window Root() const { return DefaultRootWindow(m_display); }
    Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }

    // A 32-bit property of a window as longs; empty when it is not there.
    std::vector<long> Cardinals(Window window, const char* name, Atom type = XA_CARDINAL) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(m_display, window, Intern(name), 0, 1024, False, type, &actual, &format,
                &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        if (data)
            XFree(data);
        return values;
    }

private:
    Display* m_display;
};

// A panel along the top of the screen: a dock window whose strut keeps
// other windows below it.
class FakePanel {
public:
    explicit FakePanel(const QByteArray& display)
        : m_x(display)
    {
        Display* d = m_x.Get();
        if (!d)
            return;
        m_window = XCreateSimpleWindow(d, m_x.Root(), 0, 0, ScreenW, PanelHeight, 0, 0, 0x404040);
        const Atom dock = m_x.Intern("_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(d, m_window, m_x.Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&dock), 1);
        // left, right, top, bottom, then the start and end of each edge's part.
        const long partial[12] = { 0, 0, PanelHeight, 0, 0, 0, 0, 0, 0, ScreenW - 1, 0, 0 };
        XChangeProperty(d, m_window, m_x.Intern("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(partial), 12);
        XChangeProperty(d, m_window, m_x.Intern("_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(partial), 4);
        XMapWindow(d, m_window);
        XFlush(d);
    }

    // The window manager took the panel into its work area.
    bool WaitForWorkArea() const
    {
        return WaitFor([this] {
            const std::vector<long> area = m_x.Cardinals(m_x.Root(), "_NET_WORKAREA");
            return area.size() >= 4 && area[1] == PanelHeight;
        });
    }

    std::string WorkArea() const
    {
        std::string text;
        for (long value : m_x.Cardinals(m_x.Root(), "_NET_WORKAREA"))
            text += std::to_string(value) + " ";
        XWindowAttributes a {};
        XGetWindowAttributes(m_x.Get(), m_window, &a);
        text += " panel map state " + std::to_string(a.map_state) + " strut "
            + std::to_string(m_x.Cardinals(m_window, "_NET_WM_STRUT_PARTIAL").size()) + " type "
            + std::to_string(m_x.Cardinals(m_window, "_NET_WM_WINDOW_TYPE", XA_ATOM).size());
        return text;
    }

    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    XConnection m_x;
    Window m_window = 0;
};

// The main window's frame on the screen, as the window manager drew it.
std::optional<QRect> MainWindowFrame(const XConnection& x)
{
    Display* d = x.Get();
    for (long client : x.Cardinals(x.Root(), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto window = static_cast<Window>(client);
        char* name = nullptr;
        const bool ours = XFetchName(d, window, &name) && name && QByteArray(name) == "Backdrop Cycle";
        if (name)
            XFree(name);
        if (!ours)
            continue;
        const std::vector<long> extents = x.Cardinals(window, "_NET_FRAME_EXTENTS");
        XWindowAttributes attributes {};
        int left = 0;
        int top = 0;
        Window child = 0;
        if (extents.size() != 4 || !XGetWindowAttributes(d, window, &attributes)
            || attributes.map_state != IsViewable
            || !XTranslateCoordinates(d, window, x.Root(), 0, 0, &left, &top, &child))
            return std::nullopt;
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        return QRect(left - int(extents[0]), top - int(extents[2]),
            attributes.width + int(extents[0] + extents[1]),
            attributes.height + int(extents[2] + extents[3]));
    }
    return std::nullopt;
}

// The frame once it has stopped moving.
std::optional<QRect> SettledFrame(const QByteArray& display)
{
    XConnection x(display);
    std::optional<QRect> last;
    int sameReads = 0;
    FakePanel::WaitFor([&] {
        const std::optional<QRect> now = MainWindowFrame(x);
        sameReads = now && now == last ? sameReads + 1 : 0;
        last = now;
        return sameReads >= 10;
    });
    return last;
}

struct Opened {
    std::unique_ptr<QProcess> process;
    std::optional<QRect> frame;
};

Opened OpenWindow(AppRun& app, const TestSession& session, const QByteArray& settings, QPoint pointer)
{
    app.WriteSettings(settings);
    QProcessEnvironment env = app.Environment(session);
    QProcess xdotool;
    xdotool.setProcessEnvironment(env);
    xdotool.start("xdotool", { "mousemove", QString::number(pointer.x()), QString::number(pointer.y()) });
    xdotool.waitForFinished(5000);
    Opened opened;
    opened.process = std::make_unique<QProcess>();
    opened.process->setProcessEnvironment(env);
    opened.process->start(app.AppFolder() + "Backdropcycle", {});
    opened.frame = SettledFrame(session.Display());
    return opened;
}

void End(Opened& opened)
{
    opened.process->kill();
    opened.process->waitForFinished(5000);
}

} // namespace

TEST(WindowPlacement, OpensCentredBelowThePanelUnderXfwm4)
{
    // xfwm4 puts the window itself where it was asked to go, and its title
    // bar then over a panel at the top; openbox places the window under
    // the pointer test below.
    for (SessionKind kind : { SessionKind::Xfce }) {
        SCOPED_TRACE(TestSession::Name(kind));
        TestSession session(kind, ScreenW, ScreenH);
        REQUIRE_SESSION(session);
        FakePanel panel(session.Display());
        ASSERT_TRUE(panel.WaitForWorkArea())
            << "the window manager left the panel its room: " << panel.WorkArea();
        const QRect workArea(0, PanelHeight, ScreenW, ScreenH - PanelHeight);

        AppRun app;
        // 600 x 400 pixels.
        Opened normal = OpenWindow(app, session, "Window Width=9000\r\nWindow Height=6000\r\n", { 500, 400 });
        ASSERT_TRUE(normal.frame) << "the window was framed and shown";
        EXPECT_TRUE(workArea.contains(*normal.frame))
            << "frame " << normal.frame->x() << "," << normal.frame->y() << " " << normal.frame->width()
            << "x" << normal.frame->height();
        EXPECT_NEAR(normal.frame->center().x(), workArea.center().x(), 2) << "centred";
        EXPECT_NEAR(normal.frame->center().y(), workArea.center().y(), 2);
        End(normal);

        // Stored larger than the screen: made to fit the work area.
        Opened large
            = OpenWindow(app, session, "Window Width=30000\r\nWindow Height=30000\r\n", { 500, 400 });
        ASSERT_TRUE(large.frame);
        EXPECT_TRUE(workArea.contains(*large.frame))
            << "frame " << large.frame->x() << "," << large.frame->y() << " " << large.frame->width() << "x"
            << large.frame->height();
        End(large);
    }
}

TEST(WindowPlacement, OpensOnTheMonitorUnderThePointer)
{
    // Two monitors side by side, each wider than the window.
    constexpr int Wide = 1600;
    TestSession session(SessionKind::Openbox, Wide, ScreenH);
    REQUIRE_SESSION(session);
    const int half = Wide / 2;
    for (const QString& monitor :
        { QStringLiteral("left %1/200x%2/150+0+0"), QStringLiteral("right %1/200x%2/150+%1+0") }) {
        QStringList arguments { "-display", QString::fromLatin1(session.Display()), "--setmonitor" };
        arguments << monitor.arg(half).arg(ScreenH).split(u' ') << "none";
        ASSERT_EQ(QProcess::execute("xrandr", arguments), 0) << "xrandr from x11-xserver-utils";
    }
    AppRun app;
    for (const QRect& monitor : { QRect(half, 0, half, ScreenH), QRect(0, 0, half, ScreenH) }) {
        // 600 x 400 pixels.
        Opened opened = OpenWindow(
            app, session, "Window Width=9000\r\nWindow Height=6000\r\n", monitor.center() + QPoint(100, 100));
        ASSERT_TRUE(opened.frame);
        EXPECT_TRUE(monitor.contains(*opened.frame))
            << "on the monitor under the pointer: " << opened.frame->x();
        EXPECT_NEAR(opened.frame->center().x(), monitor.center().x(), 2);
        EXPECT_NEAR(opened.frame->center().y(), monitor.center().y(), 2);
        End(opened);
    }
}

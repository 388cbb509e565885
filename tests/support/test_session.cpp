/*
 * Starts a private desktop session for a test: Xvfb alone or with Openbox, Xfce or LXQt programs,
 * or a headless sway run as an unprivileged user. The constructor records in m_missing why the
 * session cannot run, and in that case starts nothing. Otherwise StartX or StartSway launches each
 * program through Start, which keeps it in m_processes for the destructor, and waits until the
 * program shows. AddTo passes the display, bus and desktop variables to clients, and Screenshot
 * reads the screen.
 */
#include "test_session.h"
#include "test_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// sway refuses to run as root; it and every client of it run as nobody.
constexpr int SessionUser = 65534;

// Empty when every program is found. A name beginning with '/' also counts when that file is
// executable, which is how the absolute XfconfDaemon path passes.
QString FirstMissing(const QStringList& programs)
{
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty()
            && !(program.startsWith('/') && QFileInfo(program).isExecutable()))
            return program + " is not installed";
    return {};
}

const QString XfconfDaemon = QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd");

// The first count items of a window's property of 32-bit items (atoms,
// windows); empty when the window does not have it.
std::vector<unsigned long> PropertyItems(::Display* d, ::Window window, Atom property, Atom type, long count)
{
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for count items from offset 0 without deleting the property. Xlib hands 32-bit items
    // back as unsigned long, and n says how many came. An absent property reports actual as None.
    // Whatever data Xlib returned is freed below, even on a type or format mismatch.
    if (property != None
        && XGetWindowProperty(d, window, property, 0, count, False, type, &actual, &format, &n, &after, &data)
            == Success
        && data && actual != None && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + n);
    }
    if (data)
        XFree(data);
    return items;
}

} // namespace

TestSession::TestSession(SessionKind kind, int width, int height)
    : m_kind(kind)
{
    switch (kind) {
    case SessionKind::BareX:
        m_missing = FirstMissing({ "Xvfb" });
        break;
    case SessionKind::Openbox:
        m_missing = FirstMissing({ "Xvfb", "openbox" });
        break;
    case SessionKind::Xfce:
        m_missing = FirstMissing({ "Xvfb", "dbus-daemon", XfconfDaemon, "xfwm4", "xfdesktop" });
        break;
    case SessionKind::Lxqt:
        m_missing = FirstMissing({ "Xvfb", "dbus-daemon", "pcmanfm-qt" });
        break;
    case SessionKind::Sway:
        m_missing = FirstMissing({ "sway", "swaybg", "grim", "setpriv" });
        if (m_missing.isEmpty() && ::getuid() != 0)
            m_missing = "sway runs as an unprivileged user, which only root can switch to";
        break;
    }
    // With a reason recorded nothing is started, so m_display and m_bus stay empty and AddTo adds
    // no display or bus.
    if (!m_missing.isEmpty())
        return;
    if (kind == SessionKind::Sway)
        StartSway(width, height);
    else
        StartX(width, height);
}

TestSession::~TestSession()
{
    // Stops the newest programs first, so clients end before the bus daemon they joined. m_server
    // is a member, so the X server stops only after this body has run.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        StopProcess(**it);
}

const char* TestSession::Name(SessionKind kind)
{
    switch (kind) {
    case SessionKind::BareX:
        return "BareXvfb";
    case SessionKind::Openbox:
        return "Openbox";
    case SessionKind::Xfce:
        return "Xfce";
    case SessionKind::Lxqt:
        return "Lxqt";
    case SessionKind::Sway:
        return "Sway";
    }
    return "";
}

QProcess& TestSession::Start(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    // Each process sits behind its own pointer, so the returned reference stays valid while later
    // Start calls grow m_processes.
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setStandardOutputFile(QProcess::nullDevice());
    // Standard error goes to a log in the private home named after the program's file name, e.g.
    // xfconfd.log for XfconfDaemon.
    process->setStandardErrorFile(m_home.filePath(QFileInfo(program).fileName() + ".log"));
    process->start(program, arguments);
    // The result is not checked: a program that failed to start is still kept and returned.
    process->waitForStarted();
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

QProcessEnvironment TestSession::BaseEnvironment() const
{
    // Starts from an empty environment, so none of the runner's own session variables reach the
    // programs.
    QProcessEnvironment env;
    env.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
    env.insert("LANG", "C.UTF-8");
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
    // AddTo reads m_display, m_bus and the sway sockets, so a program sees only the ones set
    // before this call.
    AddTo(env);
    return env;
}

bool TestSession::WaitFor(const std::function<bool()>& ready, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms on this thread without an event loop. It returns true as soon as ready
    // holds, and false once timeoutMs has passed.
    while (!ready()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool TestSession::RootHasProperty(const char* name) const
{
    ::Display* d = XOpenDisplay(m_display.constData());
    if (!d)
        return false;
    // With only-if-exists, XInternAtom returns None for a name no client has used yet, and
    // PropertyItems treats None as absent.
    const bool found
        = !PropertyItems(d, DefaultRootWindow(d), XInternAtom(d, name, True), AnyPropertyType, 1).empty();
    XCloseDisplay(d);
    return found;
}

bool TestSession::HasDesktopWindow() const
{
    ::Display* d = XOpenDisplay(m_display.constData());
    if (!d)
        return false;
    bool found = false;
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", True);
    const Atom desktop = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DESKTOP", True);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Looks only at the direct children of the root window.
    if (desktop != None && XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            // A child counts when it is viewable and the first item of its window type is exactly
            // the desktop type.
            found = XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable
                && PropertyItems(d, children[i], type, XA_ATOM, 1) == std::vector<unsigned long> { desktop };
        }
    }
    if (children)
        XFree(children);
    XCloseDisplay(d);
    return found;
}

void TestSession::StartX(int width, int height)
{
    m_server = std::make_unique<PrivateXServer>(width, height);
    m_display = m_server->Name();
    // An empty name means the server did not start, which PrivateXServer has already reported as a
    // failure.
    if (m_display.isEmpty())
        return;
    if (m_kind == SessionKind::Openbox) {
        Start("openbox", { "--sm-disable" }, BaseEnvironment());
        // An EWMH window manager puts _NET_SUPPORTING_WM_CHECK on the root window once it runs.
        ASSERT_TRUE(WaitFor([this] { return RootHasProperty("_NET_SUPPORTING_WM_CHECK"); }, 10000))
            << "openbox did not start";
    } else if (m_kind == SessionKind::Xfce) {
        // The bus must come first: it sets m_bus, which BaseEnvironment passes to every later
        // program as DBUS_SESSION_BUS_ADDRESS.
        StartSessionBus();
        if (m_bus.isEmpty())
            return;
        Start(XfconfDaemon, {}, BaseEnvironment());
        Start("xfwm4", { "--compositor=off", "--sm-client-disable" }, BaseEnvironment());
        ASSERT_TRUE(WaitFor([this] { return RootHasProperty("_NET_SUPPORTING_WM_CHECK"); }, 15000))
            << "xfwm4 did not start";
        // xfdesktop starts only after xfwm4 is up, and counts as ready once it has set
        // XFCE_DESKTOP_WINDOW on the root.
        Start("xfdesktop", { "--sm-client-disable" }, BaseEnvironment());
        ASSERT_TRUE(WaitFor([this] { return RootHasProperty("XFCE_DESKTOP_WINDOW"); }, 15000))
            << "xfdesktop did not start";
    } else if (m_kind == SessionKind::Lxqt) {
        StartSessionBus();
        if (m_bus.isEmpty())
            return;
        // pcmanfm-qt's desktop; a second pcmanfm-qt (the application's
        // --set-wallpaper) hands its picture to this one over the bus.
        Start("pcmanfm-qt", { "--desktop" }, BaseEnvironment());
        ASSERT_TRUE(WaitFor([this] { return HasDesktopWindow(); }, 15000)) << "pcmanfm-qt did not start";
    }
}

void TestSession::StartSessionBus()
{
    // A bus of the session's own: the desktop's daemons and their clients
    // (xfdesktop and xfconf-query, pcmanfm-qt and its second instance) meet there.
    auto daemon = std::make_unique<QProcess>();
    daemon->setProcessEnvironment(BaseEnvironment());
    daemon->setStandardErrorFile(QProcess::nullDevice());
    daemon->start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
    QByteArray address;
    // --print-address=1 makes the daemon write its address on standard output. Reading goes on
    // until a full line arrives, or until 10 s pass with no output.
    while (!address.contains('\n') && daemon->waitForReadyRead(10000))
        address += daemon->readAllStandardOutput();
    // Kept even without an address, so the destructor still stops a daemon that started but
    // printed nothing.
    m_processes.push_back(std::move(daemon));
    m_bus = address.trimmed();
    ASSERT_FALSE(m_bus.isEmpty()) << "the session bus did not start";
}

void TestSession::StartSway(int width, int height)
{
    // The session's user must reach its home and own its run-time folder.
    QFile::setPermissions(m_home.path(), QFile::permissions(m_home.path()) | QFile::ExeOther);
    m_runtime = m_home.path() + "/runtime";
    QDir().mkpath(m_runtime);
    // Only the owner may enter the folder; chown, which needs root, then hands it to SessionUser.
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(::chown(QFile::encodeName(m_runtime).constData(), SessionUser, SessionUser), 0);
    const QString config = m_home.path() + "/sway.config";
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("output HEADLESS-1 resolution %1x%2\noutput * bg #203040 solid_color\n")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    // Made readable to others so that sway, running as SessionUser, can read this root-owned file.
    QFile::setPermissions(config, QFile::permissions(config) | QFile::ReadOther);

    QProcessEnvironment env = BaseEnvironment();
    env.insert("XDG_RUNTIME_DIR", m_runtime);
    // Runs sway with a headless backend, no input devices and the pixman software renderer.
    env.insert("WLR_BACKENDS", "headless");
    env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    env.insert("WLR_RENDERER", "pixman");
    QProcess& sway = Start("setpriv", AsSessionUser() + QStringList { "sway", "-c", config }, env);
    const bool up = WaitFor(
        [this, &sway] {
            // If sway has exited, the wait ends early, and the assertion below tells that case
            // apart by the process state.
            if (sway.state() == QProcess::NotRunning)
                return true;
            const QDir dir(m_runtime);
            // QDir::System is needed because sockets are not regular files. The lock file beside
            // the Wayland socket is skipped below.
            const QStringList sockets = dir.entryList({ "wayland-*" }, QDir::System);
            const QStringList ipc = dir.entryList({ "sway-ipc.*.sock" }, QDir::System);
            for (const QString& s : sockets)
                if (!s.endsWith(".lock"))
                    m_wayland = s;
            if (!ipc.isEmpty())
                m_swaySocket = m_runtime + '/' + ipc.front();
            return !m_wayland.isEmpty() && !m_swaySocket.isEmpty();
        },
        15000);
    ASSERT_TRUE(up && sway.state() == QProcess::Running) << "sway did not start";
    // The background is drawn by swaybg, which sway starts once its output is up.
    ASSERT_TRUE(WaitFor(
        [this] {
            const QImage shot = Screenshot();
            // Pixel (1, 1) takes the config's #203040 once swaybg has drawn.
            return !shot.isNull() && shot.pixel(1, 1) == qRgb(0x20, 0x30, 0x40);
        },
        15000))
        << "swaybg did not draw the background";
}

void TestSession::AddTo(QProcessEnvironment& env) const
{
    if (!m_display.isEmpty())
        env.insert("DISPLAY", QString::fromLatin1(m_display));
    if (!m_bus.isEmpty())
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(m_bus));
    switch (m_kind) {
    case SessionKind::Openbox:
        env.insert("XDG_CURRENT_DESKTOP", "openbox");
        break;
    case SessionKind::Xfce:
        env.insert("XDG_CURRENT_DESKTOP", "XFCE");
        break;
    case SessionKind::Lxqt:
        env.insert("XDG_CURRENT_DESKTOP", "LXQt");
        break;
    case SessionKind::Sway:
        env.insert("XDG_CURRENT_DESKTOP", "sway");
        env.insert("XDG_RUNTIME_DIR", m_runtime);
        // Known once sway is up.
        if (!m_wayland.isEmpty())
            env.insert("WAYLAND_DISPLAY", m_wayland);
        if (!m_swaySocket.isEmpty())
            env.insert("SWAYSOCK", m_swaySocket);
        break;
    case SessionKind::BareX:
        break;
    }
}

// Unlike BaseEnvironment, this uses the caller's home and a PATH without /usr/local/bin; the
// session variables still come from AddTo.
QProcessEnvironment TestSession::UserEnvironment(const QString& home) const
{
    QProcessEnvironment env;
    env.insert("HOME", home);
    env.insert("PATH", "/usr/bin:/bin");
    AddTo(env);
    return env;
}

QStringList TestSession::AsSessionUser() const
{
    if (m_kind != SessionKind::Sway)
        return {};
    const QString id = QString::number(SessionUser);
    // Sets the real and effective user and group to SessionUser and drops supplementary groups;
    // "--" ends setpriv's own options.
    return { "--reuid=" + id, "--regid=" + id, "--clear-groups", "--" };
}

QImage TestSession::Screenshot() const
{
    if (m_kind == SessionKind::Sway) {
        QProcess grim;
        grim.setProcessEnvironment(BaseEnvironment());
        // grim runs as SessionUser, who owns the run-time folder that holds the Wayland socket,
        // and writes a PPM of the screen to standard output.
        grim.start("setpriv", AsSessionUser() + QStringList { "grim", "-t", "ppm", "-" });
        if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
            return {};
        // Returns a null image when grim fails or takes longer than 10 s.
        return QImage::fromData(grim.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
    }
    return RootPixels(m_display);
}

QImage TestSession::ScreenshotWhen(const std::function<bool(const QImage&)>& shown, int timeoutMs) const
{
    QImage shot;
    QElapsedTimer clock;
    clock.start();
    // Sleeps 100 ms before each shot, so at least one shot is taken. The last shot is returned
    // even when shown never held, so callers must check it again. Null shots never reach shown.
    do {
        QThread::msleep(100);
        shot = Screenshot();
    } while (!(!shot.isNull() && shown(shot)) && clock.elapsed() < timeoutMs);
    return shot;
}

QImage RootPixels(const QByteArray& display)
{
    ::Display* d = XOpenDisplay(display.constData());
    if (!d)
        return {};
    const int w = DisplayWidth(d, DefaultScreen(d));
    const int h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, w, h, AllPlanes, ZPixmap);
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Takes red, green and blue from bits 16, 8 and 0 of each pixel, so 0x203040 becomes
            // qRgb(0x20, 0x30, 0x40).
            out.setPixel(x, y, qRgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    XCloseDisplay(d);
    return out;
}

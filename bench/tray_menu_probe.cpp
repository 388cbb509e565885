// The tray's "Next Wallpaper" as a panel clicks it, timed to the change of
// the screen: a private session bus with a small tray host, the real tray
// started on it, the menu item clicked over the bus (as a panel does) and
// the root window's centre pixel watched until it changes. The same then
// for a Next call on the rotation service.
//
// Usage: tray_menu_probe EXECUTABLE RUNS   (DISPLAY names an X server without a desktop)
#include "status_notifier_watcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

unsigned long CentrePixel(Display* display)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image
        = XGetImage(display, root, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// Milliseconds from ask() to the change of the screen; -1 when none came in 10 s.
double TimeToChange(Display* display, const std::function<void()>& ask)
{
    const unsigned long before = CentrePixel(display);
    QElapsedTimer clock;
    clock.start();
    ask();
    while (clock.elapsed() < 10000) {
        if (CentrePixel(display) != before)
            return clock.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tray_menu_probe EXECUTABLE RUNS\n");
        return 2;
    }
    const int runs = QByteArray(argv[2]).toInt();
    Display* display = XOpenDisplay(nullptr);
    StatusNotifierWatcher watcher;
    if (!display || watcher.Address().isEmpty()) {
        std::fprintf(stderr, "tray_menu_probe: needs DISPLAY and dbus-daemon\n");
        return 1;
    }
    QProcess tray;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", watcher.Address());
    tray.setProcessEnvironment(env);
    tray.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tray.start(QString::fromLocal8Bit(argv[1]), { "--tray" });
    const QString item = watcher.WaitForItem(15000);
    const int next = item.isEmpty() ? -1 : watcher.MenuItems(item)["Next Wallpaper"];
    if (next <= 0) {
        std::fprintf(stderr, "tray_menu_probe: the tray's menu did not come up\n");
        return 1;
    }
    QThread::msleep(2000); // the log-on step
    QDBusConnection bus = QDBusConnection::connectToBus(watcher.Address(), "bdc-probe");
    std::vector<double> menu;
    std::vector<double> service;
    for (int i = 0; i < runs; ++i) {
        menu.push_back(TimeToChange(display, [&] { watcher.Click(item, next); }));
        QThread::msleep(200);
        service.push_back(TimeToChange(display, [&] {
            bus.asyncCall(QDBusMessage::createMethodCall("io.github.backdropcycle.Backdropcycle",
                "/io/github/backdropcycle/Backdropcycle", "io.github.backdropcycle.Rotation", "Next"));
        }));
        QThread::msleep(200);
    }
    std::printf("tray menu Next Wallpaper to screen: median %.1f ms; rotation service Next to screen: median "
                "%.1f ms (%d each, in turn)\n",
        Median(menu), Median(service), runs);
    tray.terminate();
    tray.waitForFinished(10000);
    XCloseDisplay(display);
    return 0;
}

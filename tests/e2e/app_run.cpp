#include "app_run.h"

#include "registry_file_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

AppRun::AppRun()
{
    m_appFolder = m_root.path() + QStringLiteral("/App $(touch pwned) \"q\" \xc3\xa9t\xc3\xa9/");
    QDir().mkpath(m_appFolder);
    const QString exe = qEnvironmentVariable("BDC_BINARY_DIR") + "/app/Backdropcycle";
    QFile::copy(exe, m_appFolder + "Backdropcycle");
}

void AppRun::WriteSettings(const QByteArray& text)
{
    TestFiles::WriteBytes(m_appFolder + "Backdropcycle.ini", text);
}

QByteArray AppRun::Settings() const
{
    return TestFiles::ReadBytes(m_appFolder + "Backdropcycle.ini");
}

QProcessEnvironment AppRun::Environment(const QByteArray& display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "XDG_CURRENT_DESKTOP", "WAYLAND_DISPLAY", "DESKTOP_SESSION", "QT_QPA_PLATFORM",
             "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION" })
        env.remove(name);
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.insert("XDG_CONFIG_HOME", ConfigHome());
    env.insert("HOME", m_root.path());
    return env;
}

int AppRun::Run(const QStringList& arguments, const QByteArray& display, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(Environment(display));
    process.start(m_appFolder + "Backdropcycle", arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString AppRun::StoredValue(const QString& name) const
{
    const std::optional<StoreValue> value
        = RegistryFileStore(RegistryFile()).Read(QStringLiteral("Software\\Backdropcycle\\Setting"), name);
    return value ? value->text : QString();
}

QImage RootPixels(const QByteArray& display)
{
    Display* d = XOpenDisplay(display.constData());
    if (!d)
        return {};
    const int w = DisplayWidth(d, DefaultScreen(d));
    const int h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, w, h, AllPlanes, ZPixmap);
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            out.setPixel(x, y, qRgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    XCloseDisplay(d);
    return out;
}

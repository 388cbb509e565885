#include "platform/desktop/desktop_backend.h"

#include "platform/desktop/desktop_gsettings_backend.h"
#include "platform/desktop/desktop_kde_backend.h"
#include "platform/desktop/desktop_lxqt_backend.h"
#include "platform/desktop/desktop_sway_backend.h"
#include "platform/desktop/desktop_x11_backend.h"
#include "platform/desktop/desktop_xfce_backend.h"
#include "platform/desktop/x11_monitors.h"

#include <QDir>
#include <algorithm>

namespace {

// A session we cannot reach: the desktop record is still written, the
// desktop itself stays as it is.
class DesktopNullBackend : public DesktopBackend {
public:
    QString Name() const override { return QStringLiteral("none"); }
    bool SetWallpaper(const QString&, WallpaperMode) override { return false; }
};

// The user's private cache folder of the application; empty when the
// environment names none.
QString CacheFolder(const QProcessEnvironment& env)
{
    QString cache = env.value(QStringLiteral("XDG_CACHE_HOME"));
    if (!QDir::isAbsolutePath(cache) && QDir::isAbsolutePath(env.value(QStringLiteral("HOME"))))
        cache = env.value(QStringLiteral("HOME")) + QStringLiteral("/.cache");
    return QDir::isAbsolutePath(cache) ? cache + QStringLiteral("/Backdropcycle") : QString();
}

QStringList SwayLinkFolders(const QProcessEnvironment& env)
{
    QStringList folders;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime))
        folders << runtime + QStringLiteral("/backdropcycle");
    if (const QString cache = CacheFolder(env); !cache.isEmpty())
        folders << cache;
    return folders;
}

} // namespace

void SortMonitors(std::vector<DesktopMonitor>& monitors)
{
    std::stable_sort(monitors.begin(), monitors.end(), [](const DesktopMonitor& a, const DesktopMonitor& b) {
        return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
    });
}

std::unique_ptr<DesktopBackend> CreateDesktopBackend(const QProcessEnvironment& env, ProcessRunner& runner)
{
    // XDG_CURRENT_DESKTOP lists the names a session answers to, most specific
    // first ("ubuntu:GNOME", "Budgie:GNOME"); the first one we know decides.
    const QStringList desktops
        = env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    const QByteArray display = env.value(QStringLiteral("DISPLAY")).toLocal8Bit();
    // Under Wayland too the X server of the session (Xwayland) reports the
    // monitors' places on the desktop.
    const auto monitors = [display] { return X11Monitors::Placed(display); };
    // The spanned picture must outlive the session, unlike the runtime folder.
    const QString spanFolder = CacheFolder(env);
    for (const QString& entry : desktops) {
        const QString desktop = entry.trimmed().toLower();
        if (desktop == QLatin1String("gnome") || desktop == QLatin1String("gnome-classic")
            || desktop == QLatin1String("gnome-flashback") || desktop == QLatin1String("unity")
            || desktop == QLatin1String("budgie") || desktop == QLatin1String("pantheon"))
            return std::make_unique<DesktopGSettingsBackend>(
                runner, GSettingsDesktop::Gnome(), monitors, spanFolder);
        if (desktop == QLatin1String("x-cinnamon") || desktop == QLatin1String("cinnamon"))
            return std::make_unique<DesktopGSettingsBackend>(
                runner, GSettingsDesktop::Cinnamon(), monitors, spanFolder);
        if (desktop == QLatin1String("mate"))
            return std::make_unique<DesktopGSettingsBackend>(
                runner, GSettingsDesktop::Mate(), monitors, spanFolder);
        if (desktop == QLatin1String("xfce"))
            return std::make_unique<DesktopXfceBackend>(runner, monitors);
        if (desktop == QLatin1String("kde"))
            return std::make_unique<DesktopKdeBackend>(runner, spanFolder);
        if (desktop == QLatin1String("lxqt")) {
            // Under Wayland pcmanfm-qt gives each output a desktop of its
            // own, which would cut a picture spanning them; there every
            // output shows one picture.
            if (!env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
                return std::make_unique<DesktopLxqtBackend>(runner);
            return std::make_unique<DesktopLxqtBackend>(runner, monitors, spanFolder);
        }
        if (desktop == QLatin1String("sway"))
            return std::make_unique<DesktopSwayBackend>(runner, SwayLinkFolders(env), spanFolder);
    }
    if (env.contains(QStringLiteral("SWAYSOCK")))
        return std::make_unique<DesktopSwayBackend>(runner, SwayLinkFolders(env), spanFolder);
    // Under any other Wayland compositor the X root window is not what the
    // user sees, so setting it would only pretend to work.
    if (!env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return std::make_unique<DesktopNullBackend>();
    if (!display.isEmpty())
        return std::make_unique<DesktopX11Backend>(display);
    return std::make_unique<DesktopNullBackend>();
}

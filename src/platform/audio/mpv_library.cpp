/*
 * Loads libmpv at run time with dlopen and fills an MpvLibrary with its client functions through
 * dlsym. Get opens the installed file names once per process and keeps the outcome. Open tries
 * each file in turn and gathers the reason each one failed.
 */
#include "platform/audio/mpv_library.h"

#include <cstdio>
#include <dlfcn.h>

namespace {

// Stores the looked-up symbol in function. On a miss it sets missing to the name, which the &&
// chain in Open leaves at the first absent function.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, QString& missing)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        missing = QString::fromLatin1(name);
    return function != nullptr;
}

} // namespace

QStringList MpvLibrary::InstalledNames()
{
    return { QStringLiteral("libmpv.so.2"), QStringLiteral("libmpv.so.1") };
}

std::optional<MpvLibrary> MpvLibrary::Open(const QStringList& fileNames, QString& error)
{
    QStringList reasons;
    // The files are tried in the given order, so libmpv.so.2 wins over libmpv.so.1 when both load.
    for (const QString& fileName : fileNames) {
        // Local: mpv's symbols stay out of the way of everything else loaded.
        void* handle = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            reasons << QString::fromLocal8Bit(dlerror());
            continue;
        }
        MpvLibrary library;
        QString missing;
        const bool complete = Resolve(handle, "mpv_create", library.create, missing)
            && Resolve(handle, "mpv_initialize", library.initialize, missing)
            && Resolve(handle, "mpv_set_option_string", library.set_option_string, missing)
            && Resolve(handle, "mpv_terminate_destroy", library.terminate_destroy, missing)
            && Resolve(handle, "mpv_set_wakeup_callback", library.set_wakeup_callback, missing)
            && Resolve(handle, "mpv_command_async", library.command_async, missing)
            && Resolve(handle, "mpv_set_property_async", library.set_property_async, missing)
            && Resolve(handle, "mpv_wait_event", library.wait_event, missing)
            && Resolve(handle, "mpv_observe_property", library.observe_property, missing);
        // A complete library keeps its handle open; only an incomplete one is closed.
        if (complete)
            return library;
        reasons << fileName + QStringLiteral(" has no ") + missing;
        dlclose(handle);
    }
    // An empty fileNames list gives an empty error and no library.
    error = reasons.join(QStringLiteral("; "));
    return std::nullopt;
}

const MpvLibrary* MpvLibrary::Get()
{
    // A function-local static, so the lookup and the message on standard error happen once. A
    // failure is kept too, and later calls return null without trying again.
    static const std::optional<MpvLibrary> library = [] {
        QString error;
        std::optional<MpvLibrary> opened = Open(InstalledNames(), error);
        if (!opened)
            std::fprintf(stderr,
                "Backdropcycle: music needs libmpv (the Debian package libmpv2), which could not be "
                "loaded (%s); music stays off.\n",
                qPrintable(error));
        return opened;
    }();
    return library ? &*library : nullptr;
}

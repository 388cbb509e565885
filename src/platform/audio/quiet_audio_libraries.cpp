#include "platform/audio/quiet_audio_libraries.h"

#include <QByteArray>
#include <QtGlobal>
#include <dlfcn.h>
#include <mutex>

namespace QuietAudioLibraries {

namespace {

// ALSA's snd_lib_error_handler_t.
void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) { }

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

} // namespace

void Apply()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The same library mpv loads, so its one handler is the one set here;
        // it stays loaded for the life of the process.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            using SetHandler = int (*)(AlsaErrorHandler);
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&DiscardAlsaError);
        }
        // Read by PipeWire when mpv first connects to it; a level the user
        // set is kept.
        if (qEnvironmentVariableIsEmpty("PIPEWIRE_DEBUG"))
            qputenv("PIPEWIRE_DEBUG", QByteArrayLiteral("0"));
    });
}

} // namespace QuietAudioLibraries

// The forms "Music Path" is stored in: a folder or a file, a trailing "*.*",
// a leading "." for the application folder with Windows separators. Nothing
// crashes, a relative form stays inside the application folder's name and
// loses its backslashes, and any other form comes back as stored.
#include "core/app_texts.h"
#include "core/settings_table.h"
#include "fuzz_support.h"
#include "music/background_music.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString stored
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SettingsTable settings;
    if (!settings.SetSettingValue(SettingNames::MusicPath, stored))
        return 0; // a line break is refused before it reaches the file
    const QString appFolder = QStringLiteral("/opt/app/");
    BackgroundMusic music(
        settings, appFolder, [] { return nullptr; }, [] {}, [] { return std::int64_t(0); });
    const QString path = music.MusicPath();

    QString form = settings.GetSettingValue(SettingNames::MusicPath);
    if (form.endsWith(QLatin1String("*.*")))
        form.chop(4);
    if (form.startsWith(u'.')) {
        FuzzCheck(
            path.startsWith(QLatin1String("/opt/app")), "a relative form starts in the application folder");
        FuzzCheck(!path.contains(u'\\'), "a relative form has no Windows separators left");
    } else {
        FuzzCheck(path == form, "any other form comes back as stored");
    }
    // No folder of that name exists here: no track is found and nothing plays.
    FuzzCheck(music.GetMusicTrack(path + QStringLiteral("/no such folder"), 0).isEmpty(),
        "a missing folder gives no track");
    return 0;
}

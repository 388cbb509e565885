// The settings file, read and rewritten as the application does on every
// save: nothing crashes, and after one rewrite the file no longer changes.
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "fuzz_support.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzFiles::Path(QStringLiteral("Backdropcycle.ini"));
    FuzzFiles::Put(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    SettingsTable first;
    ReadSettingsFile(path, first);
    // The lookups every part of the application makes, on names the file holds.
    for (int i = 1; i <= first.UpperBound(); ++i) {
        const QString name = first.Entry(i).Name.trimmed().toLower();
        first.GetOptionValue(name);
        first.GetOptionList(name);
    }
    FuzzCheck(WriteSettingsFile(first, path), "the settings file can be rewritten");
    const QByteArray once = FuzzFiles::Get(path);

    SettingsTable second;
    ReadSettingsFile(path, second);
    FuzzCheck(WriteSettingsFile(second, path), "the rewritten file can be rewritten");
    FuzzCheck(FuzzFiles::Get(path) == once, "a rewrite is stable after one pass");
    return 0;
}

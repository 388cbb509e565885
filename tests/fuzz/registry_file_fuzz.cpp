// The per-user registry.reg file, as every write changes it: one value set
// in whatever text the file holds. Nothing crashes, the value set reads
// back, every other value read before reads the same after, and setting the
// same value again changes nothing.
//
// The first input byte picks the value to set; the rest is the file.
#include "core/registry.h"
#include "fuzz_support.h"
#include "platform/store/registry_file_store.h"

#include <cstdint>

namespace {

using Keys = std::vector<RegistryFileStore::Key>;

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What a read of the store finds: the first matching key, then the first
// matching value in it.
std::optional<StoreValue> Lookup(const Keys& keys, const QString& keyPath, const QString& name)
{
    for (const auto& key : keys) {
        if (!SameName(key.path, keyPath))
            continue;
        for (const auto& entry : key.entries)
            if (SameName(entry.name, name))
                return entry.value;
    }
    return std::nullopt;
}

struct Change {
    QString keyPath;
    QString name;
    StoreValue value;
};

// The values the application writes, one with every character that needs
// escaping, and a value the file already holds, with the name as written.
Change PickChange(std::uint8_t pick, const Keys& inFile)
{
    switch (pick % 4) {
    case 0:
        return { RegistryKeys::Desktop, QStringLiteral("Wallpaper"),
            StoreValue::Text("/app/Images/home/u/a.BMP") };
    case 1:
        return { RegistryKeys::AppSetting, RegistryKeys::CurrentImage,
            StoreValue::Text(QStringLiteral("q\"b\\s\nn\rr\tt\u00e9")) };
    case 2:
        return { RegistryKeys::Desktop, QStringLiteral("ScreenSaveActive"), StoreValue::Number(0xfffffffeu) };
    default:
        for (const auto& key : inFile)
            if (!key.entries.empty())
                return { key.path, key.entries.front().name, StoreValue::Text(QStringLiteral("changed")) };
        return { QStringLiteral("New\\Key"), QStringLiteral("New"), StoreValue::Number(7) };
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const Keys before = RegistryFileStore::Parse(text);
    const Change change = PickChange(data[0], before);

    const QByteArray once = RegistryFileStore::Rewrite(text, change.keyPath, change.name, change.value);
    const Keys after = RegistryFileStore::Parse(once);
    FuzzCheck(Lookup(after, change.keyPath, change.name) == change.value, "the value set reads back");
    for (const auto& key : before)
        for (const auto& entry : key.entries) {
            if (SameName(key.path, change.keyPath) && SameName(entry.name, change.name))
                continue;
            FuzzCheck(Lookup(after, key.path, entry.name) == Lookup(before, key.path, entry.name),
                "every other value reads the same after a write");
        }
    FuzzCheck(RegistryFileStore::Rewrite(once, change.keyPath, change.name, change.value) == once,
        "writing the same value again changes nothing");
    return 0;
}

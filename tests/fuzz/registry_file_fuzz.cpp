// The per-user registry.reg file: parsing never crashes, what was understood
// survives a rewrite, and after one rewrite the text no longer changes.
#include "fuzz_support.h"
#include "registry_file_store.h"

#include <cstdint>

namespace {
bool SameKeys(const std::vector<RegistryFileStore::Key>& a, const std::vector<RegistryFileStore::Key>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].path != b[k].path || a[k].entries.size() != b[k].entries.size())
            return false;
        for (std::size_t e = 0; e < a[k].entries.size(); ++e)
            if (a[k].entries[e].name != b[k].entries[e].name
                || !(a[k].entries[e].value == b[k].entries[e].value))
                return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto keys = RegistryFileStore::Parse(text);
    const QByteArray once = RegistryFileStore::Format(keys);
    const auto reread = RegistryFileStore::Parse(once);
    FuzzCheck(SameKeys(keys, reread), "every value read survives a rewrite");
    FuzzCheck(RegistryFileStore::Format(reread) == once, "a rewrite is stable after one pass");
    return 0;
}

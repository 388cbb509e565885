// ~/.xscreensaver as installing and removing rewrite it. Nothing crashes; a
// text fit to edit stays fit, gets our entry and the timeout asked for, and
// keeps every resource installing does not set byte for byte; installing
// again changes nothing, and removing after installing gives the text back
// byte for byte.
//
// The first input byte picks the timeout and the lock; the rest is the file.
#include "fuzz_support.h"
#include "platform/screensaver/xscreensaver_config.h"

#include <QSet>
#include <cstdint>

namespace {

// The names of the resources the text sets, as "name:" at the start of a
// line that does not continue the line before it.
QSet<QByteArray> ResourceNames(const QByteArray& text)
{
    QSet<QByteArray> names;
    bool continued = false;
    for (const QByteArray& line : text.split('\n')) {
        const bool continues = line.endsWith('\\') || line.endsWith("\\\r");
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon).trimmed() : QByteArray();
        if (!continued && !name.isEmpty() && !line.startsWith('#') && !line.startsWith('!')
            && !line.startsWith(' ') && !line.startsWith('\t'))
            names.insert(name);
        continued = continues;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace XScreenSaverConfig;
    if (size == 0)
        return 0;
    const int timeout = (data[0] & 0x7f) * 60 + 30;
    const bool lock = (data[0] & 0x80) != 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (!Damage(text).isEmpty())
        return 0;
    const std::optional<QByteArray> entry = EntryLine(QStringLiteral("/opt/backdropcycle/Backdropcycle"));
    FuzzCheck(entry.has_value(), "a plain path makes an entry");

    const QByteArray installed = WithEntry(text, *entry, timeout, lock);
    FuzzCheck(Damage(installed).isEmpty(), "the installed text is fit to edit");
    FuzzCheck(EntryIndex(installed) >= 0, "the installed text holds our entry");
    FuzzCheck(ResourceValue(installed, "timeout") == Duration(timeout), "the timeout reads back");
    FuzzCheck(WithEntry(installed, *entry, timeout, lock) == installed, "installing again changes nothing");
    for (const QByteArray& name : ResourceNames(text)) {
        if (InstalledResources.contains(name) || name == "programs")
            continue;
        FuzzCheck(ResourceLines(installed, name) == ResourceLines(text, name),
            "every resource installing does not set comes back byte for byte");
    }
    if (EntryIndex(text) < 0)
        FuzzCheck(Restored(installed, Snapshot { text, installed }) == text,
            "removing after installing gives the text back byte for byte");
    return 0;
}

// effect-render's command line: any argument list (the input split at NUL
// bytes) is accepted or refused without a crash, and an accepted one is in
// range and parses the same when written out again.
#include "effect_render_options.h"
#include "fuzz_support.h"

#include <cstdint>

namespace {
// Rebuilds a command line from parsed options, with the size as WIDTHxHEIGHT, e.g. 640x480; an
// empty text option is left out, so reparsing must give empty for an absent flag.
QStringList Written(const EffectRender::Options& o)
{
    QStringList args { QStringLiteral("effect-render"), QStringLiteral("--pattern"),
        QString::number(o.pattern), QStringLiteral("--size"),
        QStringLiteral("%1x%2").arg(o.size.width()).arg(o.size.height()) };
    const std::pair<const char*, QString> named[]
        = { { "--out", o.out }, { "--from", o.from }, { "--to", o.to }, { "--frames", o.frames } };
    for (const auto& [flag, value] : named)
        if (!value.isEmpty())
            args << QString::fromLatin1(flag) << value;
    // --stats takes no value, so it is emitted as a lone flag only when set.
    if (o.stats)
        args << QStringLiteral("--stats");
    return args;
}

// Compares exactly the fields Written emits; a new option needs adding to both or the round-trip
// check ignores it.
bool Same(const EffectRender::Options& a, const EffectRender::Options& b)
{
    return a.pattern == b.pattern && a.size == b.size && a.out == b.out && a.from == b.from && a.to == b.to
        && a.frames == b.frames && a.stats == b.stats;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList args { QStringLiteral("effect-render") };
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // An empty input stays the bare program name; splitting it would add one empty argument. Input
    // a\0b gives arguments a and b.
    if (!bytes.isEmpty())
        for (const QByteArray& arg : bytes.split('\0'))
            args << QString::fromUtf8(arg);

    const auto options = EffectRender::ParseArguments(args);
    // Refused lists end the run; properties apply only to accepted options.
    if (!options)
        return 0;
    const QSize s = options->size;
    FuzzCheck(s.width() >= 1 && s.height() >= 1 && s.width() <= EffectRender::MaxSide
            && s.height() <= EffectRender::MaxSide,
        "an accepted size is in range");
    const auto again = EffectRender::ParseArguments(Written(*options));
    FuzzCheck(again && Same(*options, *again), "accepted options parse the same when written out");
    return 0;
}

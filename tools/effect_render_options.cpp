/*
 * Turns an effect-render argument list into Options, or nullopt when the list is unusable.
 * ParseArguments walks the list once: bare flags set booleans, and valued names consume the next
 * entry, with --size going through ParseSize. The result is returned only if both a pattern and a
 * size were given.
 */
#include "effect_render_options.h"

#include <QRegularExpression>

namespace EffectRender {

std::optional<QSize> ParseSize(const QString& text)
{
    // One to five digits per side keeps toInt from overflowing; "99999x10" matches here but fails
    // the MaxSide check below.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide)
        return std::nullopt;
    return QSize(w, h);
}

std::optional<Options> ParseArguments(const QStringList& args)
{
    Options options;
    bool havePattern = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        if (name == QLatin1String("--stats")) {
            options.stats = true;
            continue;
        }
        if (name == QLatin1String("--checksums")) {
            options.checksums = true;
            continue;
        }
        const QStringList valued = { "--pattern", "--size", "--out", "--from", "--to", "--frames" };
        // An unknown name, or a valued name given last with no value, rejects the whole list.
        if (!valued.contains(name) || i + 1 >= args.size())
            return std::nullopt;
        const QString value = args[++i];
        if (name == QLatin1String("--pattern")) {
            bool ok = false;
            options.pattern = value.toInt(&ok);
            if (!ok)
                return std::nullopt;
            havePattern = true;
        } else if (name == QLatin1String("--size")) {
            const auto size = ParseSize(value);
            if (!size)
                return std::nullopt;
            options.size = *size;
        } else if (value.isEmpty()) {
            return std::nullopt;
        } else if (name == QLatin1String("--out")) {
            options.out = value;
        } else if (name == QLatin1String("--from")) {
            options.from = value;
        } else if (name == QLatin1String("--to")) {
            options.to = value;
        } else {
            options.frames = value;
        }
    }
    // A default QSize is invalid, so an absent --size fails here.
    if (!havePattern || !options.size.isValid())
        return std::nullopt;
    return options;
}

} // namespace EffectRender

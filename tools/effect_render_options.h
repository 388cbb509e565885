// The command line of effect-render, parsed apart from running it so that
// every argument list can be checked without drawing anything.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace EffectRender {

constexpr int MaxSide = 16384;

struct Options {
    int pattern = 0;
    QSize size;
    QString out;
    QString from;
    QString to;
    QString frames;
    bool stats = false;
    bool checksums = false;
};

// "WxH" with each side 1 to MaxSide; nullopt for anything else.
std::optional<QSize> ParseSize(const QString& text);

// Parses args (args[0] is the program); nullopt when an argument is unknown,
// a value is missing or malformed, or --pattern or --size is absent.
std::optional<Options> ParseArguments(const QStringList& args);

} // namespace EffectRender

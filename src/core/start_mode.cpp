#include "core/start_mode.h"

#include "core/printable_text.h"

QString CommandLineOf(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

StartMode DecideStartMode(const QString& commandLine)
{
    if (commandLine.contains(QStringLiteral("/s"), Qt::CaseSensitive))
        return StartMode::FullScreen;
    if (commandLine.isEmpty())
        return StartMode::Normal;
    return StartMode::Logon;
}

StartRequest ParseStartArguments(const QStringList& arguments)
{
    struct Option {
        QLatin1StringView name;
        StartMode mode;
    };
    static constexpr Option Options[] = {
        { QLatin1StringView("--help"), StartMode::Help },
        { QLatin1StringView("--version"), StartMode::Version },
        { QLatin1StringView("--next"), StartMode::Next },
        { QLatin1StringView("--tray"), StartMode::Tray },
    };
    // As GNU programs do, --help and --version win over everything else on
    // the line, so asking for help never changes the wallpaper.
    const QStringList rest = arguments.mid(1);
    for (StartMode first : { StartMode::Help, StartMode::Version })
        for (const Option& option : Options)
            if (option.mode == first && rest.contains(option.name))
                return { first, {} };

    StartRequest request { DecideStartMode(CommandLineOf(arguments)), {} };
    StartMode chosen = request.mode;
    bool optionSeen = false;
    for (const QString& argument : rest) {
        // "--" starts an option of ours; the older forms ("noshow", "/s",
        // "/p 1234") never do, so they keep their meaning.
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const Option* found = nullptr;
        for (const Option& option : Options)
            if (argument == option.name)
                found = &option;
        if (!found)
            return { StartMode::UsageError,
                QStringLiteral("unrecognized option '%1'").arg(PrintableText::Escaped(argument)) };
        if (optionSeen && chosen != found->mode)
            return { StartMode::UsageError, QStringLiteral("--next and --tray cannot be combined") };
        optionSeen = true;
        chosen = found->mode;
    }
    if (optionSeen && rest.size() > 1) {
        for (const QString& argument : rest)
            if (!argument.startsWith(QLatin1String("--")))
                return { StartMode::UsageError,
                    QStringLiteral("unexpected argument '%1'").arg(PrintableText::Escaped(argument)) };
    }
    request.mode = chosen;
    return request;
}

DisplayMode DisplayModeOf(StartMode mode)
{
    switch (mode) {
    case StartMode::FullScreen:
        return DisplayMode::FullScreen;
    case StartMode::Logon:
        return DisplayMode::Logon;
    default:
        break;
    }
    return DisplayMode::Normal;
}

/*
 * Turns the program's arguments into a StartRequest: the mode to run in, a command for the running
 * service, and the file given to --set. Arguments without a leading "--" keep their older meaning
 * through DecideStartMode over the joined line; "--" arguments must be known options and may
 * repeat but not mix. DisplayModeOf maps the mode to the window's display.
 */
#include "core/start_mode.h"

#include "core/printable_text.h"

QString CommandLineOf(const QStringList& arguments)
{
    // Argument 0, the program, is left out: "app /p 1234" gives "/p 1234".
    return arguments.mid(1).join(u' ');
}

StartMode DecideStartMode(const QString& commandLine)
{
    // Checked before emptiness, so "/s" anywhere in the line wins; any other non-empty line means
    // a log-on start.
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
        ServiceCommand command = ServiceCommand::None;
    };
    static constexpr Option Options[] = {
        { QLatin1StringView("--help"), StartMode::Help },
        { QLatin1StringView("--version"), StartMode::Version },
        { QLatin1StringView("--next"), StartMode::Next, ServiceCommand::Next },
        { QLatin1StringView("--tray"), StartMode::Tray },
        { QLatin1StringView("--previous"), StartMode::Command, ServiceCommand::Previous },
        { QLatin1StringView("--pause"), StartMode::Command, ServiceCommand::Pause },
        { QLatin1StringView("--resume"), StartMode::Command, ServiceCommand::Resume },
        { QLatin1StringView("--toggle-pause"), StartMode::Command, ServiceCommand::TogglePause },
        { QLatin1StringView("--current"), StartMode::Command, ServiceCommand::Current },
        { QLatin1StringView("--set"), StartMode::Command, ServiceCommand::Set },
        { QLatin1StringView("--skip"), StartMode::Command, ServiceCommand::Skip },
        { QLatin1StringView("--quit"), StartMode::Command, ServiceCommand::Quit },
    };
    QStringList rest = arguments.mid(1);
    // The file of --set (as "--set FILE" or "--set=FILE") is its argument,
    // taken whatever it looks like, as getopt takes an option's argument.
    QString setFile;
    bool setFileSeen = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // "--set=FILE" is rewritten to a bare "--set" so the option loop below sees a known name;
        // with "--set FILE" the file is taken out of the list, so a file starting with "--" is
        // never read as an option.
        if (rest.at(i).startsWith(QLatin1String("--set="))) {
            setFile = rest.at(i).mid(6);
            rest[i] = QStringLiteral("--set");
            setFileSeen = true;
        } else if (rest.at(i) == QLatin1String("--set")) {
            if (i + 1 >= rest.size())
                return { StartMode::UsageError, QStringLiteral("option '--set' requires an argument") };
            setFile = rest.takeAt(i + 1);
            setFileSeen = true;
        }
    }
    // As GNU programs do, --help and --version win over everything else on
    // the line, so asking for help never changes the wallpaper.
    // -h is the short form they give help under.
    if (rest.contains(QLatin1String("-h")))
        return { StartMode::Help, {} };
    // Help is looked for before Version across the whole list, so "--version --help" gives help.
    for (StartMode first : { StartMode::Help, StartMode::Version })
        for (const Option& option : Options)
            if (option.mode == first && rest.contains(option.name))
                return { first, {} };

    // A seen --set makes Command the default mode; otherwise the older command line decides, so
    // "--next" alone starts as Logon until the loop below replaces it.
    StartRequest request { setFileSeen ? StartMode::Command : DecideStartMode(CommandLineOf(arguments)), {} };
    StartMode chosen = request.mode;
    ServiceCommand command = ServiceCommand::None;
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
        // The same option twice passes, giving the same mode and command; "--next --tray" or
        // "--pause --resume" fails.
        if (optionSeen && (chosen != found->mode || command != found->command))
            return { StartMode::UsageError,
                QStringLiteral("only one of --next, --tray and the other commands at a time") };
        optionSeen = true;
        chosen = found->mode;
        command = found->command;
    }
    // Once an option is given, any other word is an error: "--tray noshow" reports "noshow". A
    // lone option skips the check.
    if (optionSeen && rest.size() > 1) {
        for (const QString& argument : rest)
            if (!argument.startsWith(QLatin1String("--")))
                return { StartMode::UsageError,
                    QStringLiteral("unexpected argument '%1'").arg(PrintableText::Escaped(argument)) };
    }
    request.mode = chosen;
    request.command = command;
    request.file = setFile;
    return request;
}

// Only FullScreen and Logon have display modes of their own; Help, Command, Tray and the rest show
// as Normal.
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

/*
 * Turns the process's arguments into a StartRequest and prints help, version and usage errors
 * itself. Every other mode is handed to the caller's StartModes, and whatever that mode returns
 * becomes the exit status.
 */
#include "core/application_main.h"

#include "core/app_texts.h"
#include "core/printable_text.h"
#include "core/usage_text.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {
void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

int Main(int argc, char** argv, StartModes& modes)
{
    QStringList arguments;
    // argv[0] is kept, so arguments.first() is the program path used for the echoed name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Echoed in messages: a name with control characters must not reach the terminal as they are.
    const QString program = PrintableText::Escaped(
        arguments.isEmpty() ? AppTexts::ExecutableName : QFileInfo(arguments.first()).fileName());
    const StartRequest request = ParseStartArguments(arguments);
    switch (request.mode) {
    case StartMode::Help:
        Print(stdout, UsageText::Help(program));
        return 0;
    case StartMode::Version:
        Print(stdout, UsageText::Version());
        return 0;
    case StartMode::UsageError:
        // The message has the form "program: error", then a newline and the try-help hint, all on
        // standard error; the exit status is 2.
        Print(stderr, program + QStringLiteral(": ") + request.error + u'\n' + UsageText::TryHelp(program));
        return UsageErrorStatus;
    case StartMode::Logon:
        return modes.RunLogon(argc, argv);
    case StartMode::Next:
        return modes.RunNext(argc, argv);
    case StartMode::Command:
        return modes.RunCommand(argc, argv, request);
    case StartMode::Tray:
        return modes.RunTray(argc, argv);
    // Both window modes share RunWindow, which receives the mode to tell them apart.
    case StartMode::Normal:
    case StartMode::FullScreen:
        break;
    }
    return modes.RunWindow(argc, argv, request.mode);
}

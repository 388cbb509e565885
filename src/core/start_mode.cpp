#include "core/start_mode.h"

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

QString DisplayModeTag(StartMode mode)
{
    switch (mode) {
    case StartMode::FullScreen:
        return QStringLiteral("3");
    case StartMode::Logon:
        return QStringLiteral("4");
    case StartMode::Normal:
        break;
    }
    return {};
}

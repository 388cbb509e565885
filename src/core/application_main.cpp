#include "core/application_main.h"

#include <QString>
#include <QStringList>

int Main(int argc, char** argv, StartModes& modes)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartMode mode = DecideStartMode(CommandLineOf(arguments));
    if (mode == StartMode::Logon)
        return modes.RunLogon(argc, argv);
    return modes.RunWindow(argc, argv, mode);
}

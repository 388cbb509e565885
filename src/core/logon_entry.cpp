#include "core/logon_entry.h"

LogonEntry LogonEntryFor(std::uint32_t rotateEvery, bool startWithLogon)
{
    // A rotation the user chose must go on after the next log-in, whatever
    // the slideshow's timer says.
    if (rotateEvery != 0)
        return { true, AutostartCommand::Tray };
    return { startWithLogon, AutostartCommand::LogonStep };
}

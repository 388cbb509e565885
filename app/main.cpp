#include "app/application_start.h"
#include "core/application_main.h"
#include "platform/system/session_bus.h"

int main(int argc, char** argv)
{
    // Before anything of Qt's or a desktop tool looks for the bus: without
    // one, they would start a bus of their own that outlives us.
    SessionBus::PreventAutolaunch();
    ApplicationStart modes;
    return Main(argc, argv, modes);
}

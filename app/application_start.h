// What each start mode runs: the log-on pass, --next, the tray, and the
// window in its normal or full-screen face, each with the settings file and per-user store it
// works with.
#pragma once

#include "core/application_main.h"

class ApplicationStart : public StartModes {
public:
    int RunLogon(int argc, char** argv) override;
    int RunNext(int argc, char** argv) override;
    int RunCommand(int argc, char** argv, const StartRequest& request) override;
    int RunTray(int argc, char** argv) override;
    int RunWindow(int argc, char** argv, StartMode mode) override;
};

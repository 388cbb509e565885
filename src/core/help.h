// The help key: opens the user guide that ships beside the executable.
#pragma once

// Asks the desktop to open the guide with its default handler; a failure is
// not reported.
void OpenHelp();

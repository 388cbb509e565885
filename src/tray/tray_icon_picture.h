// The tray icon's picture.
#pragma once

#include <QIcon>

// The installed application icon when the icon theme has it, else the same
// motif drawn here: a framed landscape.
QIcon TrayIconPicture();

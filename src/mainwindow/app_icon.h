// The project's own icon, for the window and the full-screen show, so that
// task bars and window switchers show it and not a generic one.
#pragma once

#include <QIcon>

namespace AppIcon {

// The icon at every size the project ships (32 to 256 pixels).
QIcon Icon();

} // namespace AppIcon

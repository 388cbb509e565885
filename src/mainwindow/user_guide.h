// F1 in the main window: the user guide, or a message saying where it is.
#pragma once

#include "core/help.h"

class QWidget;

// Opens the guide through open (the desktop when empty); when that fails, a
// message over parent names the guide's path. The message does not block.
void ShowUserGuide(QWidget* parent, const UrlOpener& open = {});

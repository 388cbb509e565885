// The factories the window gets in a real session: the music player on
// libmpv and the session's desktop.
#pragma once

#include "mainwindow/window_factories.h"

WindowFactories SessionWindowFactories();

// Runs a slow piece of work (a wallpaper handed to the desktop, a cache
// folder emptied) on a worker thread while the window keeps painting and
// answering; the caller waits in a nested event loop.
#pragma once

#include <functional>

class BackgroundTask {
public:
    // Runs work to the end and returns true; false at once, without running
    // it, while an earlier piece of work is still going.
    bool Run(const std::function<void()>& work);
    bool Busy() const { return m_busy; }

private:
    bool m_busy = false;
};

#include "mainwindow/background_task.h"

#include <QApplication>
#include <atomic>
#include <thread>

bool BackgroundTask::Run(const std::function<void()>& work)
{
    if (m_busy)
        return false;
    m_busy = true;
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    std::atomic<bool> done = false;
    std::thread worker([&work, &done] {
        work();
        done = true;
        // Wakes the wait below.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    // Input and painting go on until the work is done, even once the
    // application has been asked to end: what the work uses must outlive it.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    if (gui)
        QApplication::restoreOverrideCursor();
    m_busy = false;
    return true;
}

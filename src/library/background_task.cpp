#include "background_task.h"

#include <QApplication>
#include <QEventLoop>
#include <thread>

bool BackgroundTask::Run(const std::function<void()>& work)
{
    if (m_busy)
        return false;
    m_busy = true;
    QEventLoop loop;
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Input goes on; only the end of the application leaves the loop early,
    // and then the work is still waited for before anything it uses goes away.
    loop.exec();
    worker.join();
    if (gui)
        QApplication::restoreOverrideCursor();
    m_busy = false;
    return true;
}

// Runs the tray's slow work (a rotation step converts pictures, waits for
// the per-user lock and for the desktop) on a thread of its own, one job
// after another in the order asked, so the tray's menu and its bus stay
// answered meanwhile. Each job's result comes back on the owner's thread.
#pragma once

#include <QObject>
#include <QThread>
#include <functional>

class SerialWorker : public QObject {
    Q_OBJECT
public:
    explicit SerialWorker(QObject* parent = nullptr)
        : QObject(parent)
    {
        m_jobs.moveToThread(&m_thread);
        m_thread.start();
    }
    // A job that has started is let finish: its step may be half way
    // through writing the user's files.
    ~SerialWorker() override
    {
        m_thread.quit();
        m_thread.wait();
    }

    template <class Result> void Run(std::function<Result()> job, std::function<void(const Result&)> done)
    {
        QMetaObject::invokeMethod(
            &m_jobs,
            [this, job = std::move(job), done = std::move(done)] {
                Result result = job();
                QMetaObject::invokeMethod(
                    this, [done, result] { done(result); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_jobs;
};

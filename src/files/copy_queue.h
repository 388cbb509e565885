// Copies into a folder on a thread of their own, one after another, so that
// a large file never stops the window. Each result comes back on the thread
// that made the queue, in the order the copies were asked for.
#pragma once

#include "files/safe_copy.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CopyQueue {
public:
    struct Task {
        QString source;
        QString folder;
        QString name;
    };
    // Told on the queue's own thread when a copy has ended.
    using Finished = std::function<void(const Task& task, SafeCopy::Result result)>;

    // How one copy is made; SafeCopy::CopyInto unless a test hands in its own.
    using Copy = std::function<SafeCopy::Result(const QString& source, const QString& folder,
        const QString& name, const SafeCopy::Progress& progress)>;

    explicit CopyQueue(Finished finished);
    // Stops the copy under way (its partial file is removed, the real name
    // never holds it) and drops the ones waiting.
    ~CopyQueue();
    CopyQueue(const CopyQueue&) = delete;
    CopyQueue& operator=(const CopyQueue&) = delete;

    // Only while nothing is being copied.
    void SetCopy(Copy copy) { m_copy = std::move(copy); }
    void Add(Task task);
    // Stops the copy under way and drops the waiting ones; returns when the
    // copying thread has stopped. The stopped copy reports Cancelled; the
    // dropped ones report nothing.
    void Cancel();
    // Bytes copied by every copy since the queue was made.
    qint64 BytesCopied() const { return m_bytesCopied.load(); }
    // Copies asked for whose result has not come back yet.
    int Pending() const { return m_pending; }

private:
    void Run();

    Finished m_finished;
    Copy m_copy;
    QObject m_context;
    std::mutex m_mutex;
    std::deque<Task> m_waiting;
    bool m_running = false;
    std::thread m_thread;
    std::atomic<bool> m_cancel { false };
    std::atomic<qint64> m_bytesCopied { 0 };
    int m_pending = 0;
};

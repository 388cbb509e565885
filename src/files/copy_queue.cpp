/*
 * Runs the copies one at a time on one worker thread, which Add starts when none runs and which
 * ends once the waiting list is empty or a cancel is set. The mutex guards the waiting list and
 * the running flag. The cancel flag and the byte count are atomic because the progress callback
 * reads and writes them without the lock. Each result is posted to m_context, so m_finished runs,
 * and the pending count drops, on the thread that made the queue.
 */
#include "files/copy_queue.h"

#include "core/atomic_file.h"

#include <QMetaObject>
#include <utility>

CopyQueue::CopyQueue(Finished finished)
    : m_finished(std::move(finished))
    , m_copy([](const QString& source, const QString& folder, const QString& name,
                 const SafeCopy::Progress& progress) {
        return SafeCopy::CopyInto(source, folder, name, progress);
    })
{
}

CopyQueue::~CopyQueue()
{
    Cancel();
}

void CopyQueue::Add(Task task)
{
    ++m_pending;
    std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(task));
    if (m_running)
        return;
    // The last thread has told it is done; it only has to return.
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void CopyQueue::Run()
{
    QString cleanedFolder;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting.empty() || m_cancel.load()) {
                m_running = false;
                return;
            }
            task = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        // Copies cut short by a crash left hidden files in the folder; the
        // first copy into it clears them away.
        if (task.folder != cleanedFolder) {
            AtomicFile::RemoveLeftovers(task.folder);
            cleanedFolder = task.folder;
        }
        // Progress counts on from the earlier copies: with 300 bytes before and 100 of this file
        // read, the total reads 400.
        const qint64 before = m_bytesCopied.load();
        const SafeCopy::Result result
            = m_copy(task.source, task.folder, task.name, [this, before](qint64 copied) {
                  m_bytesCopied.store(before + copied);
                  return !m_cancel.load();
              });
        QMetaObject::invokeMethod(
            &m_context,
            [this, task, result] {
                --m_pending;
                m_finished(task, result);
            },
            Qt::QueuedConnection);
    }
}

void CopyQueue::Cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_pending -= static_cast<int>(m_waiting.size());
        m_waiting.clear();
        m_cancel.store(true);
    }
    if (m_thread.joinable())
        m_thread.join();
    // Cleared after the join, so copies added later run.
    m_cancel.store(false);
}

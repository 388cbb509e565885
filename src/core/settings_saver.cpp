/*
 * Saves on one worker thread that waits on a single condition variable for a waiting copy or a
 * stop; Save replaces the waiting copy, Flush waits until nothing is waiting or being saved, and
 * the destructor sets the stop flag and joins. m_reported keeps a failure from being reported
 * again until a save succeeds.
 */
#include "core/settings_saver.h"

SettingsSaver::SettingsSaver(SaveFunction save, ReportFunction report)
    : m_save(std::move(save))
    , m_report(std::move(report))
    , m_thread([this] { Run(); })
{
}

SettingsSaver::~SettingsSaver()
{
    {
        std::lock_guard guard(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SettingsSaver::Save(SettingsTable copy)
{
    {
        std::lock_guard guard(m_mutex);
        m_waiting = std::move(copy);
    }
    m_changed.notify_all();
}

void SettingsSaver::Flush()
{
    std::unique_lock guard(m_mutex);
    m_changed.wait(guard, [this] { return !m_waiting && !m_working; });
}

void SettingsSaver::Run()
{
    std::unique_lock guard(m_mutex);
    for (;;) {
        m_changed.wait(guard, [this] { return m_waiting || m_stopping; });
        // On stop with nothing waiting the thread ends; a copy still waiting is first saved once
        // more.
        if (!m_waiting)
            return;
        SettingsTable copy = std::move(*m_waiting);
        m_waiting.reset();
        m_working = true;
        // The lock is released around m_save, so Save and Flush never wait on a slow write.
        guard.unlock();
        SaveAttempt attempt = m_save(copy);
        // A busy lock is waited for again (each attempt waits for it a
        // while), unless a newer copy came meanwhile, which holds this
        // one's changes too. At the end one attempt is all there is.
        bool stopping = false;
        while (attempt.outcome == SaveAttempt::Outcome::LockBusy) {
            {
                std::lock_guard check(m_mutex);
                stopping = m_stopping;
                if (!m_reported)
                    m_reported = true;
                else
                    attempt.reason.clear();
            }
            if (!attempt.reason.isEmpty() && m_report)
                m_report(attempt.reason);
            {
                std::lock_guard check(m_mutex);
                // Retrying ends when a newer copy waits, since it holds these changes too, or when
                // stopping, so the destructor is not held up.
                if (m_waiting || stopping)
                    break;
            }
            attempt = m_save(copy);
        }
        guard.lock();
        if (attempt.outcome == SaveAttempt::Outcome::Saved) {
            m_reported = false;
        } else if (attempt.outcome == SaveAttempt::Outcome::Failed && !m_reported) {
            m_reported = true;
            guard.unlock();
            if (m_report)
                m_report(attempt.reason);
            guard.lock();
        }
        m_working = false;
        m_changed.notify_all();
    }
}

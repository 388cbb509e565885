// Saves the settings on a thread of its own, so that the window never waits
// while another process of the user holds the lock: the caller hands in a
// copy of the table and goes on at once.
#pragma once

#include "core/settings_table.h"

#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// What one attempt at saving came to.
struct SaveAttempt {
    enum class Outcome {
        Saved,
        LockBusy, // another process kept the lock; the same copy is tried again
        Failed, // tried again only with the next copy handed in
    };
    Outcome outcome = Outcome::Saved;
    QString reason;
};

class SettingsSaver {
public:
    // save runs on the saver's thread, one copy at a time; report too, with
    // the reason of the first attempt that failed after a success (once, not
    // at every retry).
    using SaveFunction = std::function<SaveAttempt(const SettingsTable&)>;
    using ReportFunction = std::function<void(const QString& reason)>;
    SettingsSaver(SaveFunction save, ReportFunction report);
    // Saves what was handed in and not saved yet (one more attempt), then ends.
    ~SettingsSaver();
    SettingsSaver(const SettingsSaver&) = delete;
    SettingsSaver& operator=(const SettingsSaver&) = delete;

    // Returns at once. Copies are saved in the order given; a copy handed in
    // while an older one waits replaces it, since it holds every change the
    // older one did.
    void Save(SettingsTable copy);
    // Waits until every copy handed in so far was saved or failed (tests, the end).
    void Flush();

private:
    void Run();

    SaveFunction m_save;
    ReportFunction m_report;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<SettingsTable> m_waiting;
    bool m_working = false;
    bool m_stopping = false;
    bool m_reported = false;
    std::thread m_thread;
};

// The application's one settings table together with the file it belongs to.
#pragma once

#include "core/settings_saver.h"
#include "core/settings_table.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class AppSettings {
public:
    explicit AppSettings(QString filePath);
    // Saves what is still waiting to be saved in the background.
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    SettingsTable& Table() { return m_table; }
    const SettingsTable& Table() const { return m_table; }
    const QString& FilePath() const { return m_filePath; }
    // The per-user lock that every save holds, so that no other process of
    // the user changes the file meanwhile; none when empty (tests, tools).
    void SetLockPath(QString lockPath) { m_lockPath = std::move(lockPath); }
    const QString& LockPath() const { return m_lockPath; }
    // How long a save waits for the lock before it counts as busy.
    void SetLockTimeoutMs(int timeoutMs) { m_lockTimeoutMs = timeoutMs; }

    // From now on SaveProperties hands a copy of the table to a thread of its
    // own and returns at once (the window: it never waits for another
    // process). report runs on that thread, once when saving fails (again
    // only after a save succeeded), with the reason for the user.
    void SaveInBackground(std::function<void(const QString& reason)> report);
    // Waits until the background saves handed in so far are done (tests).
    void FlushSaves();

    // Reads the settings file into the table; false when nothing was read.
    // A file that is there but cannot be read, or that the user made
    // read-only, is never rewritten in this run: the run goes on with what
    // the table holds (defaults when nothing could be read), every save is
    // refused, and one line on standard error says so.
    bool Load();
    // Writes the values this run changed since the file was read or last
    // saved, merged into the file as it is on disk now, under the lock: a
    // value another process saved meanwhile is kept unless this run changed
    // it too. False when it failed or is refused (the previous file is then
    // left as it was); in the background, false only when refused.
    bool SaveProperties();
    // Why saves are refused in this run; empty while they are allowed.
    const QString& SaveRefusal() const { return m_saveRefusal; }

private:
    // One save of a copy of the table, as SaveProperties describes.
    SaveAttempt SaveCopy(const SettingsTable& copy);

    QString m_filePath;
    QString m_lockPath;
    int m_lockTimeoutMs;
    SettingsTable m_table;
    QString m_saveRefusal;
    // The file's values as this run last read or wrote them: what a save
    // compares the table with to find this run's changes.
    std::mutex m_savedMutex;
    SettingsTable m_saved;
    std::unique_ptr<SettingsSaver> m_saver;
};

// The application's one settings table together with the file it belongs to.
#pragma once

#include "core/settings_table.h"

#include <QString>

class AppSettings {
public:
    explicit AppSettings(QString filePath)
        : m_filePath(std::move(filePath))
    {
    }

    SettingsTable& Table() { return m_table; }
    const SettingsTable& Table() const { return m_table; }
    const QString& FilePath() const { return m_filePath; }
    // The per-user lock that every save holds, so that no other process of
    // the user changes the file meanwhile; none when empty (tests, tools).
    void SetLockPath(QString lockPath) { m_lockPath = std::move(lockPath); }

    // Reads the settings file into the table; false when nothing was read.
    // A file that is there but cannot be read, or that the user made
    // read-only, is never rewritten in this run: the run goes on with what
    // the table holds (defaults when nothing could be read), every save is
    // refused, and one line on standard error says so.
    bool Load();
    // Rewrites the whole settings file from the table; false when it failed
    // or is refused (the previous file is then left as it was).
    bool SaveProperties();
    // Why saves are refused in this run; empty while they are allowed.
    const QString& SaveRefusal() const { return m_saveRefusal; }

private:
    QString m_filePath;
    QString m_lockPath;
    SettingsTable m_table;
    QString m_saveRefusal;
};

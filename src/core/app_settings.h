// The application's one settings table together with the file it belongs to.
#pragma once

#include "settings_table.h"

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

    // Reads the settings file into the table; false when nothing was read.
    bool Load();
    // Rewrites the whole settings file from the table; false when it failed
    // (the previous file is then left as it was).
    bool SaveProperties();

private:
    QString m_filePath;
    SettingsTable m_table;
};

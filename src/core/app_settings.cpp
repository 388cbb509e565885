#include "app_settings.h"

#include "settings_file.h"

bool AppSettings::Load()
{
    return ReadSettingsFile(m_filePath, m_table);
}

bool AppSettings::SaveProperties()
{
    return WriteSettingsFile(m_table, m_filePath);
}

#include "core/app_settings.h"

#include "core/atomic_file.h"
#include "core/settings_file.h"
#include "core/user_data_lock.h"

#include <QDir>
#include <cstdio>

bool AppSettings::Load()
{
    const SettingsFileRead result = ReadSettingsFileChecked(m_filePath, m_table);
    const QString shown = QDir::toNativeSeparators(m_filePath);
    // Writing back a file that could not be read would replace the user's
    // settings with the few this run happens to store.
    if (result == SettingsFileRead::Unreadable)
        m_saveRefusal = QStringLiteral("%1 cannot be read; running with default settings, and the "
                                       "file is left unchanged")
                            .arg(shown);
    else if (AtomicFile::IsReadOnly(m_filePath))
        m_saveRefusal = QStringLiteral("%1 is read-only; changes in this run are not saved").arg(shown);
    if (!m_saveRefusal.isEmpty())
        std::fprintf(stderr, "Backdropcycle: %s.\n", m_saveRefusal.toLocal8Bit().constData());
    return result == SettingsFileRead::Read;
}

bool AppSettings::SaveProperties()
{
    if (!m_saveRefusal.isEmpty())
        return false;
    const UserDataLock lock(m_lockPath);
    if (!lock.Held())
        return false;
    return WriteSettingsFile(m_table, m_filePath);
}

#include "core/app_settings.h"

#include "core/atomic_file.h"
#include "core/settings_changes.h"
#include "core/settings_file.h"
#include "core/user_data_lock.h"

#include <QDir>
#include <cstdio>

AppSettings::AppSettings(QString filePath)
    : m_filePath(std::move(filePath))
    , m_lockTimeoutMs(UserDataLock::DefaultTimeoutMs)
{
}

AppSettings::~AppSettings()
{
    m_saver.reset();
}

bool AppSettings::Load()
{
    SettingsTable onDisk;
    const SettingsFileRead result = ReadSettingsFileChecked(m_filePath, onDisk);
    // The file's lines take the table's first places, as they are in the file.
    for (int i = 1; result == SettingsFileRead::Read && i <= onDisk.UpperBound(); ++i) {
        if (i > m_table.UpperBound())
            m_table.Resize(i);
        m_table.Entry(i) = onDisk.Entry(i);
    }
    {
        std::lock_guard guard(m_savedMutex);
        m_saved = onDisk;
    }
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

void AppSettings::SaveInBackground(std::function<void(const QString&)> report)
{
    m_saver = std::make_unique<SettingsSaver>(
        [this](const SettingsTable& copy) { return SaveCopy(copy); }, std::move(report));
}

void AppSettings::FlushSaves()
{
    if (m_saver)
        m_saver->Flush();
}

bool AppSettings::SaveProperties()
{
    if (!m_saveRefusal.isEmpty())
        return false;
    if (m_saver) {
        m_saver->Save(m_table);
        return true;
    }
    return SaveCopy(m_table).outcome == SaveAttempt::Outcome::Saved;
}

SaveAttempt AppSettings::SaveCopy(const SettingsTable& copy)
{
    const QString shown = QDir::toNativeSeparators(m_filePath);
    const UserDataLock lock(m_lockPath, m_lockTimeoutMs);
    if (!lock.Held() && lock.Failure().isEmpty())
        return { SaveAttempt::Outcome::LockBusy,
            QStringLiteral("Your settings are not saved yet: another Backdropcycle keeps your files "
                           "locked. They are saved as soon as it lets go.") };
    if (!lock.Held())
        return { SaveAttempt::Outcome::Failed,
            QStringLiteral("Your settings could not be saved: %1.").arg(lock.Failure()) };
    // The file as it is now: another process may have saved since this run
    // read it, and its values stay.
    SettingsTable onDisk;
    const SettingsFileRead read = ReadSettingsFileChecked(m_filePath, onDisk);
    if (read == SettingsFileRead::Unreadable)
        return { SaveAttempt::Outcome::Failed,
            QStringLiteral("Your settings could not be saved: %1 cannot be read.").arg(shown) };
    std::lock_guard guard(m_savedMutex);
    const SettingsChanges changes = DiffSettings(m_saved, copy);
    bool written = true;
    if (read != SettingsFileRead::Read || SameSettings(onDisk, m_saved)) {
        // Nobody else wrote it, or the file is gone: the table is written as
        // it stands, its order and every line kept.
        if (!changes.Empty() || !SameSettings(onDisk, copy))
            written = WriteSettingsFile(copy, m_filePath);
    } else if (!changes.Empty()) {
        ApplySettingsChanges(onDisk, changes);
        written = WriteSettingsFile(onDisk, m_filePath);
    }
    if (!written)
        return { SaveAttempt::Outcome::Failed,
            QStringLiteral("Your settings could not be saved: %1 cannot be written.").arg(shown) };
    m_saved = copy;
    return {};
}

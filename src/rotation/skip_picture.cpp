/*
 * Removes the picture the registry names as current from its folder's comma-separated selection in
 * the settings file. The lock is held from the read through the write. It returns the removed
 * name, or a failure text, or neither when there was nothing to remove.
 */
#include "rotation/skip_picture.h"

#include "core/app_texts.h"
#include "core/registry.h"
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "core/user_data_lock.h"

#include <QStringList>

UntickResult UntickCurrentPicture(const RotationStepContext& context, const Registry& registry)
{
    const QString name = registry.GetCurrentImage();
    if (name.isEmpty())
        return { {}, QStringLiteral("no picture has been set yet") };
    const UserDataLock lock(context.lockPath, context.lockTimeoutMs);
    if (!lock.Held())
        return { {},
            lock.Failure().isEmpty()
                ? QStringLiteral("another Backdropcycle kept the user's files locked too long")
                : lock.Failure() };
    SettingsTable settings;
    const SettingsFileRead read = ReadSettingsFileChecked(context.settingsFilePath, settings);
    if (read == SettingsFileRead::Unreadable || read == SettingsFileRead::Missing)
        return { {}, QStringLiteral("the settings file %1 cannot be read").arg(context.settingsFilePath) };
    const QString folder = settings.GetSettingValue(SettingNames::ImagePath);
    const QString list = settings.GetSettingValue(folder);
    // removeAll drops every copy of the name, so comparing sizes tells whether it was ticked at
    // all; e.g. "a,b,a" without "a" goes from 3 names to 1.
    QStringList names = list.split(u',');
    const qsizetype before = names.size();
    names.removeAll(name);
    // An empty folder setting or an unchanged list writes nothing and reports no failure.
    if (folder.isEmpty() || names.size() == before)
        return { {}, {} };
    if (!settings.SetSettingValue(folder, names.join(u','))
        || !WriteSettingsFile(settings, context.settingsFilePath))
        return { {}, QStringLiteral("the settings file %1 cannot be written").arg(context.settingsFilePath) };
    return { name, {} };
}

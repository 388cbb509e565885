#include "display/screen_saver.h"

#include "core/registry.h"
#include "core/screen_saver_host.h"

QString ScreenSaver::SetScreenSaverSettings(
    const QString& exePath, std::int16_t timeout, std::int16_t lockValue)
{
    // Nothing would ever run the program: the user is told what to install,
    // and the record stays as it was.
    const bool installing = !exePath.isEmpty();
    if (installing) {
        const QString unavailable = m_host ? m_host->Unavailable() : ScreenSaverHostTexts::NoHost;
        if (!unavailable.isEmpty())
            return unavailable;
    }
    // The host first: the record says what the desktop does, so it is
    // written only once the host's own file says the same. A host that
    // could not be changed leaves the record, and so the button, as it was.
    if (m_host) {
        const QString refused
            = installing ? m_host->Install(exePath, timeout, lockValue != 0) : m_host->Remove();
        if (!refused.isEmpty())
            return refused;
    }
    const QString& key = RegistryKeys::Desktop;
    m_registry.SetUserRegistryValue(key, ScreenSaverValues::Program, exePath, 1);
    m_registry.SetUserRegistryValue(key, ScreenSaverValues::TimeOut, QString::number(timeout), 1);
    m_registry.SetUserRegistryValue(key, ScreenSaverValues::Active, QStringLiteral("1"), 1);
    m_registry.SetUserRegistryValue(key, ScreenSaverValues::WithLock, QString::number(lockValue), 1);
    return {};
}

QString ScreenSaver::GetScreenSaverPath() const
{
    return m_registry.ReadUserRegistryString(RegistryKeys::Desktop, ScreenSaverValues::Program);
}

ScreenSaver::ButtonState ScreenSaver::CurrentButtonState() const
{
    if (GetAppExePath() != GetScreenSaverPath())
        return { ScreenSaverTexts::SetButton, true };
    return { ScreenSaverTexts::RemoveButton, false };
}

QString ScreenSaver::HostNotice() const
{
    return m_host ? m_host->Notice() : QString();
}

/*
 * Reads and writes settings through m_store as typed number or text values. The Run value and the
 * rotation interval decide the desktop log-on entry, so their setters call UpdateLogonEntry after
 * writing.
 */
#include "core/registry.h"

#include "core/app_texts.h"
#include "core/logon_entry.h"

void Registry::WriteRegistryString(const QString& subKey, const QString& valueName, const QString& text)
{
    m_store.Write(subKey, valueName, StoreValue::Text(text));
}

int Registry::SetUserRegistryValue(
    const QString& subKey, const QString& valueName, const QString& value, int type)
{
    // Any type other than 1 is dropped without a write and still reports 0; otherwise 0 means
    // written and 1 means failed.
    if (type != 1)
        return 0;
    return m_store.Write(subKey, valueName, StoreValue::Text(value)) ? 0 : 1;
}

void Registry::SetRunValue(const QString& valueName, const QString& data)
{
    SetUserRegistryValue(RegistryKeys::Run, valueName, data, 1);
    // The update runs after the write, so the entry follows the Run value just stored.
    UpdateLogonEntry();
}

QString Registry::ReadUserRegistryString(const QString& subKey, const QString& valueName) const
{
    const std::optional<StoreValue> value = m_store.Read(subKey, valueName);
    if (!value)
        return {};
    // A number comes back as decimal text, so callers see one string form.
    return value->type == StoreValue::Type::Text ? value->text : QString::number(value->number);
}

QString Registry::GetCurrentImage() const
{
    return ReadUserRegistryString(RegistryKeys::AppSetting, RegistryKeys::CurrentImage);
}

void Registry::SetCurrentImage(const QString& text)
{
    WriteRegistryString(RegistryKeys::AppSetting, RegistryKeys::CurrentImage, text);
}

void Registry::SetCurrentPath(const QString& text)
{
    WriteRegistryString(RegistryKeys::AppSetting, RegistryKeys::CurrentPath, text);
}

std::uint32_t Registry::GetRotateEvery() const
{
    return ReadNumber(RegistryKeys::RotateEvery);
}

bool Registry::GetPicturePerMonitor() const
{
    return ReadNumber(RegistryKeys::PicturePerMonitor) != 0;
}

void Registry::SetPicturePerMonitor(bool on)
{
    m_store.Write(RegistryKeys::AppSetting, RegistryKeys::PicturePerMonitor, StoreValue::Number(on ? 1 : 0));
}

bool Registry::GetRandomOrder() const
{
    return ReadNumber(RegistryKeys::RandomOrder) != 0;
}

void Registry::SetRandomOrder(bool on)
{
    m_store.Write(RegistryKeys::AppSetting, RegistryKeys::RandomOrder, StoreValue::Number(on ? 1 : 0));
}

std::uint32_t Registry::GetCacheLimitMB(std::uint32_t fallback) const
{
    const std::uint32_t limit = ReadNumber(RegistryKeys::CacheLimitMB);
    // A stored 0, a missing value and unreadable text all read as 0, and each of them gives
    // fallback.
    return limit != 0 ? limit : fallback;
}

std::uint32_t Registry::ReadNumber(const QString& valueName) const
{
    const std::optional<StoreValue> value = m_store.Read(RegistryKeys::AppSetting, valueName);
    if (!value)
        return 0;
    if (value->type == StoreValue::Type::Number)
        return value->number;
    // A text someone typed into the store counts when it is a plain number.
    bool ok = false;
    // Example: " 300 " reads as 300; "5 min" or "-1" fails and reads as 0.
    const uint number = value->text.trimmed().toUInt(&ok);
    return ok ? number : 0;
}

void Registry::SetRotateEvery(std::uint32_t seconds)
{
    m_store.Write(RegistryKeys::AppSetting, RegistryKeys::RotateEvery, StoreValue::Number(seconds));
    // Redone here because a nonzero interval alone turns the entry on.
    UpdateLogonEntry();
}

void Registry::UpdateLogonEntry()
{
    // Without m_autostart, only the store is kept.
    if (!m_autostart)
        return;
    const LogonEntry entry = LogonEntryFor(
        GetRotateEvery(), !ReadUserRegistryString(RegistryKeys::Run, AppTexts::Title).isEmpty());
    m_autostart->SetEnabled(entry.enabled, entry.command);
}

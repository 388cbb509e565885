#include "core/settings_table.h"

#include "core/trim_spaces.h"

SettingsTable::SettingsTable()
    : m_entries(2)
{
}

void SettingsTable::Resize(int upperBound)
{
    m_entries.resize(static_cast<std::size_t>(std::max(upperBound, 1)) + 1);
}

int SettingsTable::Find(const QString& name) const
{
    // A folder's selection is stored under the folder's path. Two folders
    // whose names differ only in letter case are two folders here, so a
    // path is matched exactly; setting names ignore case.
    if (name.startsWith(u'/')) {
        for (int i = 1; i <= UpperBound(); ++i) {
            if (TrimSpaces(Entry(i).Name) == name)
                return i;
        }
        return 0;
    }
    const QString query = name.toLower();
    for (int i = 1; i <= UpperBound(); ++i) {
        if (TrimSpaces(Entry(i).Name).toLower() == query)
            return i;
    }
    return 0;
}

QString SettingsTable::GetSettingValue(const QString& name) const
{
    const int i = Find(name);
    return i ? Entry(i).Value : QString();
}

QString SettingsTable::GetOptionValue(const QString& name) const
{
    const int i = Find(name);
    if (!i)
        return QStringLiteral("0");
    const QString& value = Entry(i).Value;
    const qsizetype comma = value.indexOf(u',');
    return comma < 0 ? value : value.left(comma);
}

QString SettingsTable::GetOptionList(const QString& name) const
{
    const int i = Find(name);
    if (!i)
        return {};
    const QString& value = Entry(i).Value;
    const qsizetype comma = value.indexOf(u',');
    return comma < 0 ? value : value.mid(comma + 1);
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool SettingsTable::SetSettingValue(const QString& name, const QString& value)
{
    if (HasLineBreak(name) || HasLineBreak(value))
        return false;
    const QString trimmed = TrimSpaces(value);
    if (const int i = Find(name)) {
        Entry(i).Value = trimmed;
        return true;
    }
    m_entries.push_back({ QString(), TrimSpaces(name), trimmed });
    return true;
}

bool SettingsTable::SetOptionValue(const QString& name, const QString& item)
{
    if (HasLineBreak(name) || HasLineBreak(item))
        return false;
    const QString trimmed = TrimSpaces(item);
    if (const int i = Find(name)) {
        QString& value = Entry(i).Value;
        // A value that starts with a comma holds no current choice to keep
        // apart from the offered ones, so it is replaced whole.
        const qsizetype comma = value.indexOf(u',');
        value = comma >= 1 ? trimmed + value.mid(comma) : trimmed;
        return true;
    }
    m_entries.push_back({ QString(), name, trimmed });
    return true;
}

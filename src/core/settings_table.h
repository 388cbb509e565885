// The in-memory copy of the settings file and the lookups every part of the
// application goes through.
#pragma once

#include <QString>
#include <vector>

// True when text holds a CR or an LF.
bool HasLineBreak(const QString& text);

struct SettingEntry {
    QString Group; // empty in every entry the application reads or creates
    QString Name; // as written in the file, not trimmed
    QString Value; // as written in the file, not trimmed when read
};

class SettingsTable {
public:
    // Upper bound 1 with entry 1 empty; entry 0 is never used.
    SettingsTable();

    int UpperBound() const { return static_cast<int>(m_entries.size()) - 1; }
    // Entries 1 to UpperBound(); out-of-range indexes are a programming error.
    SettingEntry& Entry(int index) { return m_entries.at(static_cast<std::size_t>(index)); }
    const SettingEntry& Entry(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }
    // Enlarges or shrinks to the given upper bound (at least 1), keeping entries.
    void Resize(int upperBound);

    // Index of the first entry whose trimmed, lower-cased Name equals the
    // lower-cased query, or 0 when none does. A folder path (a query that
    // starts with "/") matches its own letter case only.
    int Find(const QString& name) const;

    QString GetSettingValue(const QString& name) const;
    QString GetOptionValue(const QString& name) const;
    QString GetOptionList(const QString& name) const;
    // Both refuse, and return false, a name or value holding a line break:
    // the file keeps one setting per line, so the break would cut the value
    // and could turn its rest into another setting at the next start.
    bool SetSettingValue(const QString& name, const QString& value);
    bool SetOptionValue(const QString& name, const QString& item);

private:
    std::vector<SettingEntry> m_entries;
};

// What one process changed in its copy of the settings, laid over what is on
// disk when it saves, so that another process's values written meanwhile
// are kept.
#pragma once

#include "core/settings_table.h"

#include <QStringList>
#include <vector>

struct SettingsChanges {
    // Settings whose value differs from the saved copy, or that it lacks.
    std::vector<SettingEntry> set;
    // Names the saved copy held and the table no longer does.
    QStringList removed;
    bool Empty() const { return set.empty() && removed.isEmpty(); }
};

// The changes that turn saved into current; names are compared as the
// table's lookups compare them.
SettingsChanges DiffSettings(const SettingsTable& saved, const SettingsTable& current);

// Lays the changes over the table read from disk: a changed value replaces
// the file's value in place, a new setting goes at the end, a removed one
// goes. Every other line stays as the file has it.
void ApplySettingsChanges(SettingsTable& onDisk, const SettingsChanges& changes);

// True when both hold the same named entries in the same order.
bool SameSettings(const SettingsTable& a, const SettingsTable& b);

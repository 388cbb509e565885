/*
 * Records what one process changed against its last saved settings and replays it onto a table
 * freshly read from disk, so lines another process wrote survive: removed names go first, then
 * changed entries are updated in place or appended. Names match through the table's Find, after
 * trimming.
 */
#include "core/settings_changes.h"

#include "core/trim_spaces.h"

namespace {

// The entry that lookups of this entry's name find, 0 when none.
int FindEntry(const SettingsTable& table, const SettingEntry& entry)
{
    const QString name = TrimSpaces(entry.Name);
    // A name of only spaces is never looked up, so it matches nothing.
    return name.isEmpty() ? 0 : table.Find(name);
}

} // namespace

SettingsChanges DiffSettings(const SettingsTable& saved, const SettingsTable& current)
{
    SettingsChanges changes;
    for (int i = 1; i <= current.UpperBound(); ++i) {
        const SettingEntry& entry = current.Entry(i);
        // Only the first of two entries with one name is ever looked up.
        if (TrimSpaces(entry.Name).isEmpty() || FindEntry(current, entry) != i)
            continue;
        const int before = FindEntry(saved, entry);
        // A differing value or group, or a name that saved lacks, puts the entry in set; an
        // unchanged entry is left out, so the file's own value wins.
        if (before == 0 || saved.Entry(before).Value != entry.Value
            || saved.Entry(before).Group != entry.Group)
            changes.set.push_back(entry);
    }
    for (int i = 1; i <= saved.UpperBound(); ++i) {
        const SettingEntry& entry = saved.Entry(i);
        // Removal is judged by name alone; a name that saved holds twice is recorded once.
        if (!TrimSpaces(entry.Name).isEmpty() && FindEntry(current, entry) == 0
            && !changes.removed.contains(entry.Name))
            changes.removed << entry.Name;
    }
    return changes;
}

void ApplySettingsChanges(SettingsTable& onDisk, const SettingsChanges& changes)
{
    if (!changes.removed.isEmpty()) {
        SettingsTable kept;
        int count = 0;
        for (int i = 1; i <= onDisk.UpperBound(); ++i) {
            const SettingEntry& entry = onDisk.Entry(i);
            // Each on-disk entry is put alone in a table so that Find, with its case rules,
            // decides whether a removed name covers it: removing "Width" also drops " width ", but
            // removing "/Pics" keeps "/pics".
            SettingsTable alone;
            alone.Entry(1) = entry;
            bool removed = false;
            for (const QString& name : changes.removed)
                removed = removed || alone.Find(TrimSpaces(name)) == 1;
            if (removed || TrimSpaces(entry.Name).isEmpty())
                continue;
            kept.Resize(++count);
            kept.Entry(count) = entry;
        }
        onDisk = kept;
    }
    for (const SettingEntry& entry : changes.set) {
        if (const int i = FindEntry(onDisk, entry)) {
            onDisk.Entry(i).Value = entry.Value;
            onDisk.Entry(i).Group = entry.Group;
            continue;
        }
        const int last = onDisk.UpperBound();
        // A trailing empty entry, like the one a new table starts with, is reused instead of
        // leaving a blank line before the new setting.
        const bool lastEmpty = onDisk.Entry(last).Name.isEmpty() && onDisk.Entry(last).Value.isEmpty();
        const int at = lastEmpty ? last : last + 1;
        onDisk.Resize(at);
        onDisk.Entry(at) = entry;
    }
}

bool SameSettings(const SettingsTable& a, const SettingsTable& b)
{
    std::vector<const SettingEntry*> left;
    std::vector<const SettingEntry*> right;
    for (int i = 1; i <= a.UpperBound(); ++i)
        if (!a.Entry(i).Name.isEmpty())
            left.push_back(&a.Entry(i));
    for (int i = 1; i <= b.UpperBound(); ++i)
        if (!b.Entry(i).Name.isEmpty())
            right.push_back(&b.Entry(i));
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i]->Name != right[i]->Name || left[i]->Value != right[i]->Value
            || left[i]->Group != right[i]->Group)
            return false;
    return true;
}

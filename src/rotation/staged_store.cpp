/*
 * Keep and Write fill a map keyed by lower-cased key path and name, which Read consults before the
 * wrapped store. Write also appends to an ordered list that WriteTo replays into another store
 * inside one batch.
 */
#include "rotation/staged_store.h"

StagedStore::Id StagedStore::IdOf(const QString& keyPath, const QString& name)
{
    // The store's names ignore letter case.
    return { keyPath.toLower(), name.toLower() };
}

void StagedStore::Keep(const QString& keyPath, const QString& name)
{
    m_kept[IdOf(keyPath, name)] = m_store.Read(keyPath, name);
}

std::optional<StoreValue> StagedStore::Read(const QString& keyPath, const QString& name) const
{
    const auto kept = m_kept.find(IdOf(keyPath, name));
    if (kept != m_kept.end())
        return kept->second;
    return m_store.Read(keyPath, name);
}

bool StagedStore::Write(const QString& keyPath, const QString& name, const StoreValue& value)
{
    m_kept[IdOf(keyPath, name)] = value;
    m_writes.push_back({ keyPath, name, value });
    return true;
}

bool StagedStore::WriteTo(UserStore& store) const
{
    store.BeginBatch();
    bool written = true;
    for (const Noted& write : m_writes)
        written = store.Write(write.keyPath, write.name, write.value) && written;
    return store.EndBatch() && written;
}

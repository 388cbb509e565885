// The store as a rotation step sees it between reading and writing: values
// read under the lock are kept, writes are only noted, and nothing reaches
// the file until the step hands them over at its end. A step whose desktop
// call failed then leaves the store as it was.
#pragma once

#include "core/user_store.h"

#include <map>
#include <utility>
#include <vector>

class StagedStore : public UserStore {
public:
    explicit StagedStore(const UserStore& store)
        : m_store(store)
    {
    }

    // Reads the value from the store now and keeps it for later reads.
    void Keep(const QString& keyPath, const QString& name);

    std::optional<StoreValue> Read(const QString& keyPath, const QString& name) const override;
    bool Write(const QString& keyPath, const QString& name, const StoreValue& value) override;

    // Writes the noted values to the store, in the order they were written,
    // in one batch; false when the store failed.
    bool WriteTo(UserStore& store) const;
    bool Empty() const { return m_writes.empty(); }

private:
    using Id = std::pair<QString, QString>;
    static Id IdOf(const QString& keyPath, const QString& name);

    const UserStore& m_store;
    std::map<Id, std::optional<StoreValue>> m_kept;
    struct Noted {
        QString keyPath;
        QString name;
        StoreValue value;
    };
    std::vector<Noted> m_writes;
};

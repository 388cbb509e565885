// The per-user store that stands in for the registry: typed values under key
// paths such as "Control Panel\Desktop".
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct StoreValue {
    enum class Type { Text, Number } type = Type::Text;
    QString text;
    std::uint32_t number = 0;

    static StoreValue Text(QString t) { return { Type::Text, std::move(t), 0 }; }
    static StoreValue Number(std::uint32_t n) { return { Type::Number, {}, n }; }
    bool operator==(const StoreValue&) const = default;
};

class UserStore {
public:
    virtual ~UserStore() = default;
    // The value under key path and name; nothing when the key or value is missing.
    virtual std::optional<StoreValue> Read(const QString& keyPath, const QString& name) const = 0;
    // Creates the key when missing and sets the value; false when it could not be stored.
    virtual bool Write(const QString& keyPath, const QString& name, const StoreValue& value) = 0;

    // Between these two, a store may gather the writes and keep them in one
    // go at EndBatch (false when that failed); reads in between see them.
    // Batches nest: the outermost end stores. By default every write is
    // stored at once.
    virtual void BeginBatch() { }
    virtual bool EndBatch() { return true; }
};

// A batch of the store's writes for as long as this object lives.
class UserStoreBatch {
public:
    explicit UserStoreBatch(UserStore& store)
        : m_store(store)
    {
        m_store.BeginBatch();
    }
    ~UserStoreBatch() { m_store.EndBatch(); }
    UserStoreBatch(const UserStoreBatch&) = delete;
    UserStoreBatch& operator=(const UserStoreBatch&) = delete;

private:
    UserStore& m_store;
};

// What the log-on start runs: the log-on step alone, or the tray, which
// takes that step first and then keeps the wallpaper rotating.
enum class AutostartCommand { LogonStep, Tray };

// Switches the desktop's log-on start of the application on or off.
class AutostartService {
public:
    virtual ~AutostartService() = default;
    virtual bool SetEnabled(bool enabled, AutostartCommand command) = 0;
};

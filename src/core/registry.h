// The registry operations and per-user application values, over the per-user
// store. All of them are best effort: failures are ignored, never reported.
#pragma once

#include "core/user_store.h"

#include <QString>
#include <cstdint>

namespace RegistryKeys {
inline const QString Desktop = QStringLiteral("Control Panel\\Desktop");
inline const QString Run = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString AppSetting = QStringLiteral("Software\\Backdropcycle\\Setting");
inline const QString CurrentImage = QStringLiteral("CurrentImage");
inline const QString CurrentPath = QStringLiteral("CurrentPath");
inline const QString RotateEvery = QStringLiteral("Rotate Every");
inline const QString PicturePerMonitor = QStringLiteral("Picture Per Monitor");
inline const QString RandomOrder = QStringLiteral("Random Order");
inline const QString CacheLimitMB = QStringLiteral("Cache Limit MB");
} // namespace RegistryKeys

class Registry {
public:
    // The autostart service may be null (tests, tools): the Run value is then
    // only stored.
    explicit Registry(UserStore& store, AutostartService* autostart = nullptr)
        : m_store(store)
        , m_autostart(autostart)
    {
    }

    // The store underneath, for a caller that batches its writes.
    UserStore& Store() const { return m_store; }

    // Writes a text value; the desktop key always exists on a real desktop,
    // so it is created here when the store does not hold it yet.
    void WriteRegistryString(const QString& subKey, const QString& valueName, const QString& text);
    // Writes value as text when type is 1; any other type writes nothing.
    // Returns 0 on success, 1 when the store failed (callers ignore it).
    int SetUserRegistryValue(const QString& subKey, const QString& valueName, const QString& value, int type);
    // The start-with-log-on value; non-empty data also switches the desktop's
    // autostart entry on, empty data switches it off, except that while
    // "Rotate Every" is not 0 the entry is on and starts the tray.
    void SetRunValue(const QString& valueName, const QString& data);
    // A text value as stored, a number as its decimal text, "" otherwise.
    QString ReadUserRegistryString(const QString& subKey, const QString& valueName) const;

    QString GetCurrentImage() const;
    void SetCurrentImage(const QString& text);
    void SetCurrentPath(const QString& text);

    // "Rotate Every" as stored, in seconds; 0 (off) when missing or not a number.
    std::uint32_t GetRotateEvery() const;
    // Stores it as a number, and the log-on entry follows: the tray while
    // rotating, else what the start-with-log-on value asks for.
    void SetRotateEvery(std::uint32_t seconds);

    // "Picture Per Monitor": whether a rotation step gives every monitor a
    // picture of its own. Off when missing, 0 or not a number.
    bool GetPicturePerMonitor() const;
    void SetPicturePerMonitor(bool on);

    // "Random Order": whether a rotation step takes the ticked pictures in a
    // shuffled round instead of in turn. Off when missing, 0 or not a number.
    bool GetRandomOrder() const;
    void SetRandomOrder(bool on);

    // "Cache Limit MB": how large the bitmap cache may grow, in megabytes;
    // fallback when missing, 0 or not a number.
    std::uint32_t GetCacheLimitMB(std::uint32_t fallback) const;

private:
    std::uint32_t ReadNumber(const QString& valueName) const;
    // Sets the desktop's log-on entry from both values as stored.
    void UpdateLogonEntry();

    UserStore& m_store;
    AutostartService* m_autostart;
};

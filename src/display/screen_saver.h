// The screen-saver record in the per-user store, the desktop's screen-saver
// host that follows it, and the state of the two buttons that depend on it.
#pragma once

#include <QString>
#include <cstdint>

class Registry;
class ScreenSaverHost;

namespace ScreenSaverValues {
inline const QString Program = QStringLiteral("SCRNSAVE.EXE");
inline const QString TimeOut = QStringLiteral("ScreenSaveTimeOut");
inline const QString Active = QStringLiteral("ScreenSaveActive");
inline const QString WithLock = QStringLiteral("ScreenSaveWithLock");
} // namespace ScreenSaverValues

namespace ScreenSaverTexts {
inline const QString SetButton = QStringLiteral("Set Scree&n Saver");
inline const QString RemoveButton = QStringLiteral("No Scree&n Saver");
} // namespace ScreenSaverTexts

class ScreenSaver {
public:
    // The host may be null: only the record is written then.
    ScreenSaver(Registry& registry, ScreenSaverHost* host, QString exePath)
        : m_registry(registry)
        , m_host(host)
        , m_exePath(std::move(exePath))
    {
    }

    void SetHost(ScreenSaverHost* host) { m_host = host; }

    // The executable's full path.
    QString GetAppExePath() const { return m_exePath; }
    // Brings the host in line, then writes the record (exePath "" with 0 and
    // 0 removes the application). When the host refuses (its file damaged,
    // read-only or missing behind a link), the record stays as it was and
    // the result is the host's complaint; "" when it had none. The record
    // itself is best effort. Installing without a host that can run the
    // program changes nothing and says what to install.
    QString SetScreenSaverSettings(const QString& exePath, std::int16_t timeout, std::int16_t lockValue);
    QString GetScreenSaverPath() const;
    // What the user should know after installing; "" when nothing.
    QString HostNotice() const;

    // The screen-saver button: its caption, and its tag (true: a press
    // installs, false: a press removes). Compared letter for letter.
    struct ButtonState {
        QString Caption;
        bool Tag = true;
    };
    ButtonState CurrentButtonState() const;

private:
    Registry& m_registry;
    ScreenSaverHost* m_host;
    QString m_exePath;
};

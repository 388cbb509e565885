// The desktop's autostart entry that runs a log-on pass of the application:
// ~/.config/autostart/Backdropcycle.desktop.
#pragma once

#include "core/user_store.h"

#include <QString>

class XdgAutostart : public AutostartService {
public:
    XdgAutostart(QString entryPath, QString executablePath)
        : m_entryPath(std::move(entryPath))
        , m_executablePath(std::move(executablePath))
    {
    }

    // Writes the entry; off keeps the file with Hidden=true so the desktop
    // skips it. False when the entry could not be written (or the executable
    // path cannot be put on an Exec line at all).
    bool SetEnabled(bool enabled, AutostartCommand command) override;

    // The entry's text for the given state.
    static QString EntryText(
        const QString& executablePath, bool enabled, AutostartCommand command = AutostartCommand::LogonStep);
    // The executable path quoted for an Exec line.
    static QString QuoteExec(const QString& path);

private:
    QString m_entryPath;
    QString m_executablePath;
};

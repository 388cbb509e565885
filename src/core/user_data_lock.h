// The per-user advisory lock that every read-modify-write of the settings
// file and the per-user store takes, in every process of the user: the
// window, the log-on step, the tray and --next.
#pragma once

#include <QString>

class UserDataLock {
public:
    // Waits for the lock on the file at lockPath (made when missing) for at
    // most timeoutMs. A process that already holds it takes it again at once,
    // so a step under the lock can call writers that lock for themselves. An
    // empty path locks nothing and counts as held (tests, tools).
    explicit UserDataLock(const QString& lockPath, int timeoutMs = DefaultTimeoutMs);
    ~UserDataLock();
    UserDataLock(const UserDataLock&) = delete;
    UserDataLock& operator=(const UserDataLock&) = delete;

    // False when another process kept the lock past the time-out, or when
    // the lock file cannot be opened or made (Failure says why). Nothing is
    // ever done unlocked.
    bool Held() const { return m_held; }

    // Why the lock could not be taken at all, naming its file ("cannot open
    // the lock file ...: Permission denied"); empty when it is held or only
    // timed out. The first failure for a file is also written to standard
    // error, once in each process.
    const QString& Failure() const { return m_failure; }

    // Long enough for another process to convert a large picture and hand it
    // to a slow desktop; short enough that a hung one never hangs the rest.
    static constexpr int DefaultTimeoutMs = 30000;

private:
    QString m_path;
    QString m_failure;
    bool m_held = false;
};

// A lock held for as long as this object lives, never waited for: the
// tray's proof that it is the only one of the user.
class InstanceLock {
public:
    explicit InstanceLock(const QString& lockPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds it, or when its file cannot be
    // opened (Failure says why).
    bool Held() const { return m_fd >= 0; }
    // As UserDataLock::Failure, but not written anywhere.
    const QString& Failure() const { return m_failure; }

private:
    int m_fd = -1;
    QString m_failure;
};

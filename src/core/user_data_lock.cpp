#include "core/user_data_lock.h"

#include "core/private_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

int OpenLockFile(const QString& path)
{
    PrivateFiles::MakeFolder(QFileInfo(path).absolutePath());
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

QString FailureText(const char* what, const QString& path, int error)
{
    return QStringLiteral("cannot %1 the lock file %2: %3")
        .arg(QLatin1String(what), QDir::toNativeSeparators(path),
            QString::fromLocal8Bit(std::strerror(error)));
}

// Said once for each lock file, however many writers of this process meet it.
void ReportOnce(const QString& path, const QString& failure)
{
    static std::mutex mutex;
    static std::set<QString> reported;
    std::lock_guard guard(mutex);
    if (!reported.insert(path).second)
        return;
    std::fprintf(stderr, "Backdropcycle: %s; nothing is changed while it cannot be taken.\n",
        failure.toLocal8Bit().constData());
}

// flock belongs to an open file, not to a process: a second open in the same
// process would wait for itself. So the process keeps one open file per lock
// path and counts how deep it is held.
struct HeldLock {
    int fd = -1;
    int depth = 0;
};
std::mutex& TableMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<QString, HeldLock>& Table()
{
    static std::map<QString, HeldLock> table;
    return table;
}
// Serialises threads of this process that want the same lock; flock itself
// does not tell them apart. One per lock file: a thread holding the desktop
// lock must not keep another thread from the file lock.
std::recursive_mutex& ProcessMutex(const QString& path)
{
    static std::mutex tableMutex;
    static std::map<QString, std::unique_ptr<std::recursive_mutex>> mutexes;
    std::lock_guard guard(tableMutex);
    std::unique_ptr<std::recursive_mutex>& mutex = mutexes[path];
    if (!mutex)
        mutex = std::make_unique<std::recursive_mutex>();
    return *mutex;
}

} // namespace

UserDataLock::UserDataLock(const QString& lockPath, int timeoutMs)
    : m_path(lockPath)
{
    if (m_path.isEmpty()) {
        m_held = true;
        return;
    }
    ProcessMutex(m_path).lock();
    {
        std::lock_guard guard(TableMutex());
        HeldLock& held = Table()[m_path];
        if (held.depth > 0) {
            ++held.depth;
            m_held = true;
            return;
        }
    }
    const int fd = OpenLockFile(m_path);
    if (fd < 0) {
        const int error = errno;
        // Another process (run as root with this HOME, say) may well be able
        // to open it and hold it: going ahead unlocked would race it.
        m_failure = FailureText("open", m_path, error);
        ReportOnce(m_path, m_failure);
        ProcessMutex(m_path).unlock();
        return;
    }
    // Polled rather than blocking, so a process that hangs with the lock
    // costs the others a clear failure after the time-out, never a hang.
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 2;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            m_failure = FailureText("lock", m_path, error);
            ReportOnce(m_path, m_failure);
        }
        if (!m_failure.isEmpty() || clock.elapsed() >= timeoutMs) {
            ::close(fd);
            ProcessMutex(m_path).unlock();
            return;
        }
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, 50);
    }
    std::lock_guard guard(TableMutex());
    Table()[m_path] = HeldLock { fd, 1 };
    m_held = true;
}

UserDataLock::~UserDataLock()
{
    if (m_path.isEmpty() || !m_held)
        return;
    {
        std::lock_guard guard(TableMutex());
        auto it = Table().find(m_path);
        if (it != Table().end() && --it->second.depth == 0) {
            // Closing the file releases the lock.
            ::close(it->second.fd);
            Table().erase(it);
        }
    }
    ProcessMutex(m_path).unlock();
}

InstanceLock::InstanceLock(const QString& lockPath)
{
    const int fd = OpenLockFile(lockPath);
    if (fd < 0) {
        const int error = errno;
        m_failure = FailureText("open", lockPath, error);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK)
            m_failure = FailureText("lock", lockPath, error);
        ::close(fd);
        return;
    }
    m_fd = fd;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

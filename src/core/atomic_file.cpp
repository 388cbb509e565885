#include "core/atomic_file.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {
// Every byte must reach the file: a short write is retried and a failure
// (EFBIG, ENOSPC) is reported, never taken for success.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

mode_t ModeFor(const QByteArray& target, Access access)
{
    struct stat existing { };
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (access == Access::OwnerOnly)
        return exists ? existing.st_mode & 07700 : 0600;
    if (exists)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

Writer::Writer(const QString& path, Access access)
    : m_access(access)
{
    // A file kept elsewhere behind a link is replaced where it lives, so the
    // link survives.
    const QFileInfo info(path);
    m_target = QFile::encodeName(info.isSymLink() ? info.canonicalFilePath() : path);
    if (m_target.isEmpty())
        return;
    m_temp = TempPattern(m_target);
    // mkstemp makes the file 0600 whatever the umask says.
    m_fd = ::mkstemp(m_temp.data());
    m_ok = m_fd >= 0;
}

Writer::~Writer()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temp.constData());
    }
}

void Writer::Append(const char* data, qsizetype size)
{
    m_ok = m_ok && WriteAll(m_fd, data, size);
}

bool Writer::Commit(bool durable)
{
    if (m_fd < 0)
        return false;
    bool ok = m_ok && ::fchmod(m_fd, ModeFor(m_target, m_access)) == 0;
    ok = ok && (!durable || ::fsync(m_fd) == 0);
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    ok = ok && ::rename(m_temp.constData(), m_target.constData()) == 0;
    if (!ok)
        ::unlink(m_temp.constData());
    return ok;
}

bool IsReadOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return false;
    // The superuser passes the access test whatever the mode says, so a
    // file without any write bit counts as read-only for everyone.
    return (st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0;
}

QByteArray TempPattern(const QByteArray& base)
{
    return base + ".bdc-tmp-" + QByteArray::number(static_cast<qint64>(::getpid())) + "-XXXXXX";
}

namespace {
bool WriterIsGone(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    // EPERM means a process of another user holds the id: it is running.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

int RemoveLeftovers(const QString& folder, bool recursive)
{
    static const QRegularExpression unfinished(QStringLiteral("\\.bdc-tmp-(\\d{1,19})-[A-Za-z0-9]{6}$"));
    int removed = 0;
    QDirIterator it(folder, { QStringLiteral("*.bdc-tmp-*") }, QDir::Files | QDir::Hidden | QDir::System,
        recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // A link is never one of ours: mkstemp makes plain files.
        if (info.isSymLink())
            continue;
        const QRegularExpressionMatch match = unfinished.match(info.fileName());
        if (!match.hasMatch() || !WriterIsGone(match.captured(1).toLongLong()))
            continue;
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    }
    return removed;
}

bool Write(const QString& path, const QByteArray& bytes, Access access)
{
    Writer writer(path, access);
    writer.Append(bytes.constData(), bytes.size());
    return writer.Commit();
}

} // namespace AtomicFile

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
    // A link found at the name is replaced, so its target's bits say nothing.
    struct stat existing { };
    const bool exists = ::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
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
    // The name itself is replaced, never what a link found there points to:
    // another user or program that planted a link in one of our folders
    // must not get a file of its choosing written. mkstemp creates the
    // temporary file with O_CREAT | O_EXCL, 0600 whatever the umask says,
    // and the rename replaces a link with the file.
    m_target = QFile::encodeName(path);
    if (m_target.isEmpty())
        return;
    m_temp = TempPattern(m_target);
    m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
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
    if (!ok) {
        // The caller may want to say why.
        const int error = errno;
        ::unlink(m_temp.constData());
        errno = error;
    }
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

QByteArray ProcessStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces and parentheses of its
    // own; the fields after the last ')' are plain numbers and letters.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // The start time (in clock ticks since boot) is field 22; the ones
    // after the name begin with field 3.
    constexpr int StartTimeField = 22 - 3;
    if (fields.size() <= StartTimeField)
        return {};
    const QByteArray start = fields.at(StartTimeField);
    bool ok = false;
    start.toULongLong(&ok);
    return ok ? start : QByteArray();
}

QByteArray TempPattern(const QByteArray& base)
{
    const qint64 pid = ::getpid();
    // Read once: a process keeps its start time.
    static const QByteArray start = ProcessStartTime(pid);
    QByteArray pattern = base + ".bdc-tmp-" + QByteArray::number(pid);
    if (!start.isEmpty())
        pattern += '-' + start;
    return pattern + "-XXXXXX";
}

namespace {
// start is the writer's start time from the file's name, empty in the names
// older versions wrote.
bool WriterIsGone(qint64 pid, const QByteArray& start)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    // EPERM means a process of another user holds the id: it is running.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    // The id may have been given to another process since the writer died;
    // its start time tells them apart. One that cannot be read (a process
    // hidden from us) counts as the writer, so nothing live is removed.
    const QByteArray running = start.isEmpty() ? QByteArray() : ProcessStartTime(pid);
    return !running.isEmpty() && running != start;
}
} // namespace

int RemoveLeftovers(const QString& folder, bool recursive)
{
    static const QRegularExpression unfinished(
        QStringLiteral("\\.bdc-tmp-(\\d{1,19})(?:-(\\d{1,20}))?-[A-Za-z0-9]{6}$"));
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
        if (!match.hasMatch() || !WriterIsGone(match.captured(1).toLongLong(), match.captured(2).toLatin1()))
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

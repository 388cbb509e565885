#include "core/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

mode_t ModeFor(const QByteArray& target)
{
    struct stat existing { };
    if (::stat(target.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

Writer::Writer(const QString& path)
{
    // A file kept elsewhere behind a link is replaced where it lives, so the
    // link survives.
    const QFileInfo info(path);
    m_target = QFile::encodeName(info.isSymLink() ? info.canonicalFilePath() : path);
    if (m_target.isEmpty())
        return;
    m_temp = m_target + ".XXXXXX";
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
    bool ok = m_ok && ::fchmod(m_fd, ModeFor(m_target)) == 0;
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

bool Write(const QString& path, const QByteArray& bytes)
{
    Writer writer(path);
    writer.Append(bytes.constData(), bytes.size());
    return writer.Commit();
}

} // namespace AtomicFile

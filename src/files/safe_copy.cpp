#include "files/safe_copy.h"

#include "core/atomic_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeCopy {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now, so that a failure of the close itself is seen.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

Result CopyData(int from, int to, const Progress& progress)
{
    char buffer[1 << 16];
    qint64 copied = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return Result::Copied;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Result::Failed;
        }
        const char* data = buffer;
        ssize_t left = got;
        while (left > 0) {
            const ssize_t put = ::write(to, data, static_cast<size_t>(left));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return Result::Failed;
            }
            data += put;
            left -= put;
        }
        copied += got;
        if (progress && !progress(copied))
            return Result::Cancelled;
    }
}

// Gives the finished temporary file its real name unless that name is
// taken. The name test and the rename are one step where the file system
// allows it, so a file that appears meanwhile is never replaced.
Result Publish(const QByteArray& temp, const QByteArray& target)
{
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Result::Copied;
    if (errno == EEXIST)
        return Result::TargetExists;
    if (errno != EINVAL && errno != ENOSYS)
        return Result::Failed;
    // File systems without that rename: a hard link also refuses a taken name.
    if (::link(temp.constData(), target.constData()) == 0) {
        ::unlink(temp.constData());
        return Result::Copied;
    }
    if (errno == EEXIST)
        return Result::TargetExists;
    return Result::Failed;
}

} // namespace

Result CopyInto(const QString& source, const QString& folder, const QString& name, const Progress& progress)
{
    const QByteArray sourcePath = QFile::encodeName(source);
    const QString folderSlash = folder.endsWith(u'/') ? folder : folder + u'/';
    const QByteArray target = QFile::encodeName(folderSlash + name);

    FileDescriptor in(::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    // A file that is there but may not be read is a failure the user hears
    // of; only a source that is not there (or is no file) passes in silence.
    if (in.Get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? Result::SourceMissing : Result::Failed;
    struct stat sourceInfo { };
    if (::fstat(in.Get(), &sourceInfo) != 0)
        return Result::Failed;
    if (!S_ISREG(sourceInfo.st_mode))
        return Result::SourceMissing;
    struct stat existing { };
    if (::lstat(target.constData(), &existing) == 0)
        return Result::TargetExists;

    // A dot name keeps the unfinished copy out of the folder's listing.
    QByteArray temp = AtomicFile::TempPattern(QFile::encodeName(folderSlash) + ".bdc-copy");
    FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return Result::Failed;
    const struct timespec times[2] = { sourceInfo.st_atim, sourceInfo.st_mtim };
    const Result copied = CopyData(in.Get(), out.Get(), progress);
    bool ok = copied == Result::Copied;
    ok = ok && ::fchmod(out.Get(), sourceInfo.st_mode & 0777) == 0;
    ok = ok && ::futimens(out.Get(), times) == 0;
    ok = out.Close() && ok;
    Result result = ok ? Publish(temp, target) : Result::Failed;
    if (copied == Result::Cancelled)
        result = Result::Cancelled;
    if (result != Result::Copied)
        ::unlink(temp.constData());
    return result;
}

} // namespace SafeCopy

// Writing a file so that readers see either the old or the whole new content.
#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Who may read the file once written. Kept: an existing file keeps its
// permission bits, a new one gets the usual ones. OwnerOnly (the per-user
// files and the bitmap cache): the group's and everyone else's bits are
// taken off, a new file is 0600; the temporary file is 0600 throughout.
enum class Access { Kept, OwnerOnly };

// Writes bytes to a temporary file beside path, flushes it to disk and
// renames it over path. A symbolic link found at path is replaced by the
// file; what it points to is never written. On any failure (a full disk, a
// read-only folder) the temporary file is removed, the previous file stays
// as it was, and false is returned (errno says why).
bool Write(const QString& path, const QByteArray& bytes, Access access = Access::Kept);

// True when path names an existing file that its mode or its owner keeps
// this user from writing. The rename in Write replaces such a file all the
// same, so a writer that must respect it asks first. A missing file is not
// read-only.
bool IsReadOnly(const QString& path);

// The mkstemp pattern for a file that is to become base: base followed by a
// marker, the writing process's id and start time, and six random
// characters. The marker and the id let a later start tell an unfinished
// file from everything else, and a file still being written from one left
// by a process that died; the start time tells the writer from a later
// process that was given the same id.
QByteArray TempPattern(const QByteArray& base);

// When the process with this id started, in clock ticks since boot, as the
// system gives it; empty when it is not running or cannot be looked at.
QByteArray ProcessStartTime(qint64 pid);

// Removes the unfinished files in folder (and its subfolders with
// recursive) whose writer is no longer running: what a crash or a kill in the
// middle of a write left behind. Files of running processes, and every other
// name, stay. Returns how many were removed.
int RemoveLeftovers(const QString& folder, bool recursive = false);

// The same in pieces, for files too large to build in memory first.
class Writer {
public:
    explicit Writer(const QString& path, Access access = Access::Kept);
    // Removes the temporary file unless Commit succeeded.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Appends bytes; a failure is remembered and reported by Commit.
    void Append(const char* data, qsizetype size);
    // Renames the finished file over path. With durable, the data reach the
    // disk first; without, a crash can leave a short file, which callers
    // must be able to tell from a whole one.
    bool Commit(bool durable = true);

private:
    QByteArray m_target;
    QByteArray m_temp;
    Access m_access = Access::Kept;
    int m_fd = -1;
    bool m_ok = false;
};

} // namespace AtomicFile

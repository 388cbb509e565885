#include "files/file_operations.h"

#include "core/media_files.h"
#include "files/desktop_trash.h"
#include "files/file_prompts.h"
#include "files/file_texts.h"
#include "media/list_mode.h"
#include "media/media_library.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Long work gives the event loop a turn about once a frame.
constexpr qint64 YieldEveryMs = 16;
// How often the progress of the copies is shown.
constexpr int ProgressEveryMs = 100;

// A bare name: nothing that could lead out of the folder it is joined to.
bool IsBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}
} // namespace

FileOperations::FileOperations(MediaLibrary& library, FilePrompts& prompts, std::function<void()> yield)
    : m_library(library)
    , m_prompts(&prompts)
    , m_yield(std::move(yield))
    , m_trash(DesktopTrash::MoveToTrash)
    , m_copies(std::make_unique<CopyQueue>(
          [this](const CopyQueue::Task& task, SafeCopy::Result result) { CopyFinished(task, result); }))
{
    m_progressTimer.setInterval(ProgressEveryMs);
    QObject::connect(&m_progressTimer, &QTimer::timeout, &m_reportContext, [this] { ShowProgress(); });
}

FileOperations::~FileOperations()
{
    // The copying thread stops (and removes its unfinished file) before
    // anything it reports to is gone.
    m_copies.reset();
}

bool FileOperations::ListShowsFolder() const
{
    return ShowsFolder(m_library.Mode());
}

bool FileOperations::AcceptsName(const QString& fileName) const
{
    // Pictures go to the picture list and music to the music list; a song
    // dropped on the pictures would be copied into the wrong folder.
    if (m_library.Mode() == ListMode::Images)
        return IsImageFile(fileName);
    if (m_library.Mode() == ListMode::Music)
        return IsMusicFile(fileName);
    return false;
}

void FileOperations::OpenBatch()
{
    if (m_batch.open)
        return;
    m_batch = Batch {};
    m_batch.open = true;
    m_batch.folder = m_library.CurrentFolder();
    m_batch.bytesAtStart = m_copies->BytesCopied();
}

FileOperations::AddOutcome FileOperations::AddFile(const QString& sourceFolder, const QString& fileName)
{
    if (!IsBareName(fileName) || !AcceptsName(fileName))
        return AddOutcome::Ignored;
    const QString folder = m_library.GetCurrentFolder();
    const QString source = (sourceFolder.endsWith(u'/') ? sourceFolder : sourceFolder + u'/') + fileName;
    OpenBatch();
    EndBatchLater();
    // Such a name would be copied but could never be kept ticked.
    if (HasControlCharacter(fileName)) {
        m_batch.refused << fileName;
        return AddOutcome::Refused;
    }
    if (QFile::exists(folder + fileName)) {
        m_batch.clashes << fileName;
        return AddOutcome::Exists;
    }
    // Only a source that is not there passes in silence; one that cannot
    // be looked at goes on to fail in the copy, where it is told.
    struct stat sourceInfo { };
    if (::stat(QFile::encodeName(source).constData(), &sourceInfo) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return AddOutcome::SourceMissing;
    } else {
        m_batch.bytesToCopy += sourceInfo.st_size;
    }
    m_copies->Add({ source, folder, fileName });
    if (!m_progressTimer.isActive())
        m_progressTimer.start();
    return AddOutcome::Queued;
}

void FileOperations::CopyFinished(const CopyQueue::Task& task, SafeCopy::Result result)
{
    switch (result) {
    case SafeCopy::Result::Copied:
        // The list may show another folder by now; that folder's next
        // reading lists the copy.
        if (ListShowsFolder() && AcceptsName(task.name) && m_library.GetCurrentFolder() == task.folder)
            ListCopy(task.name, task.folder + task.name);
        break;
    case SafeCopy::Result::TargetExists:
        // Taken in the meantime, or by something that is not a file.
        m_batch.clashes << task.name;
        break;
    case SafeCopy::Result::Failed:
        m_batch.failed << task.name;
        break;
    case SafeCopy::Result::SourceMissing:
    case SafeCopy::Result::Cancelled:
        break;
    }
    EndBatchIfDone();
}

void FileOperations::ListCopy(const QString& fileName, const QString& target)
{
    // A file removed behind the application's back still has its row.
    int row = m_library.FindSorted(fileName);
    if (row < 0)
        row = m_library.InsertSorted(fileName, true);
    else
        m_library.SetChecked(row, true);
    // The new row maps to the copy: the source may be on a disk that is
    // taken away, and a reload of the folder maps the name to it as well.
    m_library.ImagePaths().insert(fileName, target);
    m_library.ResetScrollRange();
    m_library.SetCurrentRow(row);
}

void FileOperations::ShowProgress()
{
    const qint64 done = m_copies->BytesCopied() - m_batch.bytesAtStart;
    m_prompts->Progress(
        FileTexts::CopyingInto(m_batch.folder), done, m_batch.bytesToCopy, [this] { CancelCopies(); });
}

void FileOperations::CancelCopies()
{
    m_copies->Cancel();
    EndBatchLater();
}

void FileOperations::EndBatchLater()
{
    if (m_endScheduled)
        return;
    m_endScheduled = true;
    QTimer::singleShot(0, &m_reportContext, [this] {
        m_endScheduled = false;
        EndBatchIfDone();
    });
}

void FileOperations::EndBatchIfDone()
{
    // Everything added together is told together, once its copies are done.
    if (!m_batch.open || m_batchDepth > 0 || m_copies->Pending() > 0)
        return;
    const Batch batch = std::exchange(m_batch, {});
    m_progressTimer.stop();
    m_prompts->ProgressEnded();
    if (!batch.clashes.isEmpty())
        m_prompts->Inform(FileTexts::AddTitle, FileTexts::ExistIn(batch.clashes, batch.folder));
    if (!batch.refused.isEmpty())
        m_prompts->Warn(FileTexts::AddTitle, FileTexts::Refused(batch.refused));
    if (!batch.failed.isEmpty())
        m_prompts->Warn(FileTexts::AddTitle, FileTexts::NotCopied(batch.failed, batch.folder));
}

void FileOperations::YieldOncePerFrame(QElapsedTimer& sinceYield)
{
    // The window paints and answers during long work, without a repaint
    // after every single file.
    if (sinceYield.elapsed() >= YieldEveryMs) {
        m_yield();
        sinceYield.restart();
    }
}

void FileOperations::SetFileAttribut(const QString& folder, const QString& fileName)
{
    Q_UNUSED(folder); // always the current folder
    if (!IsBareName(fileName))
        return;
    const QByteArray path = QFile::encodeName(m_library.GetCurrentFolder() + fileName);
    struct stat info { };
    // A link is left alone: its target may live anywhere, and removing the
    // link needs no right on the target.
    if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if ((info.st_mode & S_IWUSR) == 0)
        ::chmod(path.constData(), (info.st_mode & 07777) | S_IWUSR);
}

bool FileOperations::DeleteFile(const QString& fileName)
{
    if (!IsBareName(fileName))
        return false;
    const QString folder = m_library.GetCurrentFolder();
    const QByteArray path = QFile::encodeName(folder + fileName);
    struct stat info { };
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return true;
    // The trash keeps a wrong click undoable; a disk without one deletes.
    if (m_trash && m_trash(folder + fileName))
        return true;
    SetFileAttribut(folder, fileName);
    if (::unlink(path.constData()) == 0 || errno == ENOENT)
        return true;
    // The file stays, and so does its read-only protection.
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        ::chmod(path.constData(), info.st_mode & 07777);
    return false;
}

int FileOperations::RowOf(const QString& name, int from) const
{
    const int count = m_library.RowCount();
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        if (m_library.RowName(row) == name)
            return row;
    }
    return -1;
}

QStringList FileOperations::DeleteSelectedFiles()
{
    return DeleteFiles(m_library.CheckedNames());
}

QStringList FileOperations::DeleteFiles(const QStringList& names)
{
    QStringList failed;
    if (m_deleting || names.isEmpty())
        return failed;
    m_deleting = true;
    const QString folder = m_library.CurrentFolder();
    const ListMode mode = m_library.Mode();
    QElapsedTimer sinceYield;
    sinceYield.start();
    int hint = 0;
    // By name: rows ticked, added or moved while this runs are none of the
    // files the user confirmed.
    for (const QString& name : names) {
        // The user chose another folder or list meanwhile: its files are not
        // the ones that were asked about.
        if (m_library.CurrentFolder() != folder || m_library.Mode() != mode)
            break;
        if (DeleteFile(name)) {
            // The names come in list order, so the next one is usually found
            // right where the last one was taken out.
            hint = RowOf(name, hint);
            if (hint >= 0)
                m_library.RemoveRow(hint);
            hint = std::max(hint, 0);
            m_library.ImagePaths().remove(name);
            m_library.ResetScrollRange();
        } else {
            failed << name;
        }
        YieldOncePerFrame(sinceYield);
    }
    m_deleting = false;
    return failed;
}

void FileOperations::DeleteCommand()
{
    if (m_deleting || !ListShowsFolder())
        return;
    const QStringList asked = m_library.CheckedNames();
    if (asked.isEmpty())
        return;
    const QString question
        = asked.size() == 1 ? FileTexts::DeleteOne(asked.first()) : FileTexts::DeleteSeveral(asked);
    if (!m_prompts->AskYesNo(FileTexts::DeleteTitle, question))
        return;
    // The rows still ticked when the user answered, and only those the
    // question was about.
    const QSet<QString> askedSet(asked.begin(), asked.end());
    QStringList names;
    for (const QString& name : m_library.CheckedNames()) {
        if (askedSet.contains(name))
            names << name;
    }
    const QString folder = m_library.CurrentFolder();
    const QStringList failed = DeleteFiles(names);
    if (!failed.isEmpty())
        m_prompts->Warn(FileTexts::DeleteTitle, FileTexts::NotDeleted(failed, folder));
}

void FileOperations::DropFiles(const QStringList& paths)
{
    if (!ListShowsFolder())
        return;
    const QString folder = m_library.CurrentFolder();
    const ListMode mode = m_library.Mode();
    ++m_batchDepth;
    QElapsedTimer sinceYield;
    sinceYield.start();
    for (const QString& path : paths) {
        // The list now shows another folder: the rest of the drop was meant
        // for the one it was dropped on.
        if (m_library.CurrentFolder() != folder || m_library.Mode() != mode)
            break;
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            continue;
        AddFile(path.left(slash), path.mid(slash + 1));
        YieldOncePerFrame(sinceYield);
    }
    --m_batchDepth;
    EndBatchIfDone();
}

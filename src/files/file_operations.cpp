#include "files/file_operations.h"

#include "core/media_files.h"
#include "files/file_prompts.h"
#include "files/file_texts.h"
#include "files/safe_copy.h"
#include "media/list_modes.h"
#include "media/media_library.h"
#include "media/media_list_widget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Long work gives the event loop a turn about once a frame.
constexpr qint64 YieldEveryMs = 16;

// A bare name: nothing that could lead out of the folder it is joined to.
bool IsBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}
} // namespace

FileOperations::FileOperations(
    MediaLibrary& library, MediaListWidget& list, FilePrompts& prompts, std::function<void()> yield)
    : m_library(library)
    , m_list(list)
    , m_prompts(&prompts)
    , m_yield(std::move(yield))
{
}

bool FileOperations::ListShowsFolder() const
{
    const QString& mode = m_library.ListMode();
    return mode == ListModes::Images || mode == ListModes::Music;
}

bool FileOperations::AcceptsName(const QString& fileName) const
{
    // Pictures go to the picture list and music to the music list; a song
    // dropped on the pictures would be copied into the wrong folder.
    if (m_library.ListMode() == ListModes::Images)
        return IsImageFile(fileName);
    if (m_library.ListMode() == ListModes::Music)
        return IsMusicFile(fileName);
    return false;
}

FileOperations::AddOutcome FileOperations::AddFile(const QString& sourceFolder, const QString& fileName)
{
    if (!IsBareName(fileName) || !AcceptsName(fileName))
        return AddOutcome::Ignored;
    const QString folder = m_library.CurrentFolder();
    const QString source = (sourceFolder.endsWith(u'/') ? sourceFolder : sourceFolder + u'/') + fileName;
    const QString target = m_library.GetCurrentFolder() + fileName;
    if (QFile::exists(target)) {
        m_prompts->Inform(FileTexts::AddTitle, FileTexts::ExistsIn(fileName, folder));
        return AddOutcome::Exists;
    }
    switch (SafeCopy::CopyInto(source, m_library.GetCurrentFolder(), fileName)) {
    case SafeCopy::Result::Copied:
        break;
    case SafeCopy::Result::SourceMissing:
        return AddOutcome::SourceMissing;
    case SafeCopy::Result::TargetExists:
        // Taken in the meantime, or by something that is not a file.
        m_prompts->Inform(FileTexts::AddTitle, FileTexts::ExistsIn(fileName, folder));
        return AddOutcome::Exists;
    case SafeCopy::Result::Failed:
        if (m_failedCopies.isEmpty()) {
            m_failedFolder = folder;
            QTimer::singleShot(0, &m_reportContext, [this] { ReportCopyFailures(); });
        }
        m_failedCopies << fileName;
        return AddOutcome::CopyFailed;
    }
    // The new row maps to the copy: the source may be on a disk that is
    // taken away, and a reload of the folder maps the name to it as well.
    const int row = m_list.InsertSorted(fileName, true);
    m_library.ImagePaths().insert(fileName, target);
    m_library.ResetScrollRange();
    m_list.setCurrentRow(row);
    return AddOutcome::Added;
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

void FileOperations::ReportCopyFailures()
{
    // A batch reports once, at its end.
    if (m_batchDepth > 0 || m_failedCopies.isEmpty())
        return;
    const QStringList names = std::exchange(m_failedCopies, {});
    m_prompts->Warn(FileTexts::AddTitle, FileTexts::NotCopied(names, m_failedFolder));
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
    SetFileAttribut(folder, fileName);
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

QStringList FileOperations::DeleteSelectedFiles()
{
    QStringList failed;
    if (m_deleting || m_list.count() == 0)
        return failed;
    m_deleting = true;
    const QString folder = m_library.CurrentFolder();
    const QString mode = m_library.ListMode();
    // The number of deletions is fixed at the start; rows ticked meanwhile
    // wait for the next time.
    const int count = m_list.CheckedTexts().size();
    int from = 0;
    QElapsedTimer sinceYield;
    sinceYield.start();
    for (int done = 0; done < count; ++done) {
        int row = from;
        while (row < m_list.count() && !m_list.IsChecked(row))
            ++row;
        if (row >= m_list.count())
            break;
        const QString name = m_list.RowText(row);
        if (DeleteFile(name)) {
            delete m_list.takeItem(row);
            m_library.ImagePaths().remove(name);
            m_library.ResetScrollRange();
        } else {
            failed << name;
            from = row + 1;
        }
        YieldOncePerFrame(sinceYield);
        // The user chose another folder or list meanwhile: its rows are not
        // the ones that were asked about.
        if (m_library.CurrentFolder() != folder || m_library.ListMode() != mode)
            break;
    }
    m_deleting = false;
    return failed;
}

void FileOperations::DeleteCommand()
{
    if (m_deleting || !ListShowsFolder())
        return;
    const QStringList checked = m_list.CheckedTexts();
    if (checked.isEmpty())
        return;
    const QString question
        = checked.size() == 1 ? FileTexts::DeleteOne(checked.first()) : FileTexts::DeleteSeveral;
    if (!m_prompts->AskYesNo(FileTexts::DeleteTitle, question))
        return;
    const QString folder = m_library.CurrentFolder();
    const QStringList failed = DeleteSelectedFiles();
    if (!failed.isEmpty())
        m_prompts->Warn(FileTexts::DeleteTitle, FileTexts::NotDeleted(failed, folder));
}

void FileOperations::DropFiles(const QStringList& paths)
{
    if (!ListShowsFolder())
        return;
    const QString folder = m_library.CurrentFolder();
    const QString mode = m_library.ListMode();
    ++m_batchDepth;
    QElapsedTimer sinceYield;
    sinceYield.start();
    for (const QString& path : paths) {
        // The list now shows another folder: the rest of the drop was meant
        // for the one it was dropped on.
        if (m_library.CurrentFolder() != folder || m_library.ListMode() != mode)
            break;
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            continue;
        AddFile(path.left(slash), path.mid(slash + 1));
        YieldOncePerFrame(sinceYield);
    }
    --m_batchDepth;
    ReportCopyFailures();
}

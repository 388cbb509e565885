// Growing and pruning the current folder from the main list: files copied
// in (from the folder browser or dropped on the list) and the ticked rows
// deleted. The list, its name-to-path map and the scroll bar stay in step.
#pragma once

#include "files/copy_queue.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class FilePrompts;
class QElapsedTimer;
class MediaLibrary;

class FileOperations {
public:
    enum class AddOutcome { Queued, Ignored, Refused, Exists, SourceMissing };
    // Moves a file to the desktop's trash; false when it could not (no
    // trash on the file's disk, no right to move it).
    using Trash = std::function<bool(const QString& path)>;

    // yield gives the event loop a turn during long work.
    FileOperations(MediaLibrary& library, FilePrompts& prompts, std::function<void()> yield);
    // Stops a copy under way; no half file ever takes its real name.
    ~FileOperations();

    // Copies sourceFolder/fileName into the current folder on the copying
    // thread; once whole it is listed, ticked and current. A name of another
    // kind than the list shows is ignored, a missing source is passed over
    // in silence. Name clashes, names refused and copies that fail are told
    // once for everything added together (one Add, one drop).
    AddOutcome AddFile(const QString& sourceFolder, const QString& fileName);
    // Copies asked for that have not ended yet.
    bool Copying() const { return m_copies->Pending() > 0; }
    // Stops the copy under way and drops the waiting ones.
    void CancelCopies();

    // Deletes one file of the current folder, read-only or not: to the
    // trash where its disk has one, else for good. True when the file is
    // gone (or was never there); a file that stays keeps its mode bits.
    bool DeleteFile(const QString& fileName);
    // Lets the owner delete a file of the current folder: adds the owner's
    // write permission, never anything for group or others.
    void SetFileAttribut(const QString& folder, const QString& fileName);
    // Deletes the named files of the current folder and removes their rows,
    // giving the event loop a turn about once a frame. A file that cannot
    // be deleted keeps its row; the names of those are returned.
    QStringList DeleteFiles(const QStringList& names);
    // The files of the rows ticked now.
    QStringList DeleteSelectedFiles();

    // Where the messages go (tests answer them themselves).
    void SetPrompts(FilePrompts& prompts) { m_prompts = &prompts; }
    void SetTrash(Trash trash) { m_trash = std::move(trash); }
    void SetCopy(CopyQueue::Copy copy) { m_copies->SetCopy(std::move(copy)); }

    // The list menu's "Delete": asks once, then deletes the files that were
    // ticked when the user answered.
    void DeleteCommand();
    // Files dropped on the list, in the order of the drop.
    void DropFiles(const QStringList& paths);

private:
    // What one Add or one drop comes to, told when its last copy has ended.
    struct Batch {
        bool open = false;
        QString folder;
        QStringList clashes;
        QStringList refused;
        QStringList failed;
        qint64 bytesAtStart = 0;
        qint64 bytesToCopy = 0;
    };

    bool ListShowsFolder() const;
    bool AcceptsName(const QString& fileName) const;
    void OpenBatch();
    void EndBatchLater();
    void EndBatchIfDone();
    void CopyFinished(const CopyQueue::Task& task, SafeCopy::Result result);
    void ListCopy(const QString& fileName, const QString& target);
    // The row showing name, looked for from row `from` on (wrapping round);
    // -1 when none does.
    int RowOf(const QString& name, int from) const;
    void ShowProgress();
    void YieldOncePerFrame(QElapsedTimer& sinceYield);

    MediaLibrary& m_library;
    FilePrompts* m_prompts;
    std::function<void()> m_yield;
    Trash m_trash;
    QObject m_reportContext;
    QTimer m_progressTimer;
    Batch m_batch;
    int m_batchDepth = 0;
    bool m_endScheduled = false;
    bool m_deleting = false;
    std::unique_ptr<CopyQueue> m_copies;
};

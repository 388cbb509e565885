// Growing and pruning the current folder from the main list: files copied
// in (from the folder browser or dropped on the list) and the ticked rows
// deleted. The list, its name-to-path map and the scroll bar stay in step.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class FilePrompts;
class QElapsedTimer;
class MediaLibrary;
class MediaListWidget;

class FileOperations {
public:
    enum class AddOutcome { Added, Ignored, Exists, SourceMissing, CopyFailed };

    // yield gives the event loop a turn during long work.
    FileOperations(
        MediaLibrary& library, MediaListWidget& list, FilePrompts& prompts, std::function<void()> yield);

    // Copies sourceFolder/fileName into the current folder and lists it,
    // ticked and current. A name of another kind than the list shows is
    // ignored; a name already in the folder is told and nothing is copied;
    // a missing source is passed over in silence. Copies that fail are told
    // once, after the work at hand.
    AddOutcome AddFile(const QString& sourceFolder, const QString& fileName);
    // Deletes one file of the current folder, read-only or not. True when
    // the file is gone (or was never there).
    bool DeleteFile(const QString& fileName);
    // Lets the owner delete a file of the current folder: adds the owner's
    // write permission, never anything for group or others.
    void SetFileAttribut(const QString& folder, const QString& fileName);
    // Deletes the files of the ticked rows and removes their rows, giving
    // the event loop a turn about once a frame. A file that cannot be deleted keeps
    // its row; the names of those are returned.
    QStringList DeleteSelectedFiles();

    // Where the messages go (tests answer them themselves).
    void SetPrompts(FilePrompts& prompts) { m_prompts = &prompts; }

    // The list menu's "Delete": asks once, then deletes the ticked files.
    void DeleteCommand();
    // Files dropped on the list, in the order of the drop.
    void DropFiles(const QStringList& paths);

private:
    bool ListShowsFolder() const;
    bool AcceptsName(const QString& fileName) const;
    void ReportCopyFailures();
    void YieldOncePerFrame(QElapsedTimer& sinceYield);

    MediaLibrary& m_library;
    MediaListWidget& m_list;
    FilePrompts* m_prompts;
    std::function<void()> m_yield;
    QObject m_reportContext;
    QStringList m_failedCopies;
    QString m_failedFolder;
    int m_batchDepth = 0;
    bool m_deleting = false;
};

// A media list with its library over a private application folder, the
// file operations on it, and message boxes answered by the test.
#pragma once

#include "core/app_settings.h"
#include "files/file_operations.h"
#include "files/file_prompts.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/media_list_view.h"
#include "media/media_list_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <sys/fsuid.h>
#include <unistd.h>

// Every message shown, as "title|text", with the answer the test chose.
struct RecordingPrompts : FilePrompts {
    QStringList shown;
    bool answer = true;
    void Inform(const QString& title, const QString& text) override { shown << "info:" + title + "|" + text; }
    bool AskYesNo(const QString& title, const QString& text) override
    {
        shown << "ask:" + title + "|" + text;
        return answer;
    }
    void Warn(const QString& title, const QString& text) override { shown << "warn:" + title + "|" + text; }
    // The last progress shown, and the way to stop the copies it offered.
    qint64 progressDone = -1;
    qint64 progressTotal = -1;
    int progressEnded = 0;
    std::function<void()> cancel;
    void Progress(const QString&, qint64 done, qint64 total, std::function<void()> cancelCopies) override
    {
        progressDone = done;
        progressTotal = total;
        cancel = std::move(cancelCopies);
    }
    void ProgressEnded() override { ++progressEnded; }
};

// Turns the event loop until the copies under way have ended and been told
// (bounded, so a fault fails the test instead of hanging it).
inline bool SettleCopies(FileOperations& ops)
{
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !ops.Copying();
        },
        20000);
}

// File access as an ordinary user for the lifetime of the object, so that
// permission bits count even when the tests run as the superuser.
struct AsOrdinaryUser {
    bool root = ::geteuid() == 0;
    AsOrdinaryUser()
    {
        if (root) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~AsOrdinaryUser()
    {
        if (root) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
};

struct FileOpsFixture {
    QTemporaryDir dir;
    QString appFolder = Make(dir.path() + "/app/");
    AppSettings settings { appFolder + "Backdropcycle.ini" };
    MediaListWidget list;
    QLabel lblPath;
    QLabel pathLabel;
    QScrollBar scrollBar { Qt::Horizontal };
    MediaLibrary library { settings, appFolder };
    MediaListView view { library, list, lblPath, pathLabel, scrollBar };
    RecordingPrompts prompts;
    int yields = 0;
    FileOperations ops { library, prompts, [this] { ++yields; } };
    // Deleted files go here instead of the trash of whoever runs the tests.
    QStringList trashed;
    bool hasTrash = true;

    FileOpsFixture()
    {
        ops.SetTrash([this](const QString& path) {
            const QString to = dir.path() + "/trash-" + QString::number(trashed.size());
            if (!hasTrash || !QFile::rename(path, to))
                return false;
            trashed << QFileInfo(path).fileName();
            return true;
        });
        // Reachable for the ordinary user of AsOrdinaryUser.
        QFile::setPermissions(
            dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
    }
    static QString Make(const QString& folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
    // Shows folder in the given list mode.
    void Open(const QString& folder, ListMode mode = ListMode::Images)
    {
        library.SetMode(mode);
        library.RefreshFolder(folder);
    }
    // Drops the files and waits for their copies.
    void Drop(const QStringList& paths)
    {
        ops.DropFiles(paths);
        SettleCopies(ops);
        QCoreApplication::processEvents();
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.RowText(i) + (list.IsChecked(i) ? "+" : "-");
        return rows;
    }
};

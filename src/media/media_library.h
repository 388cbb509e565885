// The main list's libraries: pictures of the current folder, the pattern
// catalogue and music files; the list's mode, its rows with their check
// marks and current row, the current folder, the map from picture names to
// paths and the range of the scroll bar under the list. No widget: a view
// (MediaListView) shows this state and reports the user's changes back.
#pragma once

#include "media/list_mode.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

class AppSettings;

class MediaLibrary {
public:
    struct Row {
        QString name;
        bool checked = false;
    };

    // Hears every change of what the list shows.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void RowsReset() = 0;
        virtual void RowInserted(int row) = 0;
        virtual void RowRemoved(int row) = 0;
        virtual void CheckChanged(int row) = 0;
        virtual void CurrentRowChanged() = 0;
        virtual void FolderChanged() = 0;
        virtual void ScrollRangeChanged() = 0;
    };

    MediaLibrary(AppSettings& settings, QString appFolder);
    // One listener (or none); it must outlive the library or be unset.
    void SetListener(Listener* listener) { m_listener = listener; }

    ListMode Mode() const { return m_mode; }
    void SetMode(ListMode mode) { m_mode = mode; }

    // The current folder as it is shown: "" until first set; a chosen
    // folder ends in "/", a stored one is shown as stored.
    const QString& CurrentFolder() const { return m_folder; }
    void SetCurrentFolder(const QString& folder);
    // The caption in front of the folder: which kind of folder it is.
    const QString& FolderCaption() const { return m_folderCaption; }

    const QMap<QString, QString>& ImagePaths() const { return m_imagePaths; }
    // Where files copied in add their names.
    QMap<QString, QString>& ImagePaths() { return m_imagePaths; }
    void ClearImagePaths() { m_imagePaths.clear(); }

    // The current folder, or the default picture folder when there is none;
    // always ending in "/".
    QString GetCurrentFolder() const;
    // The application's Music/ folder, created when missing.
    QString GetDefaultMusicFolder() const;
    // Stores the folder as "Image Path" (Images) or "Music Path" (Music) and
    // writes the settings file; other modes store nothing.
    void SaveCurrentFolder(const QString& path);
    // The stored folder of the current mode, or its fallback (which is then
    // stored); it becomes the current folder with its caption. "" in
    // Patterns and None mode, and nothing changes.
    QString LoadCurrentFolder();

    void LoadImageList(const QString& folder, bool onlySelected);
    void LoadMusicList(const QString& folder, bool onlySelected);
    // Patterns 1 to 41, top to bottom, ticked from "Selected Patterns".
    void FillPatternList(bool onlySelected);
    // The current mode's list again, from the current folder.
    void ReloadList(bool onlySelected);
    // Makes folder the current folder ("/" appended), stores it, reloads the
    // list, resets the scroll range and prepares the bitmap cache folder.
    void RefreshFolder(const QString& folder);

    // The rows, top to bottom.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The name in a row, "" when there is no such row.
    QString RowName(int row) const;
    bool IsChecked(int row) const;
    // Rows that do not exist are passed over.
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);
    // The names of the checked rows, top to bottom.
    QStringList CheckedNames() const;
    void ClearRows();
    // The row whose name is exactly name in a list kept in sorted order
    // (case-insensitive, as the folders are listed), or -1 when none is.
    int FindSorted(const QString& name) const;
    // One row at its sorted place, after the rows equal to it; its index.
    int InsertSorted(const QString& name, bool checked);
    void RemoveRow(int row);

    // -1 when no row is current.
    int CurrentRow() const { return m_currentRow; }
    // A row that does not exist makes none current.
    void SetCurrentRow(int row);

    // The scroll bar's maximum (its minimum is 0, its step 1).
    int ScrollMaximum() const { return m_scrollMaximum; }
    // Maximum := row count - 1.
    void ResetScrollRange();
    // The scroll bar moved to value: the current row follows it (unless
    // the first row or none is current), and the current row alone is
    // ticked among it and its neighbours. Not recorded as a selection.
    void ScrollBarChanged(int value);
    // The full path of the picture in a row, "" when the name is unknown.
    QString PicturePathOfRow(int row) const;

private:
    void LoadFolderList(const QString& folder, bool onlySelected, bool (*accepts)(const QString&),
        ListMode finishedMode, bool withPaths);
    void SetRows(std::vector<Row> rows);
    // The index after every row that sorts before name or equal to it.
    int AfterEqualRows(const QString& name) const;
    QString SelectionOfCurrentFolder() const;

    AppSettings& m_settings;
    QString m_appFolder;
    Listener* m_listener = nullptr;
    ListMode m_mode = ListMode::Images;
    QString m_folder;
    QString m_folderCaption;
    std::vector<Row> m_rows;
    int m_currentRow = -1;
    int m_scrollMaximum = 0;
    QMap<QString, QString> m_imagePaths;
};

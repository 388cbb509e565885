// The main list's libraries: pictures of the current folder, the pattern
// catalogue and music files, the current folder and its label, the map from
// picture names to paths, and the scroll bar under the list.
#pragma once

#include "media/media_list_widget.h"

#include <QMap>
#include <QString>

class AppSettings;
class QLabel;
class QScrollBar;

class MediaLibrary {
public:
    MediaLibrary(AppSettings& settings, QString appFolder, MediaListWidget& list, QLabel& lblPath,
        QLabel& pathLabel, QScrollBar& scrollBar);

    // ListMode: "0" none or busy, "1" Images, "2" Patterns, "3" Music.
    const QString& ListMode() const { return m_mode; }
    void SetListMode(const QString& mode) { m_mode = mode; }

    // The current folder as the label shows it.
    QString CurrentFolder() const;
    const QMap<QString, QString>& ImagePaths() const { return m_imagePaths; }
    // Where files copied in add their names.
    QMap<QString, QString>& ImagePaths() { return m_imagePaths; }
    void ClearImagePaths() { m_imagePaths.clear(); }

    // The label's folder, or the default picture folder when it is empty;
    // always ending in "/".
    QString GetCurrentFolder() const;
    // The application's Music/ folder, created when missing.
    QString GetDefaultMusicFolder() const;
    // Stores the folder as "Image Path" (Images) or "Music Path" (Music) and
    // writes the settings file; other modes store nothing.
    void SaveCurrentFolder(const QString& path);
    // The stored folder of the current mode, or its fallback (which is then
    // stored); sets both labels. "" in Patterns and None mode.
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

    // Scroll bar: minimum 0, maximum row count - 1, small change 1.
    void ResetScrollRange();
    // The scroll bar moved: the current row follows it (unless the first
    // row or none is current), and the current row alone is ticked among it
    // and its neighbours. Not recorded as a selection.
    void ScrollBarChanged();
    // The full path of the picture in a row, "" when the name is unknown.
    QString PicturePathOfRow(int row) const;

private:
    void LoadFolderList(const QString& folder, bool onlySelected, bool (*accepts)(const QString&),
        const QString& finishedMode, bool withPaths);
    QString SelectionOfCurrentFolder() const;

    AppSettings& m_settings;
    QString m_appFolder;
    MediaListWidget& m_list;
    QLabel& m_lblPath;
    QLabel& m_pathLabel;
    QScrollBar& m_scrollBar;
    QString m_mode = QStringLiteral("1");
    QMap<QString, QString> m_imagePaths;
};

// Shows a MediaLibrary in the main window's controls: its rows in
// lstImages, its folder in lblPath with its caption in front, its range in
// the scroll bar; and hands what the user changes there (a check mark, the
// current row, the scroll bar) back to the library.
#pragma once

#include "media/media_library.h"

#include <QObject>

class MediaListWidget;
class QLabel;
class QScrollBar;

class MediaListView : public QObject, private MediaLibrary::Listener {
    Q_OBJECT
public:
    // The view shows the library at once and follows it until it is gone.
    MediaListView(MediaLibrary& library, MediaListWidget& list, QLabel& lblPath, QLabel& pathLabel,
        QScrollBar& scrollBar);
    ~MediaListView() override;

private:
    // MediaLibrary::Listener
    void RowsReset() override;
    void RowInserted(int row) override;
    void RowRemoved(int row) override;
    void CheckChanged(int row) override;
    void CurrentRowChanged() override;
    void FolderChanged() override;
    void ScrollRangeChanged() override;

    // The widget's own moves while it follows the library say nothing new.
    template <typename Change> void Follow(Change change);
    void ShowCurrentRow();

    MediaLibrary& m_library;
    MediaListWidget& m_list;
    QLabel& m_lblPath;
    QLabel& m_pathLabel;
    QScrollBar& m_scrollBar;
    bool m_following = false;
};

// frmFolder: a small window in which the user picks a folder (to make it the
// main window's current folder) or files (to copy them in). It never
// blocks: opening it returns at once, and the choice reaches the owner later
// through FolderBrowserOwner. Above every other window while open; made on
// first use and kept.
#pragma once

#include "browser/browser_drives.h"
#include "browser/folder_layout.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

class FolderBrowserOwner;
class QAction;
class QComboBox;
class FileListModel;
class QFileSystemModel;
class QFrame;
class QListView;
class QMenu;
class QPushButton;
class QTreeView;

class frmFolder : public QWidget {
    Q_OBJECT
public:
    // What the window asks of the desktop; tests hand in their own.
    struct Services {
        std::function<void()> OpenHelp;
        // A message with the critical-error icon and an OK button.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> Critical;
        // A message with the warning icon and an OK button.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> Warn;
        std::function<QList<BrowserDrive>()> Drives;
    };
    static Services DefaultServices();

    explicit frmFolder(QWidget* parentWindow = nullptr, Services services = DefaultServices());
    ~frmFolder() override;

    // Folder mode: the folder lists and the drive at startFolder, the file
    // list showing its files (unusable) through pattern ("*.bmp;*.gif").
    // Returns the folder list's folder.
    QString GetFolder(const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern);
    // File mode: as folder mode, with the file list usable and several rows
    // selectable. Returns the file list's current row ("" when none).
    QString GetFile(const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern);

    // 0 folder mode, 1 file mode.
    std::int16_t BrowseMode() const { return m_browseMode; }
    // The folder last chosen in the folder list, whose files are shown.
    const QString& FileListFolder() const { return m_fileFolder; }
    // The names of the shown files, top to bottom.
    QStringList FileNames() const;
    // The selected names, top to bottom.
    QStringList SelectedFiles() const;

    // A folder picked in the folder list (by click or keys).
    void SetFileListFolder(const QString& folder);
    // Drive1 changed to another drive.
    void Drive1_Change(int index);
    // 0 "&Cancel", 1 "&OK".
    void cmdOperation_Click(int index);

    QComboBox* Drive1() const { return m_drive; }
    QTreeView* Dir1() const { return m_dir; }
    QListView* File1() const { return m_file; }
    FileListModel* FileModel() const { return m_fileModel; }
    QFrame* imgSplitter() const { return m_splitter; }
    QFrame* picSplitter() const { return m_outline; }
    QPushButton* cmdOperation(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    QMenu* FileMenu() const { return m_fileMenu; }
    // "Select All" and "Select None", at indexes 0 and 1.
    QAction* PopupFileMenuItem(int index) const
    {
        return m_fileMenuItems.at(static_cast<std::size_t>(index));
    }
    // The splitter's left edge in twips.
    int SplitterLeft() const { return m_splitterLeft; }

signals:
    // The file list shows every file of its folder.
    void FileListLoaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Open(
        const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern, std::int16_t mode);
    void ShowFolderInTree(const QString& folder);
    void ScrollTreeTo(const QModelIndex& index);
    void ShowFileListMode();
    void PlaceBesideOwner();
    void SelectDriveOf(const QString& folder);
    void ApplyLayout(const FolderLayout::Geometry& g);
    bool SplitterEvent(QEvent* event);
    QString FolderListFolder() const;
    int TwipsWidth() const;
    int TwipsHeight() const;
    QRect ToPixels(const QRect& twips) const;

    Services m_services;
    FolderBrowserOwner* m_owner = nullptr;
    std::int16_t m_browseMode = 0;
    QList<BrowserDrive> m_drives;
    QString m_fileFolder;
    // The file list's patterns ("*.jpg"), from the opening.
    QStringList m_filePatterns;
    int m_splitterLeft = 0;
    // The splitter's left edge and the window width it was set for (twips).
    std::pair<int, int> m_splitterBase { 0, 0 };
    // The folder to keep in view while the tree loads; invalid once the
    // user scrolls or presses in the tree.
    QPersistentModelIndex m_scrollTarget;
    QTimer m_scrollTimer;
    bool m_dragging = false;

    QComboBox* m_drive = nullptr;
    QTreeView* m_dir = nullptr;
    QListView* m_file = nullptr;
    QFileSystemModel* m_dirModel = nullptr;
    FileListModel* m_fileModel = nullptr;
    QFrame* m_splitter = nullptr;
    QFrame* m_outline = nullptr;
    std::array<QPushButton*, 2> m_buttons {};
    QMenu* m_fileMenu = nullptr;
    std::array<QAction*, 2> m_fileMenuItems {};
};

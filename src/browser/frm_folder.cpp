/*
 * Builds and drives the folder browser window: a drive combo box, a folder tree over
 * QFileSystemModel, a file list over FileListModel, a movable splitter and Cancel and OK buttons.
 * Open sets the mode, patterns and drives, puts the start folder in the tree and points the file
 * list at the tree's folder; after that, each change of the tree's current row calls
 * SetFileListFolder. FolderLayout computes the layout in twips, and ApplyLayout turns it into
 * pixels on each resize and when a splitter drag ends. OK closes the window first, then reports
 * the folder or each selected file to the owner. Messages, help and the drive list go through
 * Services.
 */
#include "browser/frm_folder.h"

#include "browser/browser_texts.h"
#include "browser/file_list_model.h"
#include "browser/folder_browser_owner.h"

#include "core/app_texts.h"
#include "core/help.h"
#include "core/screen_twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

namespace {

// Both the Base and the Button roles are set, so widgets that paint with either role show the
// colour.
void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

QString WithoutSlash(const QString& folder)
{
    // "/home/x/" becomes "/home/x", while "/" stays as it is.
    return folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
}

} // namespace

frmFolder::Services frmFolder::DefaultServices()
{
    Services services;
    // Without a program to open the guide, the user learns where it is.
    services.OpenHelp = [] {
        if (!OpenHelp())
            QMessageBox::information(QApplication::activeWindow(), AppTexts::Title, HelpNotOpenedMessage());
    };
    services.Critical = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
    };
    services.Warn = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text);
    };
    // Open calls this at each opening, so the drive list is fresh every time.
    services.Drives = [] { return BrowserDrives::Mounted(); };
    return services;
}

frmFolder::frmFolder(QWidget* parentWindow, Services services)
    : QWidget(parentWindow, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmFolder"));
    setWindowTitle(BrowserTexts::Caption);
    CreateControls();
    // A third of the design width: 10800 / 3 = 3600 twips. The base pairs it with 10800 so that
    // resizeEvent scales the splitter from there.
    m_splitterLeft = FolderLayout::FirstSplitterLeft(FolderLayout::DesignWidth);
    m_splitterBase = { m_splitterLeft, FolderLayout::DesignWidth };
    resize(Twips::ToPixels(FolderLayout::DesignWidth), Twips::ToPixels(FolderLayout::DesignHeight));
}

frmFolder::~frmFolder() = default;

void frmFolder::CreateControls()
{
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    m_drive->setAccessibleName(QStringLiteral("Drive"));
    SetBackground(m_drive, QColor(0xC0, 0xC0, 0xFF));
    // Only the user's choice emits activated; the code's own changes to the combo box are also
    // made under QSignalBlocker.
    connect(m_drive, &QComboBox::activated, this, &frmFolder::Drive1_Change);

    // Both lists load in the background, so a slow or hung network mount
    // never stops the window.
    m_dirModel = new QFileSystemModel(this);
    // Folders only, without "." and "..".
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirModel->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    m_dirModel->setRootPath(QStringLiteral("/"));
    m_dir = new QTreeView(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setAccessibleName(QStringLiteral("Folders"));
    m_dir->setModel(m_dirModel);
    // Only the name column is left shown.
    for (int column = 1; column < m_dirModel->columnCount(); ++column)
        m_dir->hideColumn(column);
    m_dir->header()->hide();
    // A name longer than the tree is wide can be scrolled to, not cut off.
    m_dir->header()->setStretchLastSection(false);
    m_dir->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_dir->setUniformRowHeights(true);
    SetBackground(m_dir, QColor(0xFF, 0xE0, 0xC0));
    // A folder that vanishes moves the tree's current row to a neighbour;
    // that is not the user's choice, so the file list stays where it is.
    connect(m_dir->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current, const QModelIndex& previous) {
            // The file list stays on its folder only when both its folder and the previous row's
            // folder are gone. Example: /a/b is shown and removed, and the tree moves on to /a/c;
            // b is gone on both counts, so the list keeps /a/b. Any other move with a valid row
            // follows the tree.
            const bool shownGone = !m_fileFolder.isEmpty() && !QFileInfo(m_fileFolder).isDir();
            const bool previousGone
                = !previous.isValid() || !QFileInfo(m_dirModel->filePath(previous)).isDir();
            if (current.isValid() && !(shownGone && previousGone))
                SetFileListFolder(m_dirModel->filePath(current));
            // Moved on with the keys: the tree is the user's now.
            if (m_scrollTarget.isValid() && current != QModelIndex(m_scrollTarget))
                m_scrollTarget = QPersistentModelIndex();
        });

    // The folders above the one shown are read in the background, and each
    // one read moves the rows below it: the folder is scrolled into view
    // again until the user takes over the tree.
    m_scrollTimer.setSingleShot(true);
    // The timer is started with a zero delay, so the scroll runs after the pending model updates
    // are handled.
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] {
        if (m_scrollTarget.isValid())
            ScrollTreeTo(m_scrollTarget);
    });
    const auto scrollAgain = [this] {
        if (m_scrollTarget.isValid())
            m_scrollTimer.start(0);
    };
    // Several of these signals in one pass restart the same single-shot timer and end in one
    // scroll.
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this, scrollAgain);
    connect(m_dirModel, &QFileSystemModel::layoutChanged, this, scrollAgain);
    connect(m_dirModel, &QFileSystemModel::rowsInserted, this, scrollAgain);
    const auto userTakesOver = [this] { m_scrollTarget = QPersistentModelIndex(); };
    // actionTriggered comes from user actions on the scroll bars, not from setValue, so the scroll
    // in ScrollTreeTo does not clear the target.
    connect(m_dir, &QTreeView::pressed, this, userTakesOver);
    connect(m_dir->verticalScrollBar(), &QScrollBar::actionTriggered, this, userTakesOver);
    connect(m_dir->horizontalScrollBar(), &QScrollBar::actionTriggered, this, userTakesOver);

    // Names only: looking up an icon per file (by its type) is what makes a
    // folder of thousands of pictures slow to show.
    m_fileModel = new FileListModel(this);
    m_file = new QListView(this);
    m_file->setObjectName(QStringLiteral("File1"));
    m_file->setAccessibleName(BrowserTexts::FilesName);
    m_file->setModel(m_fileModel);
    m_file->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_file->setUniformItemSizes(true);
    m_file->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse presses arrive at the viewport, so the right-click menu is handled there.
    m_file->viewport()->installEventFilter(this);
    SetBackground(m_file, QColor(0xC0, 0xFF, 0xC0));
    // A Loaded for a folder that is no longer chosen is ignored, so FileListLoaded concerns only
    // the folder now shown.
    connect(m_fileModel, &FileListModel::Loaded, this, [this](const QString& folder) {
        if (folder == m_fileFolder)
            emit FileListLoaded();
    });

    m_splitter = new QFrame(this);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->setAccessibleName(QStringLiteral("Divider between folders and files"));
    m_splitter->setCursor(Qt::SplitHCursor);
    // The splitter's events go to eventFilter and from there to SplitterEvent.
    m_splitter->installEventFilter(this);
    m_outline = new QFrame(this);
    m_outline->setObjectName(QStringLiteral("picSplitter"));
    m_outline->setAccessibleName(QStringLiteral("Divider being moved"));
    m_outline->setAutoFillBackground(true);
    m_outline->setBackgroundRole(QPalette::Dark);
    m_outline->hide();

    m_buttons[0] = new QPushButton(BrowserTexts::Cancel, this);
    m_buttons[1] = new QPushButton(BrowserTexts::Ok, this);
    // The default button is the one Enter presses.
    m_buttons[1]->setDefault(true);
    // i is 0 for Cancel and 1 for OK, as cmdOperation_Click expects.
    for (int i = 0; i < 2; ++i)
        connect(m_buttons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { cmdOperation_Click(i); });

    m_fileMenu = new QMenu(QStringLiteral("FileMenu"), this);
    m_fileMenuItems[0] = m_fileMenu->addAction(BrowserTexts::SelectAll, m_file, &QListView::selectAll);
    m_fileMenuItems[1] = m_fileMenu->addAction(BrowserTexts::SelectNone, m_file, &QListView::clearSelection);
}

QString frmFolder::GetFolder(const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern)
{
    // Open returns at once, so this gives the tree's folder just after opening: the start folder,
    // or "/" when the model has no index for it.
    Open(startFolder, owner, pattern, 0);
    return FolderListFolder();
}

QString frmFolder::GetFile(const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern)
{
    Open(startFolder, owner, pattern, 1);
    // An invalid current index gives an empty name through Name.
    const QModelIndex current = m_file->currentIndex();
    return m_fileModel->Name(current);
}

void frmFolder::Open(
    const QString& startFolder, FolderBrowserOwner& owner, const QString& pattern, std::int16_t mode)
{
    m_owner = &owner;
    m_browseMode = mode;
    // Example: "*.bmp;;*.gif;" gives two patterns, and an empty pattern gives an empty list.
    m_filePatterns = pattern.split(u';', Qt::SkipEmptyParts);
    // Disks come and go between openings.
    m_drives = m_services.Drives ? m_services.Drives() : QList<BrowserDrive> {};
    {
        const QSignalBlocker blocker(m_drive);
        m_drive->clear();
        for (const BrowserDrive& drive : m_drives)
            m_drive->addItem(drive.label, drive.root);
    }
    m_file->clearSelection();
    ShowFileListMode();
    // The tree goes first, because the file list takes the tree's folder. The explicit call below
    // also applies new patterns when the tree's row does not change.
    ShowFolderInTree(WithoutSlash(startFolder));
    SetFileListFolder(FolderListFolder());
    // Only a window that is not yet showing is placed, so an open window stays where it is.
    if (!isVisible())
        PlaceBesideOwner();
    show();
    raise();
    activateWindow();
    // Scrolled once the tree has its size on the screen.
    m_scrollTarget = m_dir->currentIndex();
    m_scrollTimer.start(0);
}

void frmFolder::ShowFileListMode()
{
    // In folder mode the list previews the folder's files: readable as
    // ever, but nothing in it can be chosen.
    const bool files = m_browseMode == 1;
    // It stays enabled in folder mode as well, so the preview keeps its normal look.
    m_file->setEnabled(true);
    m_file->setSelectionMode(files ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
    m_file->setFocusPolicy(files ? Qt::StrongFocus : Qt::NoFocus);
    m_file->setAccessibleName(files ? BrowserTexts::FilesName : BrowserTexts::FilesPreviewName);
    m_file->setToolTip(files ? QString() : BrowserTexts::FilesPreviewTip);
}

void frmFolder::PlaceBesideOwner()
{
    // With no parent, a hidden owner or no screen, the window keeps the position it has.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    // The frame adds little; the window's own size is what must fit.
    move(FolderLayout::PlaceBeside(
        owner->frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void frmFolder::ShowFolderInTree(const QString& folder)
{
    SelectDriveOf(folder);
    QModelIndex index = m_dirModel->index(folder);
    // A folder the model has no index for falls back to the root.
    if (!index.isValid())
        index = m_dirModel->index(QStringLiteral("/"));
    // Expanding each ancestor makes the row reachable. Ancestors that the model has not loaded yet
    // are handled by the scrollAgain signals.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_dir->expand(parent);
    m_dir->setCurrentIndex(index);
    ScrollTreeTo(index);
    // The tree stays scrolled to this folder until the user takes over.
    m_scrollTarget = index;
}

void frmFolder::ScrollTreeTo(const QModelIndex& index)
{
    m_dir->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Scrolling to a deep folder also scrolls sideways to its indent, which
    // cuts off the start of every name; the names are read from the left.
    m_dir->horizontalScrollBar()->setValue(m_dir->horizontalScrollBar()->minimum());
}

void frmFolder::SelectDriveOf(const QString& folder)
{
    const QSignalBlocker blocker(m_drive);
    // With no drives the combo box is empty and left alone.
    if (!m_drives.isEmpty())
        m_drive->setCurrentIndex(BrowserDrives::DriveOf(m_drives, folder));
}

QString frmFolder::FolderListFolder() const
{
    const QModelIndex current = m_dir->currentIndex();
    // With no current row in the tree, the file list's folder is used instead.
    return current.isValid() ? m_dirModel->filePath(current) : m_fileFolder;
}

void frmFolder::SetFileListFolder(const QString& folder)
{
    m_fileFolder = folder;
    // The old folder's selection is cleared before the rows change.
    m_file->clearSelection();
    m_fileModel->SetFolder(folder, m_filePatterns);
}

QStringList frmFolder::FileNames() const
{
    return m_fileModel->Names();
}

QStringList frmFolder::SelectedFiles() const
{
    QModelIndexList rows = m_file->selectionModel()->selectedIndexes();
    // selectedIndexes gives rows in selection order; sorting them gives the top-to-bottom order.
    std::sort(rows.begin(), rows.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& row : rows)
        names << m_fileModel->Name(row);
    return names;
}

void frmFolder::Drive1_Change(int index)
{
    // An index out of range, such as -1 from an empty combo box, is ignored.
    if (index < 0 || index >= m_drives.size())
        return;
    // After the message, the combo box goes back to the drive of the tree's folder, and the file
    // list reads that folder again.
    if (!BrowserDrives::IsReady(m_drives[index])) {
        m_services.Critical(this, BrowserTexts::DeviceError, BrowserTexts::DeviceNotReady);
        SelectDriveOf(FolderListFolder());
        SetFileListFolder(FolderListFolder());
        return;
    }
    ShowFolderInTree(WithoutSlash(m_drives[index].root));
}

void frmFolder::cmdOperation_Click(int index)
{
    // These are read before close(), so the owner is given what the window showed when the button
    // was pressed.
    const QString folder = m_fileFolder;
    const QStringList files = SelectedFiles();
    FolderBrowserOwner* owner = m_owner;
    // Only OK in folder mode checks that the folder still exists; in that case the window stays
    // open.
    if (index == 1 && m_browseMode == 0 && !QFileInfo(folder).isDir()) {
        // Removed while the window showed it: nothing to change to.
        m_services.Warn(this, BrowserTexts::Caption, BrowserTexts::FolderGone(folder));
        return;
    }
    // The window goes first: it stays above every other window, and a
    // message from the owner must not open underneath it.
    close();
    // Cancel, or a window with no owner yet, closes without reporting anything.
    if (index != 1 || !owner)
        return;
    if (m_browseMode == 0) {
        if (!folder.isEmpty())
            owner->RefreshFolder(folder);
        return;
    }
    // One call per selected name, top to bottom, all with the same folder; an empty selection
    // makes no call.
    for (const QString& name : files)
        owner->AddFile(folder, name);
}

int frmFolder::TwipsWidth() const
{
    return Twips::FromPixels(width());
}

int frmFolder::TwipsHeight() const
{
    return Twips::FromPixels(height());
}

QRect frmFolder::ToPixels(const QRect& twips) const
{
    // Each value is converted on its own, so the pixel rectangle keeps the twips rectangle's left
    // edge and size.
    return QRect(Twips::ToPixels(twips.left()), Twips::ToPixels(twips.top()), Twips::ToPixels(twips.width()),
        Twips::ToPixels(twips.height()));
}

void frmFolder::ApplyLayout(const FolderLayout::Geometry& g)
{
    m_drive->setGeometry(ToPixels(g.drive));
    m_dir->setGeometry(ToPixels(g.dir));
    m_file->setGeometry(ToPixels(g.file));
    m_splitter->setGeometry(ToPixels(g.splitter));
    // During a drag the outline follows the mouse, so a layout does not move it.
    if (!m_dragging)
        m_outline->setGeometry(ToPixels(g.outline));
    m_buttons[0]->setGeometry(ToPixels(g.cancel));
    m_buttons[1]->setGeometry(ToPixels(g.ok));
}

void frmFolder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Scaling starts from the base pair each time, not from the last result, so rounding does not
    // build up. Example: base (3600, 10800) at a width of 7200 gives lround(3600 × 7200 / 10800) =
    // 2400.
    m_splitterLeft
        = FolderLayout::ScaledSplitterLeft(m_splitterBase.first, m_splitterBase.second, TwipsWidth());
    ApplyLayout(FolderLayout::Resize(TwipsWidth(), TwipsHeight(), m_splitterLeft));
}

void frmFolder::keyReleaseEvent(QKeyEvent* event)
{
    // Help opens when F1 is released; any other key goes to QWidget.
    if (event->key() == Qt::Key_F1 && m_services.OpenHelp) {
        m_services.OpenHelp();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool frmFolder::SplitterEvent(QEvent* event)
{
    // Every event of the splitter passes here; only mouse events concern it.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Events other than mouse events go on to their normal handling.
    if (!mouse)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        // The outline starts 25 twips to the right of the splitter and on top of the other
        // controls.
        m_outline->setGeometry(m_splitter->geometry().translated(Twips::ToPixels(25), 0));
        m_outline->show();
        m_outline->raise();
        return true;
    case QEvent::MouseMove:
        if (m_dragging)
            m_outline->move(m_splitter->x() + static_cast<int>(mouse->position().x()), m_outline->y());
        return m_dragging;
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        m_dragging = false;
        m_outline->hide();
        // The outline's left edge, at least 0, becomes the new splitter position. The base is
        // paired with the current width, so later resizes scale from this point.
        m_splitterLeft = std::max(Twips::FromPixels(m_outline->x()), 0);
        m_splitterBase = { m_splitterLeft, TwipsWidth() };
        // DragEnd places the file list from the folder lists' width rather than from its own left
        // edge.
        ApplyLayout(FolderLayout::DragEnd(TwipsWidth(), TwipsHeight(), m_splitterLeft));
        return true;
    }
    default:
        return false;
    }
}

bool frmFolder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_splitter)
        return SplitterEvent(event) || QWidget::eventFilter(watched, event);
    // A right press in file mode opens the menu and is consumed, so it does not change the
    // selection; in folder mode it takes the normal path.
    if (watched == m_file->viewport() && event->type() == QEvent::MouseButtonPress && m_browseMode == 1) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_fileMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

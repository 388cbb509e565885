/*
 * Wires the main window's list and its context menu to the library, the selections, the slideshow
 * and the background music, and carries out what each press, tick, drop or menu item asks. The
 * constructor builds the prompts, then the file operations that use them, then the list walk, and
 * connects every signal a single time. A "Show" item sets the library's mode, fills the list, then
 * shows or hides the folder controls and relabels or disables the reload button. The folder
 * browser reports a choice back through RefreshFolder and AddFile, the two hooks this class
 * overrides.
 */
#include "mainwindow/list_controller.h"

#include "browser/frm_folder.h"
#include "core/event_loop_turns.h"
#include "core/media_files.h"
#include "display/show_timer.h"
#include "files/dropped_files.h"
#include "files/file_operations.h"
#include "files/file_prompts.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/main_popup_menu.h"
#include "mainwindow/main_texts.h"
#include "mainwindow/slideshow_controller.h"
#include "media/browse_patterns.h"
#include "media/list_mode.h"
#include "media/list_walk.h"
#include "media/media_library.h"
#include "media/media_list_widget.h"
#include "media/selections.h"
#include "music/background_music.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

// Members are initialised in declaration order, and m_prompts is declared before m_fileOps, so the
// prompts exist when the file operations take a reference to them; the lambda keeps a reference to
// turns, which must outlive this object.
ListController::ListController(MainControls& controls, MediaLibrary& library, Selections& selections,
    BackgroundMusic& music, SlideshowController& slideshow, ShowTimer& timer,
    std::function<void()> updateButtons, EventLoopTurns& turns)
    : m_controls(controls)
    , m_library(library)
    , m_selections(selections)
    , m_music(music)
    , m_slideshow(slideshow)
    , m_timer(timer)
    , m_updateButtons(std::move(updateButtons))
    , m_prompts(std::make_unique<MessageBoxPrompts>(&controls.Window))
    , m_fileOps(std::make_unique<FileOperations>(library, *m_prompts, [&turns] { turns.TurnOnce(); }))
    , m_walk(std::make_unique<ListWalk>(library))
{
    ConnectList();
}

// Defined here rather than in the header so the unique_ptrs to the forward-declared FilePrompts,
// FileOperations and ListWalk are destroyed where those types are complete.
ListController::~ListController() = default;

void ListController::ConnectList()
{
    MediaListWidget* list = m_controls.lstImages;
    MainPopupMenu* menu = m_controls.PopupMenu;
    QWidget* context = &m_controls.Window;
    // Every connection uses the window as its context object, so Qt drops them all when the window
    // is destroyed.
    QObject::connect(list, &MediaListWidget::Pressed, context,
        [this](Qt::MouseButton button, int row) { lstImages_MouseDown(button, row); });
    QObject::connect(
        list, &MediaListWidget::Released, context, [menu](Qt::MouseButton button, const QPoint& at) {
            // The menu opens on the right button's release, at the point the list reports; the
            // press side of the right button is ignored in lstImages_MouseDown.
            if (button == Qt::RightButton)
                menu->popup(at);
        });
    // A tick is stored as soon as it is made, not only at the next press,
    // so closing the window right after ticking a row loses nothing.
    QObject::connect(list, &MediaListWidget::CheckToggledByUser, context, [this] {
        // A tick made while the list has no mode is not recorded.
        if (m_library.Mode() != ListMode::None)
            m_selections.RecordSelection();
    });

    QObject::connect(menu->ShowImages, &QAction::triggered, context, [this] { ShowImages_Click(); });
    QObject::connect(menu->ShowPatterns, &QAction::triggered, context, [this] { ShowPatterns_Click(); });
    QObject::connect(menu->ShowMusic, &QAction::triggered, context, [this] { ShowMusic_Click(); });
    // These handlers go straight to Selections, so the lambdas capture that object instead of
    // this.
    Selections* selections = &m_selections;
    QObject::connect(menu->ShowSelectionAll, &QAction::triggered, context,
        [selections] { selections->ShowSelectionAll_Click(); });
    QObject::connect(menu->ShowSelectionNone, &QAction::triggered, context,
        [selections] { selections->ShowSelectionNone_Click(); });
    QObject::connect(
        menu->SelectAll, &QAction::triggered, context, [selections] { selections->SelectAll_Click(); });
    QObject::connect(
        menu->SelectNone, &QAction::triggered, context, [selections] { selections->SelectNone_Click(); });
    QObject::connect(menu->SaveSelection, &QAction::triggered, context,
        [selections] { selections->SaveSelection_Click(); });

    // "Add" opens the browser to pick files, not a folder.
    QObject::connect(menu->PopupMenuItem[0], &QAction::triggered, context, [this] { GetFile(false); });
    QObject::connect(
        menu->PopupMenuItem[1], &QAction::triggered, context, [this] { m_fileOps->DeleteCommand(); });
    // Queued: the file manager that dropped is answered first, and the
    // copies run after the drop has ended.
    QObject::connect(
        list, &MediaListWidget::UriListDropped, context,
        [this](const QByteArray& uriList) {
            // A drop that yields no local path does nothing.
            const QStringList paths = DroppedFiles::LocalPaths(uriList);
            if (!paths.isEmpty())
                m_fileOps->DropFiles(paths);
        },
        Qt::QueuedConnection);
}

void ListController::ShowFolderMode(const QString& reloadCaption)
{
    ShowFolderControls(true);
    m_controls.cmdOperation[3]->setText(reloadCaption);
    m_controls.cmdOperation[3]->setEnabled(true);
    // Runs after the list has been loaded and the controls shown, storing the library's current
    // folder through SaveCurrentFolder.
    m_library.SaveCurrentFolder(m_library.CurrentFolder());
}

void ListController::ShowImages_Click()
{
    // In each Show handler the order is the same: the mode is set first, then the list is filled,
    // then the controls are adjusted for that mode.
    m_library.SetMode(ListMode::Images);
    m_library.LoadImageList(m_library.LoadCurrentFolder(), false);
    ShowFolderMode(MainTexts::ReloadImages);
}

void ListController::ShowMusic_Click()
{
    m_library.SetMode(ListMode::Music);
    m_library.LoadMusicList(m_library.LoadCurrentFolder(), false);
    ShowFolderMode(MainTexts::ReloadMusic);
}

void ListController::ShowPatterns_Click()
{
    m_library.SetMode(ListMode::Patterns);
    m_library.FillPatternList(false);
    // Patterns have no folder: the folder label, its caption and the folder menu items are hidden,
    // and the reload button is disabled with its caption left as it was.
    ShowFolderControls(false);
    m_controls.cmdOperation[3]->setEnabled(false);
}

void ListController::ShowFolderControls(bool visible)
{
    m_controls.lblPath->setVisible(visible);
    m_controls.Pathlabel->setVisible(visible);
    m_controls.PopupMenu->ShowFolderItems(visible);
}

void ListController::GetFile(bool folderOnly)
{
    // Made on the first call with the window as its parent and reused on every later call.
    if (!m_folderBrowser)
        m_folderBrowser = new frmFolder(&m_controls.Window);
    const QString folder = m_library.GetCurrentFolder();
    const QString pattern = BrowsePattern(m_library.Mode());
    // *this is handed over as the FolderBrowserOwner that receives the choice.
    if (folderOnly)
        m_folderBrowser->GetFolder(folder, *this, pattern);
    else
        m_folderBrowser->GetFile(folder, *this, pattern);
}

void ListController::RefreshFolder(const QString& folder)
{
    m_library.RefreshFolder(folder);
    // After the library reloads the folder, the show timer is put into its RunSteps state.
    m_timer.SetState(TickState::RunSteps);
}

void ListController::AddFile(const QString& sourceFolder, const QString& fileName)
{
    m_fileOps->AddFile(sourceFolder, fileName);
}

void ListController::lstImages_MouseDown(Qt::MouseButton button, int row)
{
    // Only the left button acts here; any other button returns before the buttons are refreshed.
    if (button != Qt::LeftButton)
        return;
    const ListMode mode = m_library.Mode();
    // With no mode nothing is recorded and button 2 stays as it was, but the buttons are still
    // refreshed below.
    if (mode != ListMode::None) {
        m_selections.RecordSelection();
        // Any left press in a mode, even below the rows (row -1) or in music mode, enables "&Set
        // to Wallpaper".
        m_controls.cmdOperation[2]->setEnabled(true);
        // A picture that cannot be read leaves the preview as it was.
        if (mode == ListMode::Images && row >= 0)
            m_slideshow.PreviewPicture(m_library.PicturePathOfRow(row));
        else if (mode == ListMode::Music)
            PlaySelectedMusic();
    }
    m_updateButtons();
}

void ListController::PlaySelectedMusic()
{
    // The folder and the row's name are joined directly, with no separator added.
    const QString path = m_library.CurrentFolder() + m_library.RowName(m_library.CurrentRow());
    // A missing file, a folder or a file that IsMusicFile rejects plays nothing and reports
    // nothing.
    if (!QFileInfo(path).isFile() || !IsMusicFile(path))
        return;
    m_music.PlaySelectedMusic(path);
}

void ListController::StepThroughList()
{
    m_walk->Start();
}

void ListController::StopWalk()
{
    m_walk->Stop();
}

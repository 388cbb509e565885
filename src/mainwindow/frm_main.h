// frmMain: the main window. It holds the controls and wires them to the
// classes that do the work: the media list and selections, the preview
// boxes, the rotation timer and the pause.
#pragma once

#include "folder_browser_owner.h"
#include "main_layout.h"
#include "picture_box.h"
#include "preview_transition.h"
#include "rotation_timer.h"
#include "slide_pause.h"
#include "slideshow_player.h"
#include "slideshow_window.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class AppSettings;
class BackgroundMusic;
class ButtonOptionsMenu;
class MainCommands;
class CBalloonToolTip;
class FileOperations;
class FilePrompts;
class frmFolder;
class MainPopupMenu;
class MediaLibrary;
class MediaListWidget;
class PreviewWidget;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QVariantAnimation;
class Registry;
class Selections;

class frmMain : public QWidget,
                private RotationTimer::Host,
                private SlideshowWindow,
                public FolderBrowserOwner {
    Q_OBJECT
public:
    // Loading the window: the preview is not playing, the list is in Images
    // mode, and the application folder is recorded per user.
    frmMain(AppSettings& settings, Registry& registry, QString appFolder, QWidget* parent = nullptr);
    ~frmMain() override;

    // The rest of the window's start: the picture folder from the settings
    // (with its fallback stored), created when missing, and its pictures
    // listed.
    void Initialize();

    // The mode tag: "" normal window, "3" full-screen slideshow, "4" log-on run.
    const QString& Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    std::int16_t TickState() const { return m_timer->TickState(); }
    void SetTickState(std::int16_t state) { m_timer->SetTickState(state); }
    RotationTimer& Timer1() { return *m_timer; }

    // The normal window at the size stored in twips; 0 gives the smallest
    // size the window system allows. Kept above other windows.
    void ShowNormal(int widthTwips, int heightTwips);
    // The full-screen slideshow face: the preview over the whole screen.
    void ShowFullScreenSlideshow();
    // The slideshow face inside a window that a screen-saver host made.
    void ShowInHostWindow(WId host);
    // Hides every control but the preview, drops the frame and maximises;
    // the layout pass that follows gives the preview the whole window.
    void EnterFullScreenLayout();
    // Topmost from now on; shows (grows from the centre) or hides (shrinks
    // to it) over 400 ms, then repaints the window and the preview.
    void ShowAnimated(bool show);
    // Created once at start-up and kept.
    void CreateToolTip();

    // The exit command: stores the window size in twips, rewrites the
    // settings file and ends the process.
    void ShowEndMsg();
    void PropertiesMenu_Click();

    // The list's modes, from the list menu's "Show".
    void ShowImages_Click();
    void ShowPatterns_Click();
    void ShowMusic_Click();
    // Called by the folder browser when the user confirms a folder.
    void RefreshFolder(const QString& folder) override;
    // Opens the folder browser at the current folder, to pick a folder or
    // files to copy in; the choice comes back through RefreshFolder or
    // AddFile. Returns "".
    QString GetFile(bool folderOnly);
    // Called by the folder browser for each file the user chose.
    void AddFile(const QString& sourceFolder, const QString& fileName) override;
    FileOperations& FileOps() { return *m_fileOps; }
    // The folder browser, once it has been opened.
    frmFolder* FolderBrowser() const { return m_folderBrowser; }

    // A mouse button went down on a row (or below the rows, row -1).
    void lstImages_MouseDown(Qt::MouseButton button, int row);
    // Plays the music file of the current row.
    void PlaySelectedMusic();
    // Enables "&Set to Wallpaper" exactly when a picture is previewed.
    void UpdateScreenSaverButtons() override;
    // Shows or hides the folder label, its caption and the list menu's
    // folder items.
    void ShowFolderControls(bool visible);
    // A layout pass: every control placed for the window's size, the
    // previewed picture drawn again at the preview's size, and the next tick
    // skipped.
    void ArrangeControls();
    // The splitter bar was released: list and preview take its position.
    void ApplySplitter();
    const MainLayout::Geometry& LayoutGeometry() const { return m_geometry; }

    // A mouse button went down on one of the four buttons.
    void cmdOperation_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos);
    // Items of the option menu, counted from 1.
    void ButtonOption1_Click(int index);
    void ButtonOption3_Click(int index);
    // A double-click on the window background.
    void Form_DblClick();
    // For other windows: tick the list menu's folder items whose caption
    // holds item; enable or disable the first one that does.
    void CheckPopupMenuItem(const QString& item);
    void EnablePopupMenuItem(const QString& item, std::int16_t enabled);
    // True while a press of the screen-saver button installs.
    bool ScreenSaverButtonTag() const { return m_screenSaverTag; }
    MainCommands& Commands() { return *m_commands; }

    // Waits "Rotate Wallpaper Timer" seconds with the event loop running;
    // false when that setting is not a number. Returns at once once the
    // window is being unloaded.
    bool Pause() override;

    // The slideshow and music steps of a tick; true while they have work.
    bool PlayNextSlide() override;
    bool PlayMusicTick() override;

    // The preview's mouse events and its menu, which start, stop and end
    // the slideshow.
    void Pd_MouseDown(Qt::MouseButton button, const QPoint& at);
    void Pd_DblClick();
    void Pd_MouseMove();
    void PlayPatterns_Click();
    QMenu* ImageMenu() const { return m_imageMenu; }
    QAction* PlayPatterns() const { return m_playPatterns; }
    SlideshowPlayer& Slideshow() { return m_slideshow; }

    const QMap<QString, QString>& ImagePaths() const;
    MediaLibrary& Library() { return *m_library; }
    Selections& SelectionCommands() { return *m_selections; }
    BackgroundMusic& Music() { return *m_music; }

    MediaListWidget* lstImages() const { return m_list; }
    PreviewWidget* Pd() const { return m_pd; }
    PictureBox& Ps() { return m_ps; }
    QLabel* lblPath() const { return m_lblPath; }
    QLabel* Pathlabel() const { return m_pathLabel; }
    QScrollBar* hsclImageSelection() const { return m_scrollBar; }
    QPushButton* cmdOperation(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    QMenu* FormMenu() const { return m_formMenu; }
    ButtonOptionsMenu* ButtonOptions() const { return m_buttonOptions; }
    QWidget* imgSplitter() const { return m_imgSplitter; }
    QFrame* picSplitter() const { return m_picSplitter; }
    MainPopupMenu* PopupMenu() const { return m_popupMenu; }
    CBalloonToolTip* ToolTip() const { return m_toolTip; }

    // Window size in twips at this screen's dpi.
    int WidthTwips() const;
    int HeightTwips() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // RotationTimer::Host
    QString DisplayMode() const override { return m_tag; }
    void SetBusyCursor(bool busy) override;
    void ResetScrollRange() override;
    void DrawPreview() override;

    // SlideshowWindow
    QString PlayFlag() const override;
    void SetPlayFlag(const QString& flag) override;
    QString GetSettingValue(const QString& name) const override;
    std::optional<QString> ImagePath(const QString& name) const override;
    bool LoadSlide(const QString& path) override;
    void DrawPattern(std::int16_t number, std::int16_t delay) override;
    void StopTransition() override;

    void CreateControls();
    void ConnectMenus();
    void ConnectSlideshow();
    // The pointer is hidden while the full-screen show plays.
    void UpdatePointer();
    void CreateMusic();
    void ConnectFileOperations();
    void ShowFolderMode(const QString& reloadCaption);
    double Dpi() const;
    // The room the captions need at this font, in twips.
    MainLayout::Metrics CaptionMetrics() const;
    void PlaceControls();
    bool SplitterEvent(QEvent* event);
    void ShowCommandProblem(const QString& problem);
    void HideControlsForFullScreen();

    AppSettings& m_settings;
    Registry& m_registry;
    QString m_appFolder;
    QString m_tag;
    bool m_busyCursor = false;
    bool m_quitting = false;

    QLabel* m_pathLabel = nullptr;
    QLabel* m_lblPath = nullptr;
    MediaListWidget* m_list = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    PreviewWidget* m_pd = nullptr;
    PictureBox m_ps;
    std::array<QPushButton*, 4> m_buttons {};
    QMenu* m_formMenu = nullptr;
    MainPopupMenu* m_popupMenu = nullptr;
    ButtonOptionsMenu* m_buttonOptions = nullptr;
    QWidget* m_imgSplitter = nullptr;
    QFrame* m_picSplitter = nullptr;
    QVariantAnimation* m_reveal = nullptr;
    MainLayout::Geometry m_geometry;
    bool m_screenSaverTag = true;
    std::unique_ptr<MainCommands> m_commands;
    CBalloonToolTip* m_toolTip = nullptr;

    std::unique_ptr<MediaLibrary> m_library;
    std::unique_ptr<Selections> m_selections;
    std::unique_ptr<BackgroundMusic> m_music;
    std::unique_ptr<FilePrompts> m_prompts;
    std::unique_ptr<FileOperations> m_fileOps;
    frmFolder* m_folderBrowser = nullptr;
    RotationTimer* m_timer = nullptr;
    SlidePause m_pause;

    QMenu* m_imageMenu = nullptr;
    QAction* m_playPatterns = nullptr;
    PreviewTransition m_transition;
    SlideshowPlayer m_slideshow { *this };
};

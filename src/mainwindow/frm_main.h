// frmMain: the main window. It makes the controls, hands their events to the
// controllers that do the work (layout, faces, slideshow, list, buttons) and
// answers other windows by name.
#pragma once

#include "core/event_loop_turns.h"
#include "display/show_timer.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/window_factories.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class AppSettings;
class BackgroundMusic;
class ButtonController;
class CBalloonToolTip;
class LayoutController;
class ListController;
class MainCommands;
class MediaLibrary;
class MediaListView;
class Registry;
class Selections;
class SlideshowController;
class WindowFaces;

class frmMain : public QWidget {
    Q_OBJECT
public:
    // Loading the window: the preview is not playing, the list is in Images
    // mode, and the application folder is recorded per user. The factories
    // come from the program's start-up.
    frmMain(AppSettings& settings, Registry& registry, QString appFolder, WindowFactories factories,
        QWidget* parent = nullptr);
    ~frmMain() override;

    // The rest of the window's start: the picture folder from the settings
    // (with its fallback stored), created when missing, and its pictures
    // listed; then the timer runs.
    void Initialize();

    DisplayMode Mode() const { return m_state.Mode; }
    void SetMode(DisplayMode mode) { m_state.Mode = mode; }
    // The mode as the window's tag text: "" normal window, "3" full-screen
    // slideshow, "4" log-on run.
    QString Tag() const { return ::Tag(m_state.Mode); }
    void SetTag(const QString& tag) { m_state.Mode = DisplayModeFromTag(tag); }
    ShowTimer& Timer1() { return *m_timer; }

    // The faces: the normal window at the size stored in twips (0 gives the
    // smallest size), the full-screen slideshow, the slideshow inside a
    // screen-saver host's window.
    void ShowNormal(int widthTwips, int heightTwips);
    void ShowFullScreenSlideshow();
    void ShowInHostWindow(WId host);
    // Created once at start-up and kept.
    void CreateToolTip();

    // The exit command: stores the window size in twips, rewrites the
    // settings file and ends the process.
    void ShowEndMsg();
    void PropertiesMenu_Click();

    // For other windows: tick the list menu's folder items whose caption
    // holds item; enable or disable the first one that does.
    void CheckPopupMenuItem(const QString& item);
    void EnablePopupMenuItem(const QString& item, std::int16_t enabled);

    // Enables "&Set to Wallpaper" exactly when a picture is previewed and
    // captions the screen-saver button for what a press would do.
    void UpdateScreenSaverButtons();
    // A double-click on the window background.
    void Form_DblClick();

    // A layout pass: every control placed for the window's size, the
    // previewed picture drawn again, and the next tick skipped.
    void ArrangeControls();

    // The pause between slideshow pictures.
    bool Pause();

    MainControls& Controls() { return *m_controls; }
    LayoutController& Layout() { return *m_layout; }
    WindowFaces& Faces() { return *m_faces; }
    SlideshowController& Slideshow() { return *m_slideshow; }
    ListController& List() { return *m_list; }
    ButtonController& Buttons() { return *m_buttons; }
    MainCommands& Commands();
    MediaLibrary& Library() { return *m_library; }
    const QMap<QString, QString>& ImagePaths() const;
    BackgroundMusic& Music() { return *m_music; }
    CBalloonToolTip* ToolTip() const { return m_toolTip; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a tick of Timer1 runs in this window.
    ShowTimer::Steps TimerSteps();
    void SetBusyCursor(bool busy);
    void DrawPreview();

    // The window is being unloaded: nothing further starts.
    void StopWork();

    AppSettings& m_settings;
    Registry& m_registry;
    QString m_appFolder;
    MainWindowState m_state;
    // Every wait, turn and background job of the window's code goes through it.
    EventLoopTurns m_turns;
    bool m_busyCursor = false;
    CBalloonToolTip* m_toolTip = nullptr;
    ShowTimer* m_timer = nullptr;
    std::unique_ptr<MainControls> m_controls;
    std::unique_ptr<LayoutController> m_layout;
    std::unique_ptr<WindowFaces> m_faces;
    std::unique_ptr<MediaLibrary> m_library;
    std::unique_ptr<MediaListView> m_listView;
    std::unique_ptr<Selections> m_selections;
    std::unique_ptr<BackgroundMusic> m_music;
    std::unique_ptr<SlideshowController> m_slideshow;
    std::unique_ptr<ButtonController> m_buttons;
    std::unique_ptr<ListController> m_list;
};

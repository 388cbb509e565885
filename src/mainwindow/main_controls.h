// The main window's controls, made once as children of the window and named
// as the window's description names them. The controllers share this one
// set; none of them owns a control.
#pragma once

#include "core/display_mode.h"
#include "display/picture_box.h"

#include <array>
#include <vector>

class ButtonOptionsMenu;
class MainPopupMenu;
class MediaListWidget;
class PreviewWidget;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;

// The state the controllers share with the window: its display mode and
// whether it is being unloaded.
struct MainWindowState {
    DisplayMode Mode = DisplayMode::Normal;
    bool Quitting = false;
    // Any mode but the normal window gives the preview the whole window.
    bool PreviewFillsWindow() const { return Mode != DisplayMode::Normal; }
    bool IsFullScreenMode() const { return Mode == DisplayMode::FullScreen; }
};

struct MainControls {
    // Makes every control as a child of window.
    explicit MainControls(QWidget& window);

    QWidget& Window;
    QLabel* Pathlabel = nullptr;
    QLabel* lblPath = nullptr;
    MediaListWidget* lstImages = nullptr;
    QScrollBar* hsclImageSelection = nullptr;
    PreviewWidget* Pd = nullptr;
    // The hidden source surface; its tag is the previewed picture's path.
    PictureBox Ps;
    // "&Colse", the screen-saver button, "&Set to Wallpaper", the reload button.
    std::array<QPushButton*, 4> cmdOperation {};
    QWidget* imgSplitter = nullptr;
    QFrame* picSplitter = nullptr;
    QMenu* FormMenu = nullptr;
    MainPopupMenu* PopupMenu = nullptr;
    ButtonOptionsMenu* ButtonOptions = nullptr;

    // The controls whose mouse and key events the window handles itself:
    // the buttons act on the press, the folder label opens the browser, the
    // splitter is dragged and Ctrl+A on the scroll bar steps the list.
    std::vector<QWidget*> WithWindowEvents() const;
    // Every control but the preview, as the full-screen faces hide them.
    std::vector<QWidget*> AllButPreview() const;
};

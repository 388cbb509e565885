// The four buttons of the main window and the option menu that a right
// press on two of them opens: what a press does, and the captions and
// enabled states the buttons show.
#pragma once

#include "mainwindow/main_commands.h"

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <functional>

class AppSettings;
class EventLoopTurns;
class MediaLibrary;
class Registry;
class ShowTimer;
struct MainControls;

class ButtonController {
public:
    // exit runs the exit command ("&Colse"); makeDesktop makes the desktop
    // that "&Set to Wallpaper" sets; the commands' slow work runs in the
    // background through turns.
    ButtonController(MainControls& controls, AppSettings& settings, Registry& registry,
        const QString& appFolder, MediaLibrary& library, ShowTimer& timer,
        MainCommands::DesktopFactory makeDesktop, std::function<void()> exit, EventLoopTurns& turns);

    // A mouse button went down on one of the four buttons.
    void cmdOperation_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos);
    // Items of the option menu, counted from 1.
    void ButtonOption1_Click(int index);
    void ButtonOption3_Click(int index);
    // Enables "&Set to Wallpaper" exactly when a picture is previewed, and
    // gives the screen-saver button the caption of what a press would do.
    void UpdateScreenSaverButtons();
    // True while a press of the screen-saver button installs.
    bool ScreenSaverButtonTag() const { return m_screenSaverTag; }

    MainCommands& Commands() { return m_commands; }

private:
    // A message box that does not block the window; nothing for "".
    void ShowMessage(QMessageBox::Icon icon, const QString& text);

    MainControls& m_controls;
    AppSettings& m_settings;
    MediaLibrary& m_library;
    ShowTimer& m_timer;
    std::function<void()> m_exit;
    MainCommands m_commands;
    bool m_screenSaverTag = true;
};

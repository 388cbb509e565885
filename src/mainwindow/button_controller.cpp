/*
 * Turns presses on the four buttons and choices in the right-press option menu into MainCommands
 * calls, and keeps the buttons' captions and enabled states in step. The constructor wires the
 * option menu's signals, using the window as the connection context. m_screenSaverTag, refreshed
 * by UpdateScreenSaverButtons, decides whether the next screen-saver press installs or not.
 */
#include "mainwindow/button_controller.h"

#include "core/app_folder.h"
#include "core/app_settings.h"
#include "core/app_texts.h"
#include "display/show_timer.h"
#include "mainwindow/button_options_menu.h"
#include "mainwindow/main_controls.h"
#include "media/media_library.h"

#include <QMessageBox>
#include <QPushButton>

ButtonController::ButtonController(MainControls& controls, AppSettings& settings, Registry& registry,
    const QString& appFolder, MediaLibrary& library, ShowTimer& timer,
    MainCommands::DesktopFactory makeDesktop, std::function<void()> exit, EventLoopTurns& turns)
    : m_controls(controls)
    , m_settings(settings)
    , m_library(library)
    , m_timer(timer)
    , m_exit(std::move(exit))
    , m_commands(settings, registry, appFolder, AppFolder::ExecutablePath(), std::move(makeDesktop), turns)
{
    ButtonOptionsMenu* options = controls.ButtonOptions;
    // The window is the context object, so these connections are dropped when the window is
    // destroyed.
    QObject::connect(options, &ButtonOptionsMenu::ButtonOption1Clicked, &controls.Window,
        [this](int index) { ButtonOption1_Click(index); });
    QObject::connect(options, &ButtonOptionsMenu::ButtonOption3Clicked, &controls.Window,
        [this](int index) { ButtonOption3_Click(index); });
    QObject::connect(options, &ButtonOptionsMenu::RotateEveryClicked, &controls.Window,
        [this](std::uint32_t seconds) { m_commands.RotateEvery_Click(seconds); });
    QObject::connect(options, &ButtonOptionsMenu::PicturePerMonitorClicked, &controls.Window,
        [this](bool on) { m_commands.PicturePerMonitor_Click(on); });
    QObject::connect(options, &ButtonOptionsMenu::RandomOrderClicked, &controls.Window,
        [this](bool on) { m_commands.RandomOrder_Click(on); });
}

void ButtonController::cmdOperation_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos)
{
    auto& buttons = m_controls.cmdOperation;
    // The window sees presses before the button does, disabled or not; a
    // disabled button answers none of them.
    if (index < 0 || index >= static_cast<int>(buttons.size())
        || !buttons[static_cast<std::size_t>(index)]->isEnabled())
        return;
    // The option menu is filled with the current settings before it opens; the second flag of
    // Prepare is true only for the wallpaper button.
    if (button == Qt::RightButton && (index == 1 || index == 2)) {
        m_controls.ButtonOptions->Prepare(buttons[static_cast<std::size_t>(index)]->text(), index == 2,
            m_settings.Table(), m_commands.RotateEvery(), m_commands.PicturePerMonitor(),
            m_commands.RandomOrder());
        m_controls.ButtonOptions->popup(globalPos);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    switch (index) {
    case 0:
        m_exit();
        break;
    case 1: {
        // The mode is read before the press, because the press changes the saver's state;
        // UpdateScreenSaverButtons then reloads the caption and tag. The host notice follows only
        // an install that reported no problem.
        const bool installing = m_screenSaverTag;
        const QString problem = m_commands.ScreenSaverPressed(installing);
        if (!problem.isEmpty())
            ShowMessage(QMessageBox::Warning, problem);
        else if (installing)
            ShowMessage(QMessageBox::Information, m_commands.Saver().HostNotice());
        UpdateScreenSaverButtons();
        break;
    }
    case 2:
        // Setting the wallpaper needs a selected row; the preview's tag is passed on.
        if (m_library.CurrentRow() >= 0)
            m_commands.SetToWallpaper(m_controls.Ps.Tag());
        break;
    case 3:
        // While earlier background work runs, a reload press does nothing. Otherwise the rows are
        // cleared first, then the cache is emptied, then the list is reloaded, and finally the
        // timer is told to run its steps.
        if (m_commands.Busy())
            break;
        m_library.ClearRows();
        m_commands.ClearCache(m_library.GetCurrentFolder());
        m_library.ReloadList(false);
        m_timer.SetState(TickState::RunSteps);
        break;
    default:
        break;
    }
}

void ButtonController::ShowMessage(QMessageBox::Icon icon, const QString& text)
{
    if (text.isEmpty())
        return;
    // Not modal: the window goes on while the user reads it.
    auto* box = new QMessageBox(icon, AppTexts::Title, text, QMessageBox::Ok, &m_controls.Window);
    // open() returns at once, and WA_DeleteOnClose frees the box when the user closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ButtonController::ButtonOption1_Click(int index)
{
    const ButtonOptionsMenu* menu = m_controls.ButtonOptions;
    // Menu items are counted from 1, so index 1 selects element 0.
    const QAction* item = menu->ButtonOption1.at(static_cast<std::size_t>(index - 1));
    m_commands.ButtonOption1_Click(
        menu->title(), m_controls.cmdOperation[1]->text(), m_controls.cmdOperation[2]->text(), item->text());
}

void ButtonController::ButtonOption3_Click(int index)
{
    const ButtonOptionsMenu* menu = m_controls.ButtonOptions;
    const QAction* item = menu->ButtonOption3.at(static_cast<std::size_t>(index - 1));
    m_commands.ButtonOption3_Click(menu->title(), m_controls.cmdOperation[2]->text(), item->text());
}

void ButtonController::UpdateScreenSaverButtons()
{
    // The wallpaper button is enabled exactly when the preview carries a tag. The screen-saver
    // button's caption and the install flag both come from the saver's current state.
    m_controls.cmdOperation[2]->setEnabled(!m_controls.Ps.Tag().isEmpty());
    const ScreenSaver::ButtonState state = m_commands.Saver().CurrentButtonState();
    m_controls.cmdOperation[1]->setText(state.Caption);
    m_screenSaverTag = state.Tag;
}

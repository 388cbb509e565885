/*
 * Connects the slideshow player to the main window. It implements the SlideshowWindow callbacks
 * that the player calls back through, and turns mouse, key and menu events on the preview into
 * player calls. It also switches the window to its full-screen or hosted faces through
 * WindowFaces. The play flag it keeps drives the pointer rule, and setting the flag also wakes the
 * show timer. Once the window state reports Quitting, the next slide and the pause both return at
 * once, so a closing window is not held up.
 */
#include "mainwindow/slideshow_controller.h"

#include "core/app_texts.h"
#include "core/settings_table.h"
#include "display/preview_render.h"
#include "display/preview_widget.h"
#include "display/show_timer.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/window_faces.h"
#include "media/media_library.h"

#include <QMenu>

// Both helpers get callbacks, not values. The pause asks for the timer setting through a lambda.
// The transition presents its regions on the preview and pauses through Pause below, so the
// Quitting check holds there too.
SlideshowController::SlideshowController(MainControls& controls, MainWindowState& state,
    const SettingsTable& settings, const MediaLibrary& library, ShowTimer& timer, WindowFaces& faces,
    EventLoopTurns& turns)
    : m_controls(controls)
    , m_state(state)
    , m_settings(settings)
    , m_library(library)
    , m_timer(timer)
    , m_faces(faces)
    , m_pause(turns, [this] { return m_settings.GetOptionValue(SettingNames::RotateWallpaperTimer); })
    , m_transition(
          turns, [this](const QRegion& area) { m_controls.Pd->Present(area); }, [this] { Pause(); })
{
    // The menu is parented to the window, which owns and deletes it; the action's caption is set
    // again on each right press.
    m_imageMenu = new QMenu(QStringLiteral("ImageMenu"), &controls.Window);
    m_playPatterns = m_imageMenu->addAction(SlideshowTexts::PlayPatterns);
    QObject::connect(m_playPatterns, &QAction::triggered, m_imageMenu, [this] { PlayPatterns_Click(); });
}

bool SlideshowController::PlayNextSlide()
{
    if (m_state.Quitting)
        return false;
    return m_player.PlayNextSlide();
}

bool SlideshowController::Pause()
{
    // While quitting, this answers true without waiting, whereas PlayNextSlide answers false.
    if (m_state.Quitting)
        return true;
    return m_pause.Pause();
}

void SlideshowController::Stop()
{
    m_pause.Cancel();
    m_transition.RequestStop();
}

void SlideshowController::ShowFullScreenSlideshow()
{
    m_playFlag = PlayState::Playing;
    m_faces.EnterFullScreenLayout();
    UpdatePointer();
}

void SlideshowController::ShowInHostWindow(WId host)
{
    m_playFlag = PlayState::Playing;
    m_faces.ShowInHostWindow(host);
    UpdatePointer();
}

void SlideshowController::Pd_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    if (button == Qt::LeftButton) {
        m_player.LeftPress();
    } else if (button == Qt::RightButton) {
        // The player gives the menu item's caption for this press; the menu opens at the click,
        // mapped from preview to screen coordinates.
        m_playPatterns->setText(m_player.RightPress());
        m_imageMenu->popup(m_controls.Pd->mapToGlobal(at));
    }
}

void SlideshowController::PlayPatterns_Click()
{
    m_player.PlayPatterns_Click();
}

void SlideshowController::Pd_DblClick()
{
    QWidget& window = m_controls.Window;
    // The full-screen face counts as maximised: a double-click there ends.
    if (window.isMaximized() || window.isFullScreen()) {
        window.close();
        return;
    }
    // The window is hidden while its flags and layout change, and is brought back with the
    // animated show. The timer is held at FinishStartUp during the switch and set to RunSteps only
    // afterwards, and then the show plays.
    window.hide();
    m_state.Mode = DisplayMode::FullScreen;
    m_timer.SetState(TickState::FinishStartUp);
    m_faces.EnterFullScreenLayout();
    m_faces.ShowAnimated(true);
    m_timer.SetState(TickState::RunSteps);
    SetPlayFlag(PlayState::Playing);
}

void SlideshowController::Pd_MouseMove()
{
    // The player judges a move only in full screen with the timer at RunSteps; a true answer from
    // it closes the window.
    if (!m_state.IsFullScreenMode() || m_timer.State() != TickState::RunSteps)
        return;
    if (m_player.FullScreenMouseMove())
        m_controls.Window.close();
}

bool SlideshowController::KeyPressed(int key)
{
    if (key != Qt::Key_Escape || !m_state.IsFullScreenMode())
        return false;
    m_controls.Window.close();
    return true;
}

void SlideshowController::DrawPreview()
{
    PicBoxStrech(m_controls.Ps, m_controls.Pd->Box());
    m_controls.Pd->update();
}

bool SlideshowController::PreviewPicture(const QString& path)
{
    // On a failed load nothing is repainted.
    if (!LoadPreview(m_controls.Ps, m_controls.Pd->Box(), path))
        return false;
    m_controls.Pd->update();
    return true;
}

void SlideshowController::UpdatePointer()
{
    if (m_state.IsFullScreenMode() && m_player.IsPlaying())
        m_controls.Window.setCursor(Qt::BlankCursor);
    else
        m_controls.Window.unsetCursor();
}

void SlideshowController::SetPlayFlag(PlayState state)
{
    m_playFlag = state;
    UpdatePointer();
    // A timer resting at its idle pace comes back at once for the first step.
    m_timer.Wake();
}

QString SlideshowController::GetSettingValue(const QString& name) const
{
    return m_settings.GetSettingValue(name);
}

std::optional<QString> SlideshowController::ImagePath(const QString& name) const
{
    const QMap<QString, QString>& paths = m_library.ImagePaths();
    const auto found = paths.constFind(name);
    if (found == paths.constEnd())
        return std::nullopt;
    return *found;
}

bool SlideshowController::LoadSlide(const QString& path)
{
    return LoadPreview(m_controls.Ps, m_controls.Ps, path);
}

void SlideshowController::DrawPattern(std::int16_t number, std::int16_t delay)
{
    m_transition.Draw(m_controls.Ps.Image(), m_controls.Pd->Box().Image(), number, delay);
}

void SlideshowController::StopTransition()
{
    m_transition.RequestStop();
}

// The slideshow side of the main window: what the slideshow step asks of
// the window (settings, pictures, the two surfaces, the pause), the
// preview's mouse rules and its menu, and the previewed picture drawn.
#pragma once

#include "display/slide_pause.h"
#include "effects/preview_transition.h"
#include "effects/slideshow_player.h"
#include "effects/slideshow_window.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class EventLoopTurns;
class MediaLibrary;
class QAction;
class QMenu;
class ShowTimer;
class SettingsTable;
class WindowFaces;
struct MainControls;
struct MainWindowState;

class SlideshowController : private SlideshowWindow {
public:
    // The pause and the transitions wait and turn the event loop in turns.
    SlideshowController(MainControls& controls, MainWindowState& state, const SettingsTable& settings,
        const MediaLibrary& library, ShowTimer& timer, WindowFaces& faces, EventLoopTurns& turns);

    // Transitions that never wait for the real clock (a benchmark's switch).
    void SetUnpacedTransitions(bool unpaced) { m_transition.SetUnpaced(unpaced); }

    // The slideshow step of a tick; an unloaded window starts no picture.
    bool PlayNextSlide();
    // Waits "Rotate Wallpaper Timer" seconds with the event loop running;
    // returns at once once the window is being unloaded.
    bool Pause() override;
    // Ends a running transition and pause (the window is going).
    void Stop();

    // The full-screen slideshow face, playing from the first tick.
    void ShowFullScreenSlideshow();
    // The slideshow face inside a window that a screen-saver host made.
    void ShowInHostWindow(WId host);

    void Pd_MouseDown(Qt::MouseButton button, const QPoint& at);
    void Pd_DblClick();
    void Pd_MouseMove();
    // A key pressed in the window; true when it was the slideshow's (Escape
    // ends the full-screen show, as screen savers end on a key).
    bool KeyPressed(int key);
    void PlayPatterns_Click();

    // The previewed picture drawn again at the preview's size.
    void DrawPreview();
    // Previews a picture file; false, with the preview as it was, when it
    // cannot be read.
    bool PreviewPicture(const QString& path);

    QMenu* ImageMenu() const { return m_imageMenu; }
    QAction* PlayPatterns() const { return m_playPatterns; }
    SlideshowPlayer& Player() { return m_player; }

private:
    // SlideshowWindow
    PlayState PlayFlag() const override { return m_playFlag; }
    void SetPlayFlag(PlayState state) override;
    QString GetSettingValue(const QString& name) const override;
    std::optional<QString> ImagePath(const QString& name) const override;
    bool LoadSlide(const QString& path) override;
    void DrawPattern(std::int16_t number, std::int16_t delay) override;
    void StopTransition() override;

    // The pointer is hidden while the full-screen show plays.
    void UpdatePointer();

    MainControls& m_controls;
    MainWindowState& m_state;
    const SettingsTable& m_settings;
    const MediaLibrary& m_library;
    ShowTimer& m_timer;
    WindowFaces& m_faces;
    // The preview's play flag: stopped until the user or a full-screen
    // start plays the show.
    PlayState m_playFlag = PlayState::Stopped;
    SlidePause m_pause;
    PreviewTransition m_transition;
    SlideshowPlayer m_player { *this };
    QMenu* m_imageMenu = nullptr;
    QAction* m_playPatterns = nullptr;
};

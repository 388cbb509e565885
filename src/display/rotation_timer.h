// Timer1 and TickState: the one timer of the main window that finishes
// start-up and then polls the slideshow and music steps.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

class RotationTimer : public QObject {
    Q_OBJECT
public:
    // What a tick asks of the main window.
    class Host {
    public:
        virtual ~Host() = default;
        // The main window's mode tag: "" or "0" normal, "3" full screen, "4" log-on run.
        virtual QString DisplayMode() const = 0;
        virtual void SetBusyCursor(bool busy) = 0;
        virtual void ResetScrollRange() = 0;
        // Enables "&Set to Wallpaper" exactly when a picture is previewed and
        // captions the screen-saver button for what a press would do.
        virtual void UpdateScreenSaverButtons() = 0;
        // PicBoxStrech of Ps into Pd.
        virtual void DrawPreview() = 0;
        // The steps return true while they have work, so the timer keeps
        // polling; false when they had nothing to do.
        virtual bool PlayNextSlide() = 0;
        virtual bool PlayMusicTick() = 0;
    };

    // Ticks every millisecond while a step has work; while both steps have
    // nothing to do it ticks only this often (Wake() brings it back at once).
    static constexpr int BusyIntervalMs = 1;
    static constexpr int IdleIntervalMs = 250;

    explicit RotationTimer(Host& host, QObject* parent = nullptr);

    std::int16_t TickState() const { return m_tickState; }
    void SetTickState(std::int16_t state);

    void Start();
    // Something may have work now (the slideshow started, music selected):
    // the next tick comes at once instead of at the idle pace.
    void Wake();
    bool IsRunningStep() const { return m_running; }
    int Interval() const { return m_timer.interval(); }

    // One tick; what the timer calls. A tick that falls due while one runs
    // (inside a transition or a pause) is dropped.
    void Tick();

private:
    Host& m_host;
    QTimer m_timer;
    std::int16_t m_tickState = 0;
    bool m_running = false;
};

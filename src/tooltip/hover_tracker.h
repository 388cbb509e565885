// When a hover tip comes up and goes away, from the mouse over its tool.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

// The tip shows once the mouse has rested over the tool for the delay time
// and hides after the visible time, on a click, a wheel turn or a key, or
// when the mouse leaves. After hiding it waits for the mouse to leave and
// come back before showing again, so a tip the user saw does not keep
// popping up while the mouse stays put.
class HoverTracker : public QObject {
    Q_OBJECT
public:
    explicit HoverTracker(QObject* parent = nullptr);

    void SetDelayTime(int ms);
    void SetVisibleTime(int ms);

    void MouseEntered(QPoint globalPos);
    void MouseMoved(QPoint globalPos);
    void MouseLeft();
    // A click, wheel turn or key press over the tool.
    void Interrupted();
    // The tip was hidden from elsewhere (its close box, a click on it).
    void TipClosed();

    bool TipUp() const { return m_phase == Phase::Up; }

signals:
    void ShowTip(QPoint globalPos);
    void HideTip();

private:
    enum class Phase { Outside, Resting, Up, Spent };

    void StartResting(QPoint globalPos);
    void Rested();
    void VisibleTimeOver();

    Phase m_phase = Phase::Outside;
    QPoint m_lastPos;
    QTimer m_delayTimer;
    QTimer m_visibleTimer;
};

// The tip window itself: a frameless, always-on-top window that draws a
// balloon (or a plain tip) with a title row and the tip text, and shows it
// either when the mouse rests over its tool or on demand at a point.
#pragma once

#include "tooltip/balloon_geometry.h"
#include "tooltip/hover_tracker.h"
#include "tooltip/tip_window_state.h"

#include <QPointer>
#include <QWidget>

class BalloonTipWindow : public QWidget {
    Q_OBJECT
public:
    // owner is the window the tip belongs to and the tool it describes; the
    // tip is destroyed with it. Shape and close box are fixed for its life.
    BalloonTipWindow(QWidget* owner, bool balloon);

    // The one tool: how it behaves and its text. In hover mode the tip starts
    // watching the mouse over the owner and every widget inside it.
    void AddTool(int toolFlags, const QString& text);
    void UpdateTipText(const QString& text);
    void SetTitle(int icon, const QString& title);
    void SetTextColor(const QColor& color);
    void SetBackColor(const QColor& color);
    // A negative time restores the desktop's default for it.
    void SetVisibleTime(int ms);
    void SetDelayTime(int ms);
    // Tracking: the screen point the tail points at, and showing or hiding
    // the tip there. A tip with no text does not show.
    void TrackPosition(QPoint globalPos);
    void TrackActivate(bool active);

    const TipWindowState& State() const { return m_state; }
    QWidget* Owner() const { return m_owner; }
    // Where the tip is laid out, in window coordinates.
    const BalloonGeometry& Geometry() const { return m_geometry; }
    // The colours the tip draws with: the ones set, else the desktop's.
    QColor TextColor() const;
    QColor BackColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool WithinTool(QObject* object) const;
    // plainGap: how far below the anchor a plain tip starts.
    void PopUp(QPoint anchor, int plainGap);
    void PopDown();
    void Relayout();
    QSize MeasureContent();
    bool HasTitleRow() const;
    bool ClickThrough() const;

    TipWindowState m_state;
    QPointer<QWidget> m_owner;
    HoverTracker m_hover;
    BalloonMetrics m_metrics;
    BalloonGeometry m_geometry;
    QPoint m_anchor;
    // Content layout, relative to the content origin.
    QRect m_iconRect;
    QRect m_titleRect;
    QString m_titleText; // the title as drawn, cut short when too long
    QRect m_textRect;
    bool m_watchingApp = false;
};

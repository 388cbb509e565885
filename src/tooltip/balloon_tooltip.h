// CBalloonToolTip: one tip window with one tool that covers a whole parent
// window, shown when the mouse rests over the parent (hover mode) or on
// demand at a point (tracking mode), with three ready-made looks.
//
// The main window makes one and keeps it:
//     m_toolTip = new CBalloonToolTip(this);
// and, to show something, e.g. m_toolTip->ShowBalloonInfo(this, title, text,
// xTwips, yTwips, 40).
#pragma once

#include "tooltip/balloon_tip_window.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

class CBalloonToolTip : public QObject {
    Q_OBJECT
public:
    explicit CBalloonToolTip(QObject* parent = nullptr);
    // Destroys the tip window.
    ~CBalloonToolTip() override;

    // Properties. Those marked "at once" also change an existing tip window;
    // the others are read by CreateToolTip.
    // Kept for callers to read; it changes nothing on the tip window, so a
    // see-through tip stays see-through.
    bool CloseBox() const { return m_closeBox; }
    void SetCloseBox(bool closeBox) { m_closeBox = closeBox; }
    bool Shown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    qint16 MaxLength() const { return m_maxLength; }
    void SetMaxLength(qint16 maxLength) { m_maxLength = maxLength; }
    qint32 VisibleTime() const { return m_visibleTime; }
    void SetVisibleTime(qint32 ms); // at once
    qint32 DelayTime() const { return m_delayTime; }
    void SetDelayTime(qint32 ms) { m_delayTime = ms; }
    // 0 none, 1 information, 2 warning, 3 error.
    qint32 Icon() const { return m_icon; }
    void SetIcon(qint32 icon); // at once when there is a title and an icon
    // Colours are 0x00BBGGRR, or the system-colour form 0x800000nn.
    std::uint32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(std::uint32_t color); // at once
    QString Title() const { return m_title; }
    void SetTitle(const QString& title); // at once when there is a title and an icon
    bool PopupOnDemand() const { return m_popupOnDemand; }
    void SetPopupOnDemand(bool popupOnDemand) { m_popupOnDemand = popupOnDemand; }
    std::uint32_t BackColor() const { return m_backColor; }
    void SetBackColor(std::uint32_t color); // at once
    QString TipText() const { return m_tipText; }
    void SetTipText(const QString& text); // at once
    // 1 is the balloon shape; anything else a plain tip.
    qint32 Style() const { return m_style; }
    void SetStyle(qint32 style) { m_style = style; }
    bool Centered() const { return m_centered; }
    void SetCentered(bool centered) { m_centered = centered; }

    // Shows the tip with its tail at (x, y) in the parent's client area.
    void Show(qint32 x, qint32 y);
    // Replaces the tip window by a new one for parent, made from the
    // properties. Always returns 0.
    qint16 CreateToolTip(QWidget* parent);
    void Destroy();

    // Ready-made looks; x and y are twips in the parent's client area.
    void ShowBalloonError(QWidget* parent, const QString& title, const QString& message, double x, double y);
    void BalloonInfoSetup(QWidget* parent, const QString& title, const QString& message, qint16 maxLength);
    void ShowBalloonInfo(
        QWidget* parent, const QString& title, const QString& message, double x, double y, qint16 maxLength);
    void ReloadBalloonInfo(const QString& message, double x, double y);
    void BalloonWarningSetup(QWidget* parent, const QString& title, const QString& message);
    void ShowBalloonWarning(
        QWidget* parent, const QString& title, const QString& message, double x, double y);

    // The current tip window, or nullptr before CreateToolTip and after Destroy.
    BalloonTipWindow* Window() const { return m_window.data(); }

private:
    void ShowAtTwips(double x, double y);
    void DestroyWindow();
    void SetWarningLook(const QString& title, const QString& message);

    bool m_closeBox = false;
    bool m_shown = false;
    qint16 m_maxLength = 0;
    qint32 m_visibleTime = 5000;
    qint32 m_delayTime = 100;
    qint32 m_icon = 0;
    std::uint32_t m_foreColor = 0;
    QString m_title;
    bool m_popupOnDemand = false;
    std::uint32_t m_backColor = 0;
    QString m_tipText;
    qint32 m_style = 0;
    bool m_centered = false;

    QPointer<BalloonTipWindow> m_window;
    QPointer<QWidget> m_parent;
};

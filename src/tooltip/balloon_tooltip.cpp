/*
 * Keeps every tip property on the object and builds a BalloonTipWindow from them in CreateToolTip,
 * so properties set before that call are what the new window starts with. The setters marked "at
 * once" also push their value into an existing window, while style, delay time, centring and
 * popup-on-demand reach a window only when it is made. Show turns a client point into a global one
 * and activates tracking, and ShowAtTwips converts twips with the parent screen's DPI first. The
 * ready-made looks set the properties, create the window and, in the Show variants, place it.
 */
#include "tooltip/balloon_tooltip.h"

#include "core/screen_twips.h"
#include "tooltip/balloon_twips.h"
#include "tooltip/tip_colors.h"
#include "tooltip/wrap_text.h"

#include <QScreen>

CBalloonToolTip::CBalloonToolTip(QObject* parent)
    : QObject(parent)
{
}

CBalloonToolTip::~CBalloonToolTip()
{
    Destroy();
}

void CBalloonToolTip::SetVisibleTime(qint32 ms)
{
    m_visibleTime = ms;
    // m_window is a QPointer, so it reads null once the window has been deleted elsewhere; the
    // value then waits for the next CreateToolTip.
    if (m_window)
        m_window->SetVisibleTime(ms);
}

void CBalloonToolTip::SetIcon(qint32 icon)
{
    m_icon = icon;
    // Taking the icon or the title away shows only with the next window.
    if (m_window && !m_title.isEmpty() && m_icon != 0)
        m_window->SetTitle(m_icon, m_title);
}

void CBalloonToolTip::SetForeColor(std::uint32_t color)
{
    m_foreColor = color;
    if (m_window)
        m_window->SetTextColor(ColorFromValue(color));
}

void CBalloonToolTip::SetTitle(const QString& title)
{
    m_title = title;
    // A title reaches a live window only together with a nonzero icon, but CreateToolTip puts a
    // title on a new window when either a title or an icon is set.
    if (m_window && !m_title.isEmpty() && m_icon != 0)
        m_window->SetTitle(m_icon, m_title);
}

void CBalloonToolTip::SetBackColor(std::uint32_t color)
{
    m_backColor = color;
    if (m_window)
        m_window->SetBackColor(ColorFromValue(color));
}

void CBalloonToolTip::SetTipText(const QString& text)
{
    m_tipText = text;
    if (m_window)
        m_window->UpdateTipText(text);
}

void CBalloonToolTip::Show(qint32 x, qint32 y)
{
    if (m_window) {
        const QPoint point(x, y);
        // With no parent, or a parent already deleted, the point is passed on as a screen position
        // unchanged.
        m_window->TrackPosition(m_parent ? m_parent->mapToGlobal(point) : point);
        m_window->TrackActivate(true);
    }
    // Shown is set even with no window, so it records that Show ran, not that a tip is on screen.
    m_shown = true;
}

qint16 CBalloonToolTip::CreateToolTip(QWidget* parent)
{
    // Only the window goes; Shown keeps telling whether Show ran since Destroy.
    DestroyWindow();
    m_parent = parent;
    // Style 1 gives the balloon shape; any other value gives a plain rectangle.
    m_window = new BalloonTipWindow(parent, m_style == 1);
    // m_centered and m_popupOnDemand are read only here, so changing them takes a new window.
    m_window->AddTool(ToolFlagsFor(m_centered, m_popupOnDemand), m_tipText);
    if (!m_title.isEmpty() || m_icon != 0)
        m_window->SetTitle(m_icon, m_title);
    // 0 is black, but it is also what an untouched colour holds, so the
    // desktop's tooltip colours stay unless a colour was really chosen.
    if (m_foreColor != 0)
        m_window->SetTextColor(ColorFromValue(m_foreColor));
    if (m_backColor != 0)
        m_window->SetBackColor(ColorFromValue(m_backColor));
    m_window->SetVisibleTime(m_visibleTime);
    // The delay time has no "at once" setter, so this is the only place it reaches the window.
    m_window->SetDelayTime(m_delayTime);
    return 0;
}

void CBalloonToolTip::Destroy()
{
    DestroyWindow();
    m_shown = false;
}

void CBalloonToolTip::DestroyWindow()
{
    // The window is gone already when its parent was destroyed first.
    delete m_window.data();
    m_window = nullptr;
}

void CBalloonToolTip::ShowAtTwips(double x, double y)
{
    const QScreen* screen = m_parent ? m_parent->screen() : nullptr;
    // At 96 DPI, 1440 twips is 96 pixels, and one is taken off, giving 95.
    Show(BalloonPixelFromTwips(x, Twips::Dpi(screen, Qt::Horizontal)),
        BalloonPixelFromTwips(y, Twips::Dpi(screen, Qt::Vertical)));
}

void CBalloonToolTip::ShowBalloonError(
    QWidget* parent, const QString& title, const QString& message, double x, double y)
{
    // Red text on a pale cyan balloon with the error icon, in tracking mode; Centered keeps
    // whatever value it had before.
    SetStyle(1);
    SetIcon(TipIcon::Error);
    SetTitle(title);
    SetTipText(message);
    SetBackColor(RgbValue(0xC0, 0xFF, 0xFF));
    SetForeColor(RgbValue(0xFF, 0x00, 0x00));
    SetPopupOnDemand(true);
    CreateToolTip(parent);
    ShowAtTwips(x, y);
}

void CBalloonToolTip::BalloonInfoSetup(
    QWidget* parent, const QString& title, const QString& message, qint16 maxLength)
{
    // Popup-on-demand is left as it was, so this setup gives hover or tracking mode depending on
    // what was set before it.
    SetStyle(1);
    SetIcon(TipIcon::Information);
    SetTitle(title);
    // WrapText returns the message unchanged when maxLength is 0 or less.
    SetTipText(WrapText(message, maxLength));
    SetForeColor(TipColors::SystemToolTipText);
    SetBackColor(RgbValue(0xC0, 0xFF, 0xC0));
    SetDelayTime(500);
    SetCentered(false);
    SetVisibleTime(10000);
    CreateToolTip(parent);
}

void CBalloonToolTip::ShowBalloonInfo(
    QWidget* parent, const QString& title, const QString& message, double x, double y, qint16 maxLength)
{
    // Set before the setup, because the CreateToolTip inside it reads this flag to choose tracking
    // mode.
    SetPopupOnDemand(true);
    BalloonInfoSetup(parent, title, message, maxLength);
    ShowAtTwips(x, y);
    SetCloseBox(true);
}

void CBalloonToolTip::ReloadBalloonInfo(const QString& message, double x, double y)
{
    // Reuses the current window and look; the new text is not wrapped, and without a window only
    // Shown changes.
    SetTipText(message);
    ShowAtTwips(x, y);
}

void CBalloonToolTip::SetWarningLook(const QString& title, const QString& message)
{
    SetStyle(1);
    SetIcon(TipIcon::Warning);
    SetTitle(title);
    SetTipText(message);
    SetBackColor(RgbValue(0xFF, 0xFF, 0xC0));
    SetForeColor(RgbValue(0x00, 0x00, 0xC0));
}

void CBalloonToolTip::BalloonWarningSetup(QWidget* parent, const QString& title, const QString& message)
{
    SetWarningLook(title, message);
    // Hover mode, so no Show follows: the window itself shows the tip when the mouse rests over
    // the parent.
    SetPopupOnDemand(false);
    CreateToolTip(parent);
}

void CBalloonToolTip::ShowBalloonWarning(
    QWidget* parent, const QString& title, const QString& message, double x, double y)
{
    SetWarningLook(title, message);
    SetPopupOnDemand(true);
    CreateToolTip(parent);
    ShowAtTwips(x, y);
}

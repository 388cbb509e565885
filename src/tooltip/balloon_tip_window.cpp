/*
 * Implements the tip window. Setters store into m_state and, while the tip shows, call Relayout,
 * which measures the title row and text and asks LayoutBalloon for the window rectangle and
 * outline. It then moves the window and masks it to that outline. paintEvent draws from the stored
 * geometry and content rectangles. PopUp shows the tip either on HoverTracker signals, which the
 * event filter feeds from mouse and key events over the owner's widgets, or at a point given by
 * the tracking calls. PopDown hides it and ends tracking.
 */
#include "tooltip/balloon_tip_window.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>

namespace {
// Cursor height that a plain hover tip keeps clear of, as desktop tooltips do.
constexpr int PlainTipCursorGap = 20;
// Pixel gaps between the icon and the title, and between the title row and the text.
constexpr int IconTitleGap = 6;
constexpr int TitleTextGap = 6;

// CRLF and lone CR both become "\n", so measuring and drawing see the same breaks; "a\r\nb\rc" is
// three lines.
QString DisplayText(const QString& text)
{
    QString display = text;
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}

QStyle::StandardPixmap PixmapOfIcon(int icon)
{
    // Any value other than Warning and Error maps to the information pixmap; callers check
    // HasStandardIcon before drawing it.
    switch (icon) {
    case TipIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TipIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

bool HasStandardIcon(int icon)
{
    return icon == TipIcon::Information || icon == TipIcon::Warning || icon == TipIcon::Error;
}

int MaxContentWidth(int screenWidth)
{
    // Leaves 60 pixels of the screen free but never drops below 100; a 1920-wide screen allows
    // 1860, a 120-wide one still 100.
    return std::max(100, screenWidth - 60);
}

QFont TitleFont()
{
    QFont font = QToolTip::font();
    font.setBold(true);
    return font;
}

QPainterPath OutlineOf(const BalloonGeometry& g, int radius)
{
    // Half-pixel offsets put a one-pixel outline on whole pixels.
    QPainterPath body;
    // A plain tip passes radius 0, which gives square corners.
    body.addRoundedRect(QRectF(g.body).translated(0.5, 0.5), radius, radius);
    if (g.tail.isEmpty())
        return body;
    QPainterPath tail;
    tail.addPolygon(QPolygonF(g.tail).translated(0.5, 0.5));
    tail.closeSubpath();
    // The union merges the tail into the body where they overlap by one pixel, so the stroke draws
    // a single outline without a line across the tail's base.
    return body.united(tail).simplified();
}
} // namespace

BalloonTipWindow::BalloonTipWindow(QWidget* owner, bool balloon)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_owner(owner)
{
    // Showing the tip must not take focus or activation from the owner's window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_state.balloon = balloon;
    // Negative values select the defaults derived from the double-click interval, so the hover
    // tracker has times before any tool is added.
    SetDelayTime(-1);
    SetVisibleTime(-1);
    // A centred tool's tip hangs from the middle of the owner's bottom edge; otherwise it starts
    // below the cursor, clear of its height.
    connect(&m_hover, &HoverTracker::ShowTip, this, [this](QPoint cursor) {
        const bool centered = m_state.toolFlags & ToolFlags::CenterTip;
        if (centered && m_owner)
            PopUp(m_owner->mapToGlobal(QPoint(m_owner->width() / 2, m_owner->height())), 0);
        else
            PopUp(cursor, PlainTipCursorGap);
    });
    connect(&m_hover, &HoverTracker::HideTip, this, &BalloonTipWindow::PopDown);
    // Only the owner's own events are watched at first, which is enough for its Hide; AddTool may
    // swap this for the application-wide filter.
    if (m_owner)
        m_owner->installEventFilter(this);
}

void BalloonTipWindow::AddTool(int toolFlags, const QString& text)
{
    m_state.toolFlags = toolFlags;
    m_state.tipText = text;
    // With the Transparent flag, clicks pass through the tip to what lies beneath it.
    setWindowFlag(Qt::WindowTransparentForInput, ClickThrough());
    const bool watch = m_owner && m_state.HoverMode();
    if (watch != m_watchingApp) {
        // In hover mode the application-wide filter sees the owner's events
        // too, so the owner's own filter would count every event twice.
        if (watch) {
            m_owner->removeEventFilter(this);
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
            m_owner->installEventFilter(this);
        }
        m_watchingApp = watch;
    }
}

void BalloonTipWindow::UpdateTipText(const QString& text)
{
    m_state.tipText = text;
    // A hidden tip only stores the text; the next PopUp lays it out.
    if (!isVisible())
        return;
    // Empty text hides the tip, as PopUp would refuse to show it.
    if (text.isEmpty())
        PopDown();
    else
        Relayout();
}

void BalloonTipWindow::SetTitle(int icon, const QString& title)
{
    m_state.icon = icon;
    m_state.title = title;
    if (isVisible())
        Relayout();
}

void BalloonTipWindow::SetTextColor(const QColor& color)
{
    m_state.textColor = color;
    // Colours do not change the layout, so a repaint is enough.
    update();
}

void BalloonTipWindow::SetBackColor(const QColor& color)
{
    m_state.backColor = color;
    update();
}

void BalloonTipWindow::SetVisibleTime(int ms)
{
    // E.g. a 500 ms double-click interval gives a default visible time of 5000 ms and a default
    // delay of 500 ms.
    m_state.visibleTimeMs = ms < 0 ? 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval() : ms;
    m_hover.SetVisibleTime(m_state.visibleTimeMs);
}

void BalloonTipWindow::SetDelayTime(int ms)
{
    m_state.delayTimeMs = ms < 0 ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : ms;
    m_hover.SetDelayTime(m_state.delayTimeMs);
}

void BalloonTipWindow::TrackPosition(QPoint globalPos)
{
    m_state.trackPoint = globalPos;
    // While tracking is inactive or the tip hidden, the point is only stored for the next
    // TrackActivate.
    if (m_state.trackActive && isVisible())
        PopUp(globalPos, 0);
}

void BalloonTipWindow::TrackActivate(bool active)
{
    if (!active) {
        // PopDown also clears trackActive, so later TrackPosition calls stop moving the tip.
        PopDown();
        return;
    }
    m_state.trackActive = true;
    PopUp(m_state.trackPoint, 0);
}

QColor BalloonTipWindow::TextColor() const
{
    return m_state.textColor.value_or(palette().color(QPalette::Active, QPalette::ToolTipText));
}

QColor BalloonTipWindow::BackColor() const
{
    return m_state.backColor.value_or(palette().color(QPalette::Active, QPalette::ToolTipBase));
}

bool BalloonTipWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Hide is handled before the mode check, since it arrives through either filter.
    if (watched == m_owner && event->type() == QEvent::Hide) {
        // A tip of a window that went away would be left floating.
        m_hover.MouseLeft();
        PopDown();
        return false;
    }
    // In owner-only mode nothing but Hide matters, and in hover mode events of widgets outside the
    // tool are ignored.
    if (!m_watchingApp || !WithinTool(watched))
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // Enter and Leave count only for the owner, so moving between its child widgets is not
        // taken as leaving the tool; mouse moves over children still count.
        if (watched == m_owner)
            m_hover.MouseEntered(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Leave:
        if (watched == m_owner)
            m_hover.MouseLeft();
        break;
    case QEvent::MouseMove:
        m_hover.MouseMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // A press, wheel turn or key press over the tool cancels the pending or shown hover tip.
        m_hover.Interrupted();
        break;
    default:
        break;
    }
    // The filter never consumes an event, so the tool keeps working as usual.
    return false;
}

void BalloonTipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = TextColor();
    // The same outline as the mask, so the drawing and the window's shape agree.
    const QPainterPath outline = OutlineOf(m_geometry, m_state.balloon ? m_metrics.radius : 0);
    painter.fillPath(outline, BackColor());
    painter.setPen(QPen(text, 1));
    painter.drawPath(outline);

    const QPoint origin = m_geometry.contentOrigin;
    if (HasTitleRow()) {
        if (HasStandardIcon(m_state.icon)) {
            const QIcon icon = style()->standardIcon(PixmapOfIcon(m_state.icon), nullptr, this);
            // Content rectangles are relative to the content origin and are shifted into window
            // coordinates here.
            icon.paint(&painter, m_iconRect.translated(origin));
        }
        painter.setFont(TitleFont());
        painter.drawText(
            m_titleRect.translated(origin), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_titleText);
    }
    painter.setFont(QToolTip::font());
    painter.drawText(m_textRect.translated(origin),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, DisplayText(m_state.tipText));
}

void BalloonTipWindow::mousePressEvent(QMouseEvent* event)
{
    // A click anywhere on a tip that takes clicks puts it away; a hover tip
    // then waits for the mouse to come back.
    event->accept();
    // The tracker is told first that the tip was closed by a click, and then the window hides.
    m_hover.TipClosed();
    PopDown();
}

bool BalloonTipWindow::WithinTool(QObject* object) const
{
    if (!m_owner || !object->isWidgetType())
        return false;
    QWidget* widget = static_cast<QWidget*>(object);
    // isAncestorOf covers widgets at any depth inside the owner's window but not separate
    // top-level windows.
    return widget == m_owner || m_owner->isAncestorOf(widget);
}

void BalloonTipWindow::PopUp(QPoint anchor, int plainGap)
{
    // An empty tip neither shows nor stores the anchor.
    if (m_state.tipText.isEmpty())
        return;
    m_anchor = anchor;
    // The gap only affects plain tips; the balloon layout ignores it.
    m_metrics.plainGap = plainGap;
    Relayout();
    show();
    raise();
    update();
}

void BalloonTipWindow::PopDown()
{
    m_state.trackActive = false;
    hide();
}

bool BalloonTipWindow::HasTitleRow() const
{
    return !m_state.title.isEmpty() || m_state.icon != TipIcon::None;
}

bool BalloonTipWindow::ClickThrough() const
{
    return m_state.toolFlags & ToolFlags::Transparent;
}

QSize BalloonTipWindow::MeasureContent()
{
    // The screen is taken from the anchor, else the owner's, else the primary one; with none at
    // all a width of 1024 is assumed.
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;

    int rowWidth = 0;
    int rowHeight = 0;
    m_iconRect = m_titleRect = QRect();
    if (HasTitleRow()) {
        const QFontMetrics titleMetrics(TitleFont());
        const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        // The row is as tall as the taller of the title font and the icon, and the icon is centred
        // in it; a 20-pixel font with a 16-pixel icon puts the icon's top at 2.
        rowHeight = std::max(titleMetrics.height(), HasStandardIcon(m_state.icon) ? iconSize : 0);
        if (HasStandardIcon(m_state.icon)) {
            m_iconRect = QRect(0, (rowHeight - iconSize) / 2, iconSize, iconSize);
            rowWidth = iconSize + IconTitleGap;
        }
        // A title too long for the screen is cut short rather than widening
        // the balloon past it.
        const int titleRoom = std::max(0, MaxContentWidth(screenWidth) - rowWidth);
        const int fullWidth = titleMetrics.horizontalAdvance(m_state.title);
        m_titleText = fullWidth <= titleRoom
            ? m_state.title
            : titleMetrics.elidedText(m_state.title, Qt::ElideRight, titleRoom);
        const int titleWidth = std::min(fullWidth, titleRoom);
        m_titleRect = QRect(rowWidth, 0, titleWidth, rowHeight);
        rowWidth += titleWidth;
    }

    // The text keeps its own line breaks; only a line wider than the screen
    // is broken further, so the tip never runs off it.
    const QFontMetrics textMetrics(QToolTip::font());
    const int maxTextWidth = MaxContentWidth(screenWidth);
    // The 1 << 20 height never limits the text, so only the width makes it wrap.
    const QRect textBounds = textMetrics.boundingRect(QRect(0, 0, maxTextWidth, 1 << 20),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, DisplayText(m_state.tipText));
    // The gap is added only when there is a title row above the text.
    const int textTop = rowHeight > 0 ? rowHeight + TitleTextGap : 0;
    m_textRect = QRect(0, textTop, textBounds.width(), textBounds.height());

    // The content is as wide as the wider of the row and the text and reaches the text's last
    // pixel; a text top of 26 with height 40 gives a height of 66.
    return QSize(std::max(rowWidth, m_textRect.width()), m_textRect.bottom() + 1);
}

void BalloonTipWindow::Relayout()
{
    const QSize content = MeasureContent();
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    // The same screen choice as in MeasureContent, with a 1024 by 768 area when there is no
    // screen.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const bool centered = m_state.toolFlags & ToolFlags::CenterTip;
    m_geometry = LayoutBalloon(content, m_anchor, m_state.balloon, centered, area, m_metrics);
    setGeometry(m_geometry.window);

    // The window takes the balloon's shape, so the desktop shows through
    // around the corners and the tail on any X server, composited or not.
    QBitmap mask(m_geometry.window.size());
    // color0 bits lie outside the window; pen and brush are both color1, so the stroked edge
    // belongs to the shape too.
    mask.fill(Qt::color0);
    QPainter maskPainter(&mask);
    maskPainter.setPen(QPen(Qt::color1, 1));
    maskPainter.setBrush(Qt::color1);
    maskPainter.drawPath(OutlineOf(m_geometry, m_state.balloon ? m_metrics.radius : 0));
    maskPainter.end();
    // The pixel the tail points at stays outside the window: a hover tip
    // points at the resting mouse, and covering it would make the parent
    // see the mouse leave, hide the tip and show it again, over and over.
    QRegion shape(mask);
    if (!m_geometry.tail.isEmpty())
        shape -= QRect(m_geometry.tail.at(0), QSize(1, 1));
    setMask(shape);
    update();
}

#include "mainwindow/window_faces.h"

#include "core/window_placement.h"
#include "display/preview_widget.h"
#include "mainwindow/main_controls.h"
#include "platform/system/x11_window_size.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

WindowFaces::WindowFaces(MainControls& controls, std::function<void()> arrange)
    : m_controls(controls)
    , m_window(controls.Window)
    , m_arrange(std::move(arrange))
{
    m_frameCheck = new QTimer(&m_window);
    m_frameCheck->setInterval(50);
    QObject::connect(m_frameCheck, &QTimer::timeout, &m_window, [this] { CheckFrame(); });
    m_reveal = new QVariantAnimation(&m_window);
    m_reveal->setDuration(400);
    m_reveal->setStartValue(0.0);
    m_reveal->setEndValue(1.0);
    QObject::connect(m_reveal, &QVariantAnimation::valueChanged, &m_window, [this](const QVariant& value) {
        m_window.setMask(QRegion(RevealedPart(m_window.size(), value.toDouble())));
    });
    QObject::connect(m_reveal, &QVariantAnimation::finished, &m_window, [this] {
        if (m_reveal->direction() == QAbstractAnimation::Backward)
            m_window.hide();
        m_window.clearMask();
        m_window.update();
        m_controls.Pd->update();
    });
}

QRect WindowFaces::RevealedPart(const QSize& size, double part)
{
    const QSize shown = size * part;
    const QPoint centre(size.width() / 2, size.height() / 2);
    const QPoint corner(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2);
    return QRect(corner, shown.expandedTo(QSize(1, 1)));
}

void WindowFaces::ShowNormal(const QSize& size)
{
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        m_window.resize(size);
        ShowAnimated(true);
        return;
    }
    // Placed by us, not by the window manager: some put the title bar under
    // a panel or a border off the screen.
    m_workArea = screen->availableGeometry();
    m_wantedSize = size;
    const WindowPlacement::Placement placed = WindowPlacement::Place(PlacementRequest());
    m_window.resize(placed.clientSize);
    m_window.move(placed.frameTopLeft);
    ShowAnimated(true);
    // The frame's size is known only once the window manager has framed the
    // window; the placement is then made once more with it.
    m_frameChecks = 0;
    m_frameCheck->start();
}

QMargins WindowFaces::FrameMargins() const
{
    // Asked of the window itself: the widget's own idea of its frame is not
    // updated when the window manager frames it.
    const QWindow* handle = m_window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

WindowPlacement::Request WindowFaces::PlacementRequest() const
{
    WindowPlacement::Request request;
    request.workArea = m_workArea;
    request.clientSize = m_wantedSize;
    request.minimumSize = m_window.minimumSize();
    request.frame = FrameMargins();
    return request;
}

void WindowFaces::CheckFrame()
{
    // A window manager frames a new window within moments; without one the
    // window never gets a frame and stays where it was put.
    constexpr int LastCheck = 40;
    const QMargins frame = FrameMargins();
    if (!m_window.isVisible() || frame.isNull()) {
        if (++m_frameChecks >= LastCheck)
            m_frameCheck->stop();
        return;
    }
    m_frameCheck->stop();
    if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Placed again with the real frame: some window managers put the window
    // itself, not its frame, where it was asked to go.
    const WindowPlacement::Placement placed = WindowPlacement::Place(PlacementRequest());
    if (placed.clientSize != m_window.size())
        m_window.resize(placed.clientSize);
    const QPoint client = placed.frameTopLeft + QPoint(frame.left(), frame.top());
    if (client != m_window.geometry().topLeft())
        m_window.windowHandle()->setPosition(client);
}

void WindowFaces::HideControlsForFullScreen()
{
    for (QWidget* control : m_controls.AllButPreview())
        control->hide();
    m_window.setWindowTitle(QString());
}

void WindowFaces::EnterFullScreenLayout()
{
    m_frameCheck->stop();
    HideControlsForFullScreen();
    m_window.setMinimumSize(0, 0);
    // Caption bar, system menu and the minimise and maximise boxes go; the
    // face stays above other windows (set together: each change of flags
    // makes the window anew).
    m_window.setWindowFlags(m_window.windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a window manager nobody honours the full-screen request, so
    // the window also takes the whole screen itself.
    if (const QScreen* s = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen())
        m_window.setGeometry(s->geometry());
    m_window.showFullScreen();
    m_arrange();
}

void WindowFaces::ShowInHostWindow(WId host)
{
    HideControlsForFullScreen();
    m_window.setWindowFlag(Qt::FramelessWindowHint, true);
    m_window.setMinimumSize(0, 0);
    QSize size = X11WindowSize::Of(QByteArray(), host);
    if (size.isEmpty())
        size = m_window.screen() ? m_window.screen()->size() : QSize(640, 480);
    m_window.setGeometry(QRect(QPoint(0, 0), size));
    // A window manager takes every top-level window that is mapped and frames
    // it, so the host's window would stay empty: the native window is made
    // unmapped, moved into the host, and only then shown, as its child.
    m_window.winId();
    m_window.windowHandle()->setParent(QWindow::fromWinId(host));
    m_window.setGeometry(QRect(QPoint(0, 0), size));
    m_window.show();
    m_arrange();
}

void WindowFaces::ShowAnimated(bool show)
{
    if (!(m_window.windowFlags() & Qt::WindowStaysOnTopHint))
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_reveal->stop();
    // Only X11 can shape a top-level window; elsewhere the window simply
    // appears or goes.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        m_window.setVisible(show);
        m_window.update();
        m_controls.Pd->update();
        return;
    }
    if (show) {
        m_window.setMask(QRegion(QRect(m_window.rect().center(), QSize(1, 1))));
        m_window.show();
        m_reveal->setDirection(QAbstractAnimation::Forward);
    } else {
        m_reveal->setDirection(QAbstractAnimation::Backward);
    }
    m_reveal->start();
}

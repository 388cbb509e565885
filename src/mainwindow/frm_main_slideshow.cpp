// frmMain's part in the slideshow: the preview's mouse events and menu, and
// what the slideshow step asks of the window. The step itself is
// SlideshowPlayer; the drawing is PreviewTransition's.
#include "frm_main.h"

#include "app_settings.h"
#include "preview_render.h"
#include "preview_widget.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {
bool IsFullScreenMode(const QString& displayMode)
{
    return displayMode.trimmed().toInt() == 3;
}
} // namespace

void frmMain::ConnectSlideshow()
{
    m_imageMenu = new QMenu(QStringLiteral("ImageMenu"), this);
    m_playPatterns = m_imageMenu->addAction(SlideshowTexts::PlayPatterns, this, &frmMain::PlayPatterns_Click);
    connect(m_pd, &PreviewWidget::MousePressed, this, &frmMain::Pd_MouseDown);
    connect(m_pd, &PreviewWidget::DoubleClicked, this, &frmMain::Pd_DblClick);
    connect(m_pd, &PreviewWidget::MouseMoved, this, &frmMain::Pd_MouseMove);
}

bool frmMain::PlayNextSlide()
{
    // An unloaded window starts no further picture while the process ends.
    if (m_quitting)
        return false;
    return m_slideshow.PlayNextSlide();
}

void frmMain::Pd_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    if (button == Qt::LeftButton) {
        m_slideshow.LeftPress();
    } else if (button == Qt::RightButton) {
        m_playPatterns->setText(m_slideshow.RightPress());
        m_imageMenu->popup(m_pd->mapToGlobal(at));
    }
}

void frmMain::PlayPatterns_Click()
{
    m_slideshow.PlayPatterns_Click();
}

void frmMain::Pd_DblClick()
{
    // The full-screen face counts as maximised: a double-click there ends.
    if (isMaximized() || isFullScreen()) {
        close();
        return;
    }
    hide();
    SetTag(QStringLiteral("3"));
    SetTickState(1);
    EnterFullScreenLayout();
    ShowAnimated(true);
    SetTickState(0);
    SetPlayFlag(QStringLiteral("1"));
}

void frmMain::Pd_MouseMove()
{
    if (!IsFullScreenMode(m_tag) || TickState() != 0)
        return;
    if (m_slideshow.FullScreenMouseMove())
        close();
}

void frmMain::UpdatePointer()
{
    if (IsFullScreenMode(m_tag) && m_slideshow.IsPlaying())
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
}

QString frmMain::PlayFlag() const
{
    return m_pd->Box().Tag();
}

void frmMain::SetPlayFlag(const QString& flag)
{
    m_pd->Box().SetTag(flag);
    UpdatePointer();
    // A timer resting at its idle pace comes back at once for the first step.
    m_timer->Wake();
}

QString frmMain::GetSettingValue(const QString& name) const
{
    return m_settings.Table().GetSettingValue(name);
}

std::optional<QString> frmMain::ImagePath(const QString& name) const
{
    const auto found = ImagePaths().constFind(name);
    if (found == ImagePaths().constEnd())
        return std::nullopt;
    return *found;
}

bool frmMain::LoadSlide(const QString& path)
{
    return ::LoadPreview(m_ps, m_ps, path);
}

void frmMain::DrawPattern(std::int16_t number, std::int16_t delay)
{
    m_transition.Draw(m_ps.Image(), m_pd->Box().Image(), number, delay);
}

void frmMain::StopTransition()
{
    m_transition.RequestStop();
}

/*
 * Assembles the main window by making the controls, then the layout, faces, library, timer, music
 * and the slideshow, button and list controllers, in that order. Each is given references to parts
 * made before it, plus callbacks back into the window. The timer's steps, the preview widget's
 * signals and an event filter on the controls hand ticks, clicks and keys to those controllers, so
 * the window itself mostly forwards. Initialize must follow construction, since it loads the
 * picture list and only then starts the timer. ShowEndMsg and closeEvent both go through StopWork,
 * but only ShowEndMsg stores the window size and settings.
 */
#include "mainwindow/frm_main.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/cache_paths.h"
#include "core/registry.h"
#include "display/preview_widget.h"
#include "mainwindow/button_controller.h"
#include "mainwindow/layout_controller.h"
#include "mainwindow/list_controller.h"
#include "mainwindow/main_popup_menu.h"
#include "mainwindow/main_texts.h"
#include "mainwindow/slideshow_controller.h"
#include "mainwindow/user_guide.h"
#include "mainwindow/window_faces.h"
#include "media/list_mode.h"
#include "media/media_library.h"
#include "media/media_list_view.h"
#include "media/selections.h"
#include "music/background_music.h"
#include "properties/frm_properties.h"
#include "tooltip/balloon_tooltip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

frmMain::frmMain(
    AppSettings& settings, Registry& registry, QString appFolder, WindowFactories factories, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_registry(registry)
    , m_appFolder(std::move(appFolder))
{
    setWindowTitle(MainTexts::WindowCaption);
    m_controls = std::make_unique<MainControls>(*this);
    MainControls& c = *m_controls;
    // The redraw callback reaches m_slideshow, which is made further down, so the layout must not
    // call it before construction ends.
    m_layout = std::make_unique<LayoutController>(c, m_state, [this] { DrawPreview(); });
    m_faces = std::make_unique<WindowFaces>(c, [this] { ArrangeControls(); });
    // The minimum size comes from measuring the controls' captions, so m_controls has to exist
    // first.
    setMinimumSize(m_layout->MinimumSize());
    c.FormMenu->addAction(MainTexts::PropertiesMenu, this, &frmMain::PropertiesMenu_Click);

    m_library = std::make_unique<MediaLibrary>(m_settings, m_appFolder);
    m_listView = std::make_unique<MediaListView>(
        *m_library, *c.lstImages, *c.lblPath, *c.Pathlabel, *c.hsclImageSelection);
    m_selections = std::make_unique<Selections>(m_settings, *m_library);
    // The timer is parented to the window, which owns it. Its steps call into m_slideshow, m_music
    // and m_library, which all exist by the time Initialize starts it.
    m_timer = new ShowTimer(TimerSteps(), this);
    m_music = std::make_unique<BackgroundMusic>(
        m_settings.Table(), m_appFolder, std::move(factories.MakeMusicPlayer), [this] { m_timer->Wake(); });
    m_slideshow = std::make_unique<SlideshowController>(
        c, m_state, m_settings.Table(), *m_library, *m_timer, *m_faces, m_turns);
    m_buttons = std::make_unique<ButtonController>(
        c, m_settings, m_registry, m_appFolder, *m_library, *m_timer, std::move(factories.MakeDesktop),
        [this] { ShowEndMsg(); }, m_turns);
    m_list = std::make_unique<ListController>(
        c, *m_library, *m_selections, *m_music, *m_slideshow, *m_timer,
        [this] { UpdateScreenSaverButtons(); }, m_turns);

    // A hidden window gets its children's new sizes only when it is shown:
    // the picture is drawn again at the size the preview really has.
    connect(c.Pd, &PreviewWidget::Resized, this, [this] {
        // The stored picture's size follows the widget's size before it is drawn again.
        m_controls->Ps.SetSize(m_controls->Pd->size());
        DrawPreview();
    });
    SlideshowController* slideshow = m_slideshow.get();
    connect(c.Pd, &PreviewWidget::MousePressed, this,
        [slideshow](Qt::MouseButton button, const QPoint& at) { slideshow->Pd_MouseDown(button, at); });
    connect(c.Pd, &PreviewWidget::DoubleClicked, this, [slideshow] { slideshow->Pd_DblClick(); });
    connect(c.Pd, &PreviewWidget::MouseMoved, this, [slideshow] { slideshow->Pd_MouseMove(); });

    // Every control listed here sends its events through eventFilter below, which takes button
    // presses, path label clicks, splitter drags and Ctrl+A on the scroll bar.
    for (QWidget* control : c.WithWindowEvents())
        control->installEventFilter(this);

    m_library->SetMode(ListMode::Images);
    m_registry.SetCurrentPath(m_appFolder);
}

frmMain::~frmMain() = default;

void frmMain::Initialize()
{
    // The timer starts only after the folder exists and its list is loaded, so its first tick
    // finds them.
    const QString folder = m_library->LoadCurrentFolder();
    CachePaths::MakePath(folder);
    m_library->ClearImagePaths();
    m_library->LoadImageList(folder, false);
    m_timer->Start();
}

const QMap<QString, QString>& frmMain::ImagePaths() const
{
    return m_library->ImagePaths();
}
MainCommands& frmMain::Commands()
{
    return m_buttons->Commands();
}

void frmMain::ShowNormal(int widthTwips, int heightTwips)
{
    m_faces->ShowNormal(m_layout->PixelSize(widthTwips, heightTwips));
}

void frmMain::ShowFullScreenSlideshow()
{
    m_slideshow->ShowFullScreenSlideshow();
}
void frmMain::ShowInHostWindow(WId host)
{
    m_slideshow->ShowInHostWindow(host);
}

void frmMain::CreateToolTip()
{
    if (!m_toolTip)
        m_toolTip = new CBalloonToolTip(this);
}

void frmMain::ShowEndMsg()
{
    // The client-area size is stored in twips and saved before StopWork runs; exit(0) then ends
    // the event loop with status 0.
    m_settings.Table().SetSettingValue(SettingNames::WindowWidth, QString::number(m_layout->WidthTwips()));
    m_settings.Table().SetSettingValue(SettingNames::WindowHeight, QString::number(m_layout->HeightTwips()));
    m_settings.SaveProperties();
    StopWork();
    QCoreApplication::exit(0);
}

void frmMain::StopWork()
{
    // Quitting is set before the waits are released and the parts stopped. closeEvent also reaches
    // here, with nothing stored.
    m_state.Quitting = true;
    m_turns.QuitWaits();
    m_slideshow->Stop();
    m_list->StopWalk();
    m_music->Stop();
}

void frmMain::PropertiesMenu_Click()
{
    frmProperties::ShowProperty(this, windowTitle(), m_settings);
}

void frmMain::CheckPopupMenuItem(const QString& item)
{
    m_controls->PopupMenu->CheckPopupMenuItem(item);
}
void frmMain::EnablePopupMenuItem(const QString& item, std::int16_t enabled)
{
    // Any nonzero value enables the item.
    m_controls->PopupMenu->EnablePopupMenuItem(item, enabled != 0);
}

void frmMain::UpdateScreenSaverButtons()
{
    m_buttons->UpdateScreenSaverButtons();
}

void frmMain::Form_DblClick()
{
    // This ends the program only in full-screen mode while the timer is running its steps;
    // elsewhere a double-click does nothing.
    if (m_state.IsFullScreenMode() && m_timer->State() == TickState::RunSteps)
        ShowEndMsg();
}

void frmMain::ArrangeControls()
{
    m_layout->Arrange();
    // After a layout pass the next tick is skipped, and the preview is drawn again at the new
    // geometry.
    m_timer->SetState(TickState::SkipOne);
    DrawPreview();
}

ShowTimer::Steps frmMain::TimerSteps()
{
    // Each step is a lambda into this window or a controller, called by the timer on its ticks;
    // showPreview refreshes the screen-saver buttons before drawing.
    return {
        .displayMode = [this] { return m_state.Mode; },
        .setBusyCursor = [this](bool busy) { SetBusyCursor(busy); },
        .resetScrollRange = [this] { m_library->ResetScrollRange(); },
        .showPreview =
            [this] {
                UpdateScreenSaverButtons();
                DrawPreview();
            },
        .playNextSlide = [this] { return m_slideshow->PlayNextSlide(); },
        .playMusicTick = [this] { return m_music->PlayMusicTick(); },
    };
}

bool frmMain::Pause()
{
    return m_slideshow->Pause();
}

void frmMain::SetBusyCursor(bool busy)
{
    // Setting and restoring must alternate, because Qt keeps override cursors on a stack. The
    // stored flag turns repeated calls with the same value into no-ops.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::DrawPreview()
{
    m_slideshow->DrawPreview();
}

void frmMain::mousePressEvent(QMouseEvent* event)
{
    // Any button on the window background opens the window menu.
    m_controls->FormMenu->popup(event->globalPosition().toPoint());
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // The slideshow gets the key first; only keys it does not use reach QWidget.
    if (!m_slideshow->KeyPressed(event->key()))
        QWidget::keyPressEvent(event);
}

void frmMain::keyReleaseEvent(QKeyEvent* event)
{
    // F1 is handled on release, and the event is not passed on.
    if (event->key() == Qt::Key_F1) {
        ShowUserGuide(this);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then the controls are laid out for the new size.
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void frmMain::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing by the close box ends the process without storing anything.
    StopWork();
    QWidget::closeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const MainControls& c = *m_controls;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press of any mouse button on an operation button goes to ButtonController, with the
        // button's position in cmdOperation and the global pointer position, and is consumed.
        for (std::size_t i = 0; i < c.cmdOperation.size(); ++i) {
            if (watched == c.cmdOperation[i]) {
                m_buttons->cmdOperation_MouseDown(
                    static_cast<int>(i), mouse->button(), mouse->globalPosition().toPoint());
                return true;
            }
        }
        // Only a left press on the path label opens the file choice; other buttons fall through.
        if (watched == c.lblPath && mouse->button() == Qt::LeftButton) {
            m_list->GetFile(true);
            return true;
        }
    }
    // The layout controller consumes presses, moves and releases on the splitter and lets its
    // other events through.
    if (watched == c.imgSplitter && m_layout->SplitterEvent(event))
        return true;
    if (watched == c.hsclImageSelection && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers must be exactly Control, so Ctrl+Shift+A is not taken.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            m_list->StepThroughList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

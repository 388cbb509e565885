/*
 * Builds the main window's controls, then hands the list, the path labels and the scroll bar to a
 * MediaLibrary and a Selections object, which fill and track the list. Presses, menu actions and
 * keys are routed to those two objects. The constructor's order matters: the library is built on
 * widgets made by CreateControls, and ConnectMenus captures the Selections pointer. Initialize
 * loads the current folder and starts the rotation timer. Both ShowEndMsg and closeEvent set
 * m_quitting and stop the pause and the transition so that running waits end, but only ShowEndMsg
 * stores the window size.
 */
#include "frm_main.h"

#include "app_settings.h"
#include "app_texts.h"
#include "balloon_tooltip.h"
#include "built_in_picture.h"
#include "cache_paths.h"
#include "frm_properties.h"
#include "help.h"
#include "list_modes.h"
#include "main_popup_menu.h"
#include "main_texts.h"
#include "media_files.h"
#include "media_library.h"
#include "media_list_widget.h"
#include "preview_render.h"
#include "preview_widget.h"
#include "registry.h"
#include "screen_twips.h"
#include "selections.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

// The two lambdas only read the settings and m_pd when they are called, which is after
// CreateControls has made m_pd. m_pause reads the rotation-timer option anew on every call, so a
// changed option takes effect without rebuilding anything.
frmMain::frmMain(AppSettings& settings, Registry& registry, QString appFolder, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_registry(registry)
    , m_appFolder(std::move(appFolder))
    , m_pause([this] { return m_settings.Table().GetOptionValue(SettingNames::RotateWallpaperTimer); })
    , m_transition([this](const QRegion& area) { m_pd->Present(area); }, [this] { Pause(); })
{
    setWindowTitle(AppTexts::Title);
    CreateControls();
    // MediaLibrary keeps references to the list, both labels and the scroll bar, so CreateControls
    // must already have made them.
    m_library = std::make_unique<MediaLibrary>(
        m_settings, m_appFolder, *m_list, *m_lblPath, *m_pathLabel, *m_scrollBar);
    m_selections = std::make_unique<Selections>(m_settings, *m_library, *m_list);
    m_timer = new RotationTimer(*this, this);
    // ConnectMenus captures m_selections.get(), so it has to run after m_selections is made.
    ConnectMenus();
    ConnectSlideshow();

    // The preview box's tag is "0" in the normal window; ShowFullScreenSlideshow changes it to
    // "1".
    m_pd->Box().SetTag(QStringLiteral("0"));
    m_library->SetListMode(ListModes::Images);
    m_registry.SetCurrentPath(m_appFolder);
}

frmMain::~frmMain() = default;

void frmMain::CreateControls()
{
    m_pathLabel = new QLabel(MainTexts::CurrentFolderLabel, this);
    m_lblPath = new QLabel(this);
    m_lblPath->setObjectName(QStringLiteral("lblPath"));
    m_lblPath->setAccessibleName(QStringLiteral("Current folder"));
    m_lblPath->setAccessibleDescription(QStringLiteral("Click to choose another folder"));
    m_lblPath->setCursor(Qt::PointingHandCursor);
    // With this filter, a left press on the folder label reaches eventFilter, which calls GetFile.
    m_lblPath->installEventFilter(this);
    m_pathLabel->setBuddy(m_lblPath);

    m_list = new MediaListWidget(this);
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(QStringLiteral("hsclImageSelection"));
    m_scrollBar->setAccessibleName(QStringLiteral("Move through the list"));
    m_scrollBar->setAccessibleDescription(QStringLiteral("Ctrl+A walks through every row"));
    m_scrollBar->setFocusPolicy(Qt::StrongFocus);
    // With this filter, eventFilter sees Ctrl+A releases on the scroll bar and walks through the
    // list.
    m_scrollBar->installEventFilter(this);

    m_pd = new PreviewWidget(this);
    m_pd->setMinimumSize(160, 120);
    // Both boxes show the built-in picture until a picture is previewed.
    const QImage builtIn = BuiltInPicture::Preview(640, 400);
    m_ps.SetPicture(builtIn);
    m_pd->Box().SetPicture(builtIn);

    // The captions are in button order: 0 close, 1 screen saver, 2 wallpaper, 3 reload. The loop
    // below indexes this array up to m_buttons.size(), so m_buttons must not hold more than these
    // four entries.
    const QString captions[] = { MainTexts::CloseButton, MainTexts::SetScreenSaverButton,
        MainTexts::SetToWallpaperButton, MainTexts::ReloadImagesButton };
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        // The buttons act on the mouse press only, never from the keyboard.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        // eventFilter consumes every press on the close button, so that button acts only through
        // the filter.
        m_buttons[i]->installEventFilter(this);
        buttons->addWidget(m_buttons[i]);
    }
    // The caption keeps its old spelling; a screen reader says what it does.
    m_buttons[0]->setAccessibleName(QStringLiteral("Close"));
    // The wallpaper button stays disabled until a list press; after the press,
    // UpdateScreenSaverButtons decides its state from the preview tag.
    m_buttons[2]->setEnabled(false);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathLabel);
    pathRow->addWidget(m_lblPath, 1);

    // The path row spans both columns, the list and scroll bar share column 0, the preview spans
    // rows 1 and 2 in column 1, and the buttons sit in row 3.
    auto* grid = new QGridLayout(this);
    grid->addLayout(pathRow, 0, 0, 1, 2);
    grid->addWidget(m_list, 1, 0);
    grid->addWidget(m_scrollBar, 2, 0);
    grid->addWidget(m_pd, 1, 1, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The stretch factors share spare width 1:2, so with 300 spare pixels the list column gets
    // about 100 and the preview about 200.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);

    m_formMenu = new QMenu(MainTexts::FormMenu, this);
    m_formMenu->addAction(MainTexts::PropertiesMenu, this, &frmMain::PropertiesMenu_Click);
    m_popupMenu = new MainPopupMenu(this);
}

void frmMain::ConnectMenus()
{
    connect(m_list, &MediaListWidget::Pressed, this, &frmMain::lstImages_MouseDown);
    // A right release opens the popup menu. lstImages_MouseDown handles only the left button, so
    // the two never overlap.
    connect(m_list, &MediaListWidget::Released, this, [this](Qt::MouseButton button, const QPoint& at) {
        if (button == Qt::RightButton)
            m_popupMenu->popup(at);
    });
    // A tick is stored as soon as it is made, not only at the next press,
    // so closing the window right after ticking a row loses nothing.
    connect(m_list, &MediaListWidget::CheckToggledByUser, this, [this] {
        // In mode None no list is shown, so there is nothing to record.
        if (m_library->ListMode() != ListModes::None)
            m_selections->RecordSelection();
    });
    connect(m_pd, &PreviewWidget::Resized, this, &frmMain::ArrangeControls);

    connect(m_popupMenu->ShowImages, &QAction::triggered, this, &frmMain::ShowImages_Click);
    connect(m_popupMenu->ShowPatterns, &QAction::triggered, this, &frmMain::ShowPatterns_Click);
    connect(m_popupMenu->ShowMusic, &QAction::triggered, this, &frmMain::ShowMusic_Click);
    // The lambdas capture this raw pointer and call the Selections object directly.
    Selections* selections = m_selections.get();
    connect(m_popupMenu->ShowSelectionAll, &QAction::triggered, this,
        [selections] { selections->ShowSelectionAll_Click(); });
    connect(m_popupMenu->ShowSelectionNone, &QAction::triggered, this,
        [selections] { selections->ShowSelectionNone_Click(); });
    connect(
        m_popupMenu->SelectAll, &QAction::triggered, this, [selections] { selections->SelectAll_Click(); });
    connect(
        m_popupMenu->SelectNone, &QAction::triggered, this, [selections] { selections->SelectNone_Click(); });
    connect(m_popupMenu->SaveSelection, &QAction::triggered, this,
        [selections] { selections->SaveSelection_Click(); });
}

void frmMain::Initialize()
{
    // The cache path for the folder is made and the old name map is cleared before the list is
    // loaded. The timer starts only once the list is filled.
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

double frmMain::Dpi() const
{
    // Before the window sits on a screen, the primary screen's dpi is used, and 96 is used when
    // there is no screen at all.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

int frmMain::WidthTwips() const
{
    return Twips::FromPixels(width(), Dpi());
}

int frmMain::HeightTwips() const
{
    return Twips::FromPixels(height(), Dpi());
}

void frmMain::ShowNormal(int widthTwips, int heightTwips)
{
    // The flag is set before show(), because changing window flags on a widget that is already
    // shown hides it again.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Each side is at least the layout's minimum size hint, so a stored size of 0 twips gives the
    // smallest window the layout allows.
    resize(std::max(Twips::ToPixels(widthTwips, Dpi()), minimumSizeHint().width()),
        std::max(Twips::ToPixels(heightTwips, Dpi()), minimumSizeHint().height()));
    show();
}

void frmMain::ShowFullScreenSlideshow()
{
    m_pd->Box().SetTag(QStringLiteral("1"));
    for (QWidget* w : { static_cast<QWidget*>(m_pathLabel), static_cast<QWidget*>(m_lblPath),
             static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_scrollBar) })
        w->hide();
    for (QPushButton* b : m_buttons)
        b->hide();
    // Without margins or spacing, the preview reaches the edges of the screen.
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    // The list's column is empty now; the preview takes the whole width.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->setColumnStretch(0, 0);
    // Without a window manager nobody honours the full-screen request, so
    // the window also takes the whole screen itself.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
    UpdatePointer();
}

void frmMain::CreateToolTip()
{
    // Later calls keep the first tooltip instead of making another one.
    if (!m_toolTip)
        m_toolTip = new CBalloonToolTip(this);
}

void frmMain::ShowEndMsg()
{
    // The size is written into the table before SaveProperties, so the rewritten file holds it.
    m_settings.Table().SetSettingValue(SettingNames::WindowWidth, QString::number(WidthTwips()));
    m_settings.Table().SetSettingValue(SettingNames::WindowHeight, QString::number(HeightTwips()));
    m_settings.SaveProperties();
    // m_quitting makes Pause and the list walk's waits return at once. The pause is cancelled and
    // the transition asked to stop before exit(0) makes the main event loop return 0.
    m_quitting = true;
    m_pause.Cancel();
    m_transition.RequestStop();
    QCoreApplication::exit(0);
}

void frmMain::PropertiesMenu_Click()
{
    frmProperties::ShowProperty(this, windowTitle(), m_settings);
}

void frmMain::ShowFolderMode(const QString& reloadCaption)
{
    ShowFolderControls(true);
    // Button 3 takes the reload caption of the current mode and becomes usable again, after
    // ShowPatterns_Click disabled it.
    m_buttons[3]->setText(reloadCaption);
    m_buttons[3]->setEnabled(true);
    // The folder shown in the label is stored as the current folder.
    m_library->SaveCurrentFolder(m_lblPath->text());
}

void frmMain::ShowImages_Click()
{
    m_library->SetListMode(ListModes::Images);
    m_library->LoadImageList(m_library->LoadCurrentFolder(), false);
    ShowFolderMode(MainTexts::ReloadImages);
}

void frmMain::ShowMusic_Click()
{
    m_library->SetListMode(ListModes::Music);
    m_library->LoadMusicList(m_library->LoadCurrentFolder(), false);
    ShowFolderMode(MainTexts::ReloadMusic);
}

void frmMain::ShowPatterns_Click()
{
    m_library->SetListMode(ListModes::Patterns);
    m_library->FillPatternList(false);
    // The pattern list has no folder, so the folder controls are hidden and reloading is disabled.
    ShowFolderControls(false);
    m_buttons[3]->setEnabled(false);
}

void frmMain::RefreshFolder(const QString& folder)
{
    m_library->RefreshFolder(folder);
    SetTickState(0);
}

QString frmMain::GetFile(bool folderOnly)
{
    // The folder browser opens here once it exists; until then a click on
    // the folder label changes nothing.
    Q_UNUSED(folderOnly);
    return {};
}

void frmMain::lstImages_MouseDown(Qt::MouseButton button, int row)
{
    if (button != Qt::LeftButton)
        return;
    const QString mode = m_library->ListMode();
    if (mode != ListModes::None) {
        m_selections->RecordSelection();
        m_buttons[2]->setEnabled(true);
        // A press below the last row gives a negative row and leaves the preview untouched.
        if (mode == ListModes::Images && row >= 0) {
            // A picture that cannot be read leaves the preview as it was.
            if (LoadPreview(m_ps, m_pd->Box(), m_library->PicturePathOfRow(row)))
                m_pd->update();
        } else if (mode == ListModes::Music) {
            PlaySelectedMusic();
        }
    }
    UpdateScreenSaverButtons();
}

void frmMain::PlaySelectedMusic()
{
    // The folder text and the row text are joined directly, so the path is whole only when the
    // label's folder ends in "/".
    const QString path = m_lblPath->text() + m_list->RowText(m_list->currentRow());
    // A missing file or a file that is not music ends the call quietly.
    if (!QFileInfo(path).isFile() || !IsMusicFile(path))
        return;
    // The player takes the file here once the music player exists.
}

void frmMain::UpdateScreenSaverButtons()
{
    m_buttons[2]->setEnabled(!m_ps.Tag().isEmpty());
}

void frmMain::ShowFolderControls(bool visible)
{
    m_lblPath->setVisible(visible);
    m_pathLabel->setVisible(visible);
    m_popupMenu->ShowFolderItems(visible);
}

void frmMain::ArrangeControls()
{
    m_ps.SetSize(m_pd->size());
    DrawPreview();
    SetTickState(2);
}

bool frmMain::Pause()
{
    // Once quitting, Pause returns true at once without calling m_pause.
    if (m_quitting)
        return true;
    return m_pause.Pause();
}

bool frmMain::PlayMusicTick()
{
    // The music step: nothing to do until the music player exists.
    return false;
}

void frmMain::SetBusyCursor(bool busy)
{
    // Override cursors stack, so this flag keeps exactly one push per restore; a second
    // SetBusyCursor(true) pushes nothing that would never be popped.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::ResetScrollRange()
{
    m_library->ResetScrollRange();
}

void frmMain::DrawPreview()
{
    // The off-screen picture is stretched into the box first, and the repaint then shows the
    // result.
    PicBoxStrech(m_ps, m_pd->Box());
    m_pd->update();
}

void frmMain::mousePressEvent(QMouseEvent* event)
{
    // Any button on the window background opens the window menu.
    m_formMenu->popup(event->globalPosition().toPoint());
}

void frmMain::keyReleaseEvent(QKeyEvent* event)
{
    // F1 acts on release; every other key goes on to QWidget.
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetTickState(2);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing by the close box ends the process without storing anything.
    m_quitting = true;
    // As in ShowEndMsg, running waits are ended before the window closes.
    m_pause.Cancel();
    m_transition.RequestStop();
    QWidget::closeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Every press on the close button is consumed, and only the left button exits. Right and
        // middle presses are swallowed, so the button itself never sees a press.
        if (watched == m_buttons[0]) {
            if (mouse->button() == Qt::LeftButton)
                ShowEndMsg();
            return true;
        }
        if (watched == m_lblPath && mouse->button() == Qt::LeftButton) {
            GetFile(true);
            return true;
        }
    }
    if (watched == m_scrollBar && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone counts: with Ctrl+Shift+A the modifiers differ, so the event goes on to
        // the scroll bar.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            // Between rows the walk waits 400 ms. Once the window is quitting, the remaining steps
            // run without waiting.
            m_library->StepThroughList([this] {
                if (!m_quitting)
                    m_pause.WaitMs(400);
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

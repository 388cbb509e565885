#include "frm_main.h"

#include "app_folder.h"
#include "app_settings.h"
#include "app_texts.h"
#include "background_music.h"
#include "balloon_tooltip.h"
#include "browse_patterns.h"
#include "built_in_picture.h"
#include "button_options_menu.h"
#include "cache_paths.h"
#include "file_operations.h"
#include "file_prompts.h"
#include "frm_folder.h"
#include "frm_properties.h"
#include "help.h"
#include "list_modes.h"
#include "main_commands.h"
#include "main_popup_menu.h"
#include "main_texts.h"
#include "media_files.h"
#include "media_library.h"
#include "media_list_widget.h"
#include "mpv_music_player.h"
#include "preview_render.h"
#include "preview_widget.h"
#include "registry.h"
#include "screen_twips.h"
#include "selections.h"
#include "x11_window_size.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariantAnimation>
#include <QWindow>

frmMain::frmMain(AppSettings& settings, Registry& registry, QString appFolder, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_registry(registry)
    , m_appFolder(std::move(appFolder))
    , m_pause([this] { return m_settings.Table().GetOptionValue(SettingNames::RotateWallpaperTimer); })
    , m_transition([this](const QRegion& area) { m_pd->Present(area); }, [this] { Pause(); })
{
    setWindowTitle(MainTexts::WindowCaption);
    CreateControls();
    m_library = std::make_unique<MediaLibrary>(
        m_settings, m_appFolder, *m_list, *m_lblPath, *m_pathLabel, *m_scrollBar);
    m_selections = std::make_unique<Selections>(m_settings, *m_library, *m_list);
    m_timer = new RotationTimer(*this, this);
    m_commands
        = std::make_unique<MainCommands>(m_settings, m_registry, m_appFolder, AppFolder::ExecutablePath());
    CreateMusic();
    ConnectMenus();
    ConnectSlideshow();
    ConnectFileOperations();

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
    m_lblPath->installEventFilter(this);
    m_pathLabel->setBuddy(m_lblPath);

    m_list = new MediaListWidget(this);
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(QStringLiteral("hsclImageSelection"));
    m_scrollBar->setAccessibleName(QStringLiteral("Move through the list"));
    m_scrollBar->setAccessibleDescription(QStringLiteral("Ctrl+A walks through every row"));
    m_scrollBar->setFocusPolicy(Qt::StrongFocus);
    m_scrollBar->installEventFilter(this);

    m_pd = new PreviewWidget(this);
    // Both boxes show the built-in picture until a picture is previewed.
    const QImage builtIn = BuiltInPicture::Preview(640, 400);
    m_ps.SetPicture(builtIn);
    m_pd->Box().SetPicture(builtIn);

    const QString captions[] = { MainTexts::CloseButton, ScreenSaverTexts::SetButton,
        MainTexts::SetToWallpaperButton, MainTexts::ReloadImagesButton };
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        // The buttons act on the mouse press only, never from the keyboard.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        m_buttons[i]->installEventFilter(this);
    }
    // The caption keeps its old spelling; a screen reader says what it does.
    m_buttons[0]->setAccessibleName(QStringLiteral("Close"));
    m_buttons[2]->setEnabled(false);

    // The splitter: an invisible handle between list and preview, and the
    // bar that follows the mouse while it is dragged.
    m_imgSplitter = new QWidget(this);
    m_imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    m_imgSplitter->setAccessibleName(QStringLiteral("Divider between list and preview"));
    m_imgSplitter->setCursor(Qt::SplitHCursor);
    m_imgSplitter->installEventFilter(this);
    m_picSplitter = new QFrame(this);
    m_picSplitter->setObjectName(QStringLiteral("picSplitter"));
    m_picSplitter->setAccessibleName(QStringLiteral("Divider while it is dragged"));
    m_picSplitter->setFrameShape(QFrame::Panel);
    m_picSplitter->setAutoFillBackground(true);
    m_picSplitter->setBackgroundRole(QPalette::Dark);
    m_picSplitter->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picSplitter->hide();

    m_reveal = new QVariantAnimation(this);
    m_reveal->setDuration(400);
    m_reveal->setStartValue(0.0);
    m_reveal->setEndValue(1.0);
    connect(m_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double part = value.toDouble();
        const QSize size = this->size() * part;
        const QPoint corner(rect().center().x() - size.width() / 2, rect().center().y() - size.height() / 2);
        setMask(QRegion(QRect(corner, size.expandedTo(QSize(1, 1)))));
    });
    connect(m_reveal, &QVariantAnimation::finished, this, [this] {
        if (m_reveal->direction() == QAbstractAnimation::Backward)
            hide();
        clearMask();
        update();
        m_pd->update();
    });

    const MainLayout::Metrics metrics = CaptionMetrics();
    setMinimumSize(Twips::ToPixels(MainLayout::MinimumWidth(metrics), Dpi()),
        Twips::ToPixels(MainLayout::MinimumHeight(metrics), Dpi()));

    m_formMenu = new QMenu(MainTexts::FormMenu, this);
    m_formMenu->addAction(MainTexts::PropertiesMenu, this, &frmMain::PropertiesMenu_Click);
    m_popupMenu = new MainPopupMenu(this);
    m_buttonOptions = new ButtonOptionsMenu(this);
}

void frmMain::CreateMusic()
{
    m_music = std::make_unique<BackgroundMusic>(
        m_settings.Table(), m_appFolder,
        [] { return std::make_unique<MpvMusicPlayer>(MpvMusicPlayer::ApplicationOutputs); },
        [this] { m_timer->Wake(); });
}

void frmMain::ConnectMenus()
{
    connect(m_list, &MediaListWidget::Pressed, this, &frmMain::lstImages_MouseDown);
    connect(m_list, &MediaListWidget::Released, this, [this](Qt::MouseButton button, const QPoint& at) {
        if (button == Qt::RightButton)
            m_popupMenu->popup(at);
    });
    // A tick is stored as soon as it is made, not only at the next press,
    // so closing the window right after ticking a row loses nothing.
    connect(m_list, &MediaListWidget::CheckToggledByUser, this, [this] {
        if (m_library->ListMode() != ListModes::None)
            m_selections->RecordSelection();
    });
    // A hidden window gets its children's new sizes only when it is shown:
    // the picture is drawn again at the size the preview really has.
    connect(m_pd, &PreviewWidget::Resized, this, [this] {
        m_ps.SetSize(m_pd->size());
        DrawPreview();
    });
    connect(m_buttonOptions, &ButtonOptionsMenu::ButtonOption1Clicked, this, &frmMain::ButtonOption1_Click);
    connect(m_buttonOptions, &ButtonOptionsMenu::ButtonOption3Clicked, this, &frmMain::ButtonOption3_Click);

    connect(m_popupMenu->ShowImages, &QAction::triggered, this, &frmMain::ShowImages_Click);
    connect(m_popupMenu->ShowPatterns, &QAction::triggered, this, &frmMain::ShowPatterns_Click);
    connect(m_popupMenu->ShowMusic, &QAction::triggered, this, &frmMain::ShowMusic_Click);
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
    resize(std::max(Twips::ToPixels(widthTwips, Dpi()), minimumWidth()),
        std::max(Twips::ToPixels(heightTwips, Dpi()), minimumHeight()));
    ShowAnimated(true);
}

void frmMain::ShowFullScreenSlideshow()
{
    m_pd->Box().SetTag(QStringLiteral("1"));
    EnterFullScreenLayout();
    UpdatePointer();
}

void frmMain::ShowInHostWindow(WId host)
{
    m_pd->Box().SetTag(QStringLiteral("1"));
    HideControlsForFullScreen();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setMinimumSize(0, 0);
    QWindow* hostWindow = QWindow::fromWinId(host);
    QSize size = X11WindowSize::Of(QByteArray(), host);
    if (size.isEmpty())
        size = screen() ? screen()->size() : QSize(640, 480);
    show();
    windowHandle()->setParent(hostWindow);
    setGeometry(QRect(QPoint(0, 0), size));
    ArrangeControls();
    UpdatePointer();
}

void frmMain::HideControlsForFullScreen()
{
    for (QWidget* w : { static_cast<QWidget*>(m_pathLabel), static_cast<QWidget*>(m_lblPath), m_imgSplitter,
             static_cast<QWidget*>(m_picSplitter), static_cast<QWidget*>(m_list),
             static_cast<QWidget*>(m_scrollBar), static_cast<QWidget*>(m_buttons[0]),
             static_cast<QWidget*>(m_buttons[3]), static_cast<QWidget*>(m_buttons[1]),
             static_cast<QWidget*>(m_buttons[2]) })
        w->hide();
    setWindowTitle(QString());
}

void frmMain::EnterFullScreenLayout()
{
    HideControlsForFullScreen();
    setMinimumSize(0, 0);
    // Caption bar, system menu and the minimise and maximise boxes go; the
    // face stays above other windows (set together: each change of flags
    // makes the window anew).
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a window manager nobody honours the full-screen request, so
    // the window also takes the whole screen itself.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
    ArrangeControls();
}

void frmMain::ShowAnimated(bool show)
{
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_reveal->stop();
    // Only X11 can shape a top-level window; elsewhere the window simply
    // appears or goes.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        setVisible(show);
        update();
        m_pd->update();
        return;
    }
    if (show) {
        setMask(QRegion(QRect(rect().center(), QSize(1, 1))));
        this->show();
        m_reveal->setDirection(QAbstractAnimation::Forward);
    } else {
        m_reveal->setDirection(QAbstractAnimation::Backward);
    }
    m_reveal->start();
}

void frmMain::CreateToolTip()
{
    if (!m_toolTip)
        m_toolTip = new CBalloonToolTip(this);
}

void frmMain::ShowEndMsg()
{
    m_settings.Table().SetSettingValue(SettingNames::WindowWidth, QString::number(WidthTwips()));
    m_settings.Table().SetSettingValue(SettingNames::WindowHeight, QString::number(HeightTwips()));
    m_settings.SaveProperties();
    m_quitting = true;
    m_pause.Cancel();
    m_transition.RequestStop();
    m_music->Stop();
    QCoreApplication::exit(0);
}

void frmMain::PropertiesMenu_Click()
{
    frmProperties::ShowProperty(this, windowTitle(), m_settings);
}

void frmMain::ShowFolderMode(const QString& reloadCaption)
{
    ShowFolderControls(true);
    m_buttons[3]->setText(reloadCaption);
    m_buttons[3]->setEnabled(true);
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
    ShowFolderControls(false);
    m_buttons[3]->setEnabled(false);
}

void frmMain::RefreshFolder(const QString& folder)
{
    m_library->RefreshFolder(folder);
    SetTickState(0);
}

void frmMain::ConnectFileOperations()
{
    m_prompts = std::make_unique<MessageBoxPrompts>(this);
    m_fileOps = std::make_unique<FileOperations>(
        *m_library, *m_list, *m_prompts, [] { QCoreApplication::processEvents(); });
    connect(m_popupMenu->PopupMenuItem[0], &QAction::triggered, this, [this] { GetFile(false); });
    connect(m_popupMenu->PopupMenuItem[1], &QAction::triggered, this, [this] { m_fileOps->DeleteCommand(); });
    // Queued: the file manager that dropped is answered first, and the
    // copies run after the drop has ended.
    connect(
        m_list, &MediaListWidget::FilesDropped, this,
        [this](const QStringList& paths) { m_fileOps->DropFiles(paths); }, Qt::QueuedConnection);
}

QString frmMain::GetFile(bool folderOnly)
{
    if (!m_folderBrowser)
        m_folderBrowser = new frmFolder(this);
    const QString folder = m_library->GetCurrentFolder();
    const QString pattern = BrowsePattern(m_library->ListMode());
    if (folderOnly)
        m_folderBrowser->GetFolder(folder, *this, pattern);
    else
        m_folderBrowser->GetFile(folder, *this, pattern);
    return {};
}

void frmMain::AddFile(const QString& sourceFolder, const QString& fileName)
{
    m_fileOps->AddFile(sourceFolder, fileName);
}

void frmMain::lstImages_MouseDown(Qt::MouseButton button, int row)
{
    if (button != Qt::LeftButton)
        return;
    const QString mode = m_library->ListMode();
    if (mode != ListModes::None) {
        m_selections->RecordSelection();
        m_buttons[2]->setEnabled(true);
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
    const QString path = m_lblPath->text() + m_list->RowText(m_list->currentRow());
    if (!QFileInfo(path).isFile() || !IsMusicFile(path))
        return;
    m_music->PlaySelectedMusic(path);
}

void frmMain::UpdateScreenSaverButtons()
{
    m_buttons[2]->setEnabled(!m_ps.Tag().isEmpty());
    const ScreenSaver::ButtonState state = m_commands->Saver().CurrentButtonState();
    m_buttons[1]->setText(state.Caption);
    m_screenSaverTag = state.Tag;
}

void frmMain::ShowFolderControls(bool visible)
{
    m_lblPath->setVisible(visible);
    m_pathLabel->setVisible(visible);
    m_popupMenu->ShowFolderItems(visible);
}

MainLayout::Metrics frmMain::CaptionMetrics() const
{
    const double dpi = Dpi();
    const auto twips = [dpi](int pixels) { return Twips::FromPixels(pixels, dpi); };
    MainLayout::Metrics metrics;
    // Each button is measured with the widest caption it can carry, so a
    // changing caption never needs a wider button than the layout gave it.
    const QStringList buttonCaptions[] = { { MainTexts::CloseButton },
        { ScreenSaverTexts::SetButton, ScreenSaverTexts::RemoveButton }, { MainTexts::SetToWallpaperButton },
        { MainTexts::ReloadImagesButton, MainTexts::ReloadImages, MainTexts::ReloadMusic } };
    int buttonHeight = 0;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QPushButton* button = m_buttons[i];
        QStyleOptionButton option;
        option.initFrom(button);
        int width = 0;
        for (const QString& caption : buttonCaptions[i]) {
            option.text = caption;
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
            const QSize needed
                = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
            width = std::max(width, needed.width());
            buttonHeight = std::max(buttonHeight, needed.height());
        }
        metrics.ButtonWidth[i] = twips(width);
    }
    metrics.ButtonHeight = twips(buttonHeight);
    int labelWidth = 0;
    for (const QString& caption :
        { MainTexts::CurrentFolderLabel, MainTexts::ImageFolderLabel, MainTexts::MusicFolderLabel })
        labelWidth = std::max(labelWidth, m_pathLabel->fontMetrics().horizontalAdvance(caption) + 4);
    metrics.PathLabelWidth = twips(labelWidth);
    const int labelHeight = std::max(m_lblPath->sizeHint().height(), m_pathLabel->sizeHint().height());
    metrics.LabelHeight = twips(labelHeight);
    metrics.PathRowHeight = twips(labelHeight + 2);
    metrics.ScrollBarHeight = twips(m_scrollBar->sizeHint().height());
    return metrics;
}

void frmMain::ArrangeControls()
{
    const double dpi = Dpi();
    // The rules are written for the window's outer size, frame included.
    const QSize outer = frameGeometry().size();
    const bool fullScreen = !m_tag.isEmpty() && m_tag != QLatin1String("0");
    m_geometry = MainLayout::ArrangeControls(Twips::FromPixels(outer.width(), dpi),
        Twips::FromPixels(outer.height(), dpi), fullScreen, CaptionMetrics());
    PlaceControls();
    SetTickState(2);
    DrawPreview();
}

void frmMain::PlaceControls()
{
    const double dpi = Dpi();
    // Edges are converted, not lengths, so neighbours never gain a gap or
    // an overlap from rounding.
    const auto pixels = [dpi](const MainLayout::Rect& r) {
        const int left = Twips::ToPixels(r.Left, dpi);
        const int top = Twips::ToPixels(r.Top, dpi);
        return QRect(left, top, Twips::ToPixels(r.Left + r.Width, dpi) - left,
            Twips::ToPixels(r.Top + r.Height, dpi) - top);
    };
    const bool fullScreen = !m_tag.isEmpty() && m_tag != QLatin1String("0");
    m_pd->setGeometry(fullScreen ? rect() : pixels(m_geometry.Preview));
    m_pd->Box().SetSize(m_pd->size());
    m_ps.SetSize(m_pd->size());
    if (fullScreen)
        return;
    m_pathLabel->setGeometry(pixels(m_geometry.Pathlabel));
    m_lblPath->setGeometry(pixels(m_geometry.lblPath));
    m_list->setGeometry(pixels(m_geometry.lstImages));
    m_scrollBar->setGeometry(pixels(m_geometry.hsclImageSelection));
    m_imgSplitter->setGeometry(pixels(m_geometry.imgSplitter));
    m_picSplitter->setGeometry(pixels(m_geometry.picSplitter));
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(pixels(m_geometry.cmdOperation[i]));
}

void frmMain::ApplySplitter()
{
    m_geometry = MainLayout::ApplySplitter(
        m_geometry, m_geometry.picSplitter.Left, Twips::FromPixels(frameGeometry().width(), Dpi()));
    m_picSplitter->hide();
    PlaceControls();
    DrawPreview();
}

bool frmMain::SplitterEvent(QEvent* event)
{
    const double dpi = Dpi();
    const int width = Twips::FromPixels(frameGeometry().width(), dpi);
    MainLayout::Rect& bar = m_geometry.picSplitter;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        bar.Left = MainLayout::ClampSplitterBar(m_geometry.imgSplitter.Left + 25, width);
        bar.Top = m_geometry.imgSplitter.Top;
        m_picSplitter->move(Twips::ToPixels(bar.Left, dpi), Twips::ToPixels(bar.Top, dpi));
        m_picSplitter->show();
        m_picSplitter->raise();
        return true;
    case QEvent::MouseMove: {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        bar.Left
            = MainLayout::ClampSplitterBar(m_geometry.imgSplitter.Left + Twips::FromPixels(x, dpi), width);
        bar.Top = m_geometry.imgSplitter.Top;
        m_picSplitter->move(Twips::ToPixels(bar.Left, dpi), Twips::ToPixels(bar.Top, dpi));
        return true;
    }
    case QEvent::MouseButtonRelease:
        ApplySplitter();
        return true;
    default:
        return false;
    }
}

void frmMain::cmdOperation_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton && (index == 1 || index == 2)) {
        m_buttonOptions->Prepare(
            m_buttons[static_cast<std::size_t>(index)]->text(), index == 2, m_settings.Table());
        m_buttonOptions->popup(globalPos);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    switch (index) {
    case 0:
        ShowEndMsg();
        break;
    case 1:
        ShowCommandProblem(m_commands->ScreenSaverPressed(m_screenSaverTag));
        UpdateScreenSaverButtons();
        break;
    case 2:
        if (m_list->currentRow() >= 0)
            m_commands->SetToWallpaper(m_ps.Tag());
        break;
    case 3:
        if (m_commands->Busy())
            break;
        m_list->clear();
        m_commands->ClearCache(m_library->GetCurrentFolder());
        m_library->ReloadList(false);
        SetTickState(0);
        break;
    default:
        break;
    }
}

void frmMain::ShowCommandProblem(const QString& problem)
{
    if (problem.isEmpty())
        return;
    // Not modal: the window goes on while the user reads it.
    auto* box = new QMessageBox(QMessageBox::Warning, AppTexts::Title, problem, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void frmMain::ButtonOption1_Click(int index)
{
    const QAction* item = m_buttonOptions->ButtonOption1.at(static_cast<std::size_t>(index - 1));
    m_commands->ButtonOption1_Click(
        m_buttonOptions->title(), m_buttons[1]->text(), m_buttons[2]->text(), item->text());
}

void frmMain::ButtonOption3_Click(int index)
{
    const QAction* item = m_buttonOptions->ButtonOption3.at(static_cast<std::size_t>(index - 1));
    m_commands->ButtonOption3_Click(m_buttonOptions->title(), m_buttons[2]->text(), item->text());
}

void frmMain::Form_DblClick()
{
    if (m_tag == QLatin1String("3") && TickState() == 0)
        ShowEndMsg();
}

void frmMain::CheckPopupMenuItem(const QString& item)
{
    m_popupMenu->CheckPopupMenuItem(item);
}

void frmMain::EnablePopupMenuItem(const QString& item, std::int16_t enabled)
{
    m_popupMenu->EnablePopupMenuItem(item, enabled != 0);
}

bool frmMain::Pause()
{
    if (m_quitting)
        return true;
    return m_pause.Pause();
}

bool frmMain::PlayMusicTick()
{
    return m_music->PlayMusicTick();
}

void frmMain::SetBusyCursor(bool busy)
{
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
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void frmMain::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    Form_DblClick();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing by the close box ends the process without storing anything.
    m_quitting = true;
    m_pause.Cancel();
    m_transition.RequestStop();
    m_music->Stop();
    QWidget::closeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            if (watched == m_buttons[i]) {
                cmdOperation_MouseDown(
                    static_cast<int>(i), mouse->button(), mouse->globalPosition().toPoint());
                return true;
            }
        }
        if (watched == m_lblPath && mouse->button() == Qt::LeftButton) {
            GetFile(true);
            return true;
        }
    }
    if (watched == m_imgSplitter && SplitterEvent(event))
        return true;
    if (watched == m_scrollBar && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            m_library->StepThroughList([this] {
                if (!m_quitting)
                    m_pause.WaitMs(400);
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
